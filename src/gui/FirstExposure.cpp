/*
 * Watches a window and its native handle through event filters until the handle gets an Expose
 * while it is exposed, then runs the step once and deletes itself later. A Show on the widget
 * re-checks the handle, because the handle can appear or be replaced then; watchHandle moves the
 * filter to the newest one.
 */
#include "gui/FirstExposure.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FirstExposure::FirstExposure(QWidget& window, std::function<void()> step)
    : QObject(&window), mWindow(window), mStep(std::move(step)) {
    mWindow.installEventFilter(this);
    watchHandle();
}

void FirstExposure::watchHandle() {
    QWindow* const handle = mWindow.windowHandle();
    if (!handle || handle == mHandle)
        return;
    if (mHandle)
        mHandle->removeEventFilter(this);
    mHandle = handle;
    mHandle->installEventFilter(this);
}

bool FirstExposure::eventFilter(QObject* watched, QEvent* event) {
    if (mRan)
        return false;
    if (watched == &mWindow && event->type() == QEvent::Show) {
        watchHandle();
    } else if (watched == mHandle && event->type() == QEvent::Expose && mHandle->isExposed()) {
        mRan = true;
        mWindow.removeEventFilter(this);
        mHandle->removeEventFilter(this);
        RunGuarded([this] { mStep(); });
        deleteLater();
    }
    return false;
}

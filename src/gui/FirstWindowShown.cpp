/*
 * Filters every event of the application until some top-level QWindow gets an Expose while
 * exposed. It then unhooks itself and queues the work on a zero-delay timer owned by this object,
 * so destroying the object before the timer fires drops the work.
 */
#include "gui/FirstWindowShown.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

FirstWindowShown::FirstWindowShown(std::function<void()> work) : mWork(std::move(work)) {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

FirstWindowShown::~FirstWindowShown() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool FirstWindowShown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose || !mWork)
        return false;
    const auto* window = qobject_cast<QWindow*>(watched);
    if (!window || !window->isTopLevel() || !window->isExposed())
        return false;
    // The window paints itself as it takes the event; the work follows at the next turn.
    QCoreApplication::instance()->removeEventFilter(this);
    // std::exchange empties mWork, so the !mWork check refuses any later exposure even before the
    // filter is gone.
    QTimer::singleShot(0, this, [work = std::exchange(mWork, {})] { RunGuarded(work); });
    return false;
}

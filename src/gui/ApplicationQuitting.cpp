#include "gui/ApplicationQuitting.h"

#include "gui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <utility>

namespace {
// How many quit requests are being delivered, one inside the other.
int gQuitting = 0;
} // namespace

bool ApplicationQuitting::isQuitting() {
    return gQuitting > 0;
}

void ApplicationQuitting::watch() {
    static QPointer<ApplicationQuitting> watcher;
    QCoreApplication* application = QCoreApplication::instance();
    if (watcher || !application)
        return;
    watcher = new ApplicationQuitting(application);
    application->installEventFilter(watcher);
}

bool ApplicationQuitting::eventFilter(QObject* watched, QEvent* event) {
    if (event == mDelivering || event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    // The application closes its windows while it handles the request: deliver it here, so that
    // the flag holds exactly for that handling.
    QEvent* const outer = std::exchange(mDelivering, event);
    ++gQuitting;
    if (Window::closeHeldWindowsBeforeQuit()) {
        QCoreApplication::sendEvent(watched, event);
        if (event->isAccepted())
            Window::closeHeldWindowsAfterQuit();
    } else {
        event->ignore();
    }
    --gQuitting;
    mDelivering = outer;
    return true;
}

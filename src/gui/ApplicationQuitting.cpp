#include "gui/ApplicationQuitting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {
bool gQuitting = false;
} // namespace

bool ApplicationQuitting::isQuitting() {
    return gQuitting;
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
    if (mDelivering || event->type() != QEvent::Quit || watched != QCoreApplication::instance())
        return false;
    // The application closes its windows while it handles the request: deliver it here, so that
    // the flag holds exactly for that handling.
    mDelivering = true;
    gQuitting = true;
    QCoreApplication::sendEvent(watched, event);
    gQuitting = false;
    mDelivering = false;
    return true;
}

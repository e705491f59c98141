/*
 * Puts this process in front either at once or after a delay; the delay runs on a single-shot
 * QTimer parented to the Qt application and found again by its object name, so repeated requests
 * share one timer.
 */
#include "actions/OwnApplication.h"

#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/Application.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QCoreApplication>
#include <QTimer>

bool OwnApplication::bringToFront() {
    if (!Application::current())
        return false;
    return ZRK_LibMacProcesses::ProcessToForeground(ZRK_LibMacProcesses::CurrentProcess());
}

void OwnApplication::bringToFrontAfter(int milliseconds) {
    QCoreApplication* const qtApplication = QCoreApplication::instance();
    if (!qtApplication)
        return;
    // Only direct children are searched, so a timer with the same name deeper in the object tree
    // is never taken for the pending one.
    auto* timer = qtApplication->findChild<QTimer*>(kDelayedFrontTimer, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(qtApplication);
        timer->setObjectName(kDelayedFrontTimer);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            // Nameless from here, so that a request before it is gone starts a timer of its own.
            timer->setObjectName(QString());
            timer->deleteLater();
            RunGuarded([] { bringToFront(); });
        });
    }
    timer->start(milliseconds);
}

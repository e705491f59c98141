#include "actions/OwnApplication.h"

#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/Application.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QCoreApplication>
#include <QTimer>

bool OwnApplication::bringToFront() {
    const Application* application = Application::current();
    if (!application)
        return false;
    const FolderItemPtr executable = application->executableFile();
    if (!executable)
        return false;
    // On Linux a program's creator is its executable's name.
    const MemoryBlockPtr process = ZRK_LibMacProcesses::ProcessByCreator(executable->name());
    if (!process)
        return false;
    return ZRK_LibMacProcesses::ProcessToForeground(process);
}

void OwnApplication::bringToFrontAfter(int milliseconds) {
    QCoreApplication* const qtApplication = QCoreApplication::instance();
    if (!qtApplication)
        return;
    auto* timer = qtApplication->findChild<QTimer*>(kDelayedFrontTimer, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(qtApplication);
        timer->setObjectName(kDelayedFrontTimer);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            timer->deleteLater();
            RunGuarded([] { bringToFront(); });
        });
    }
    timer->start(milliseconds);
}

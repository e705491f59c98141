#pragma once

#include "macsys/ProcessService.h"
#include "macsys/RecordingProcessService.h"
#include "platform/Application.h"

#include <QCoreApplication>
#include <memory>

namespace kindtest {

// This program's own process id: the one that bringing the application to the front brings.
inline qint64 ownPid() {
    return QCoreApplication::applicationPid();
}

// Processes as a user sees them who runs a second copy of this program (on another display or
// session bus, or a build beside the installed one): that copy, of the same name and with a lower
// id, is listed first. The recording answers which process came to the front.
inline std::shared_ptr<RecordingProcessService> installOwnProcess() {
    auto processes = std::make_shared<RecordingProcessService>();
    if (const Application* application = Application::current())
        processes->processList = {{1, {application->executableFile()->name()}}};
    ProcessService::setCurrent(processes);
    return processes;
}

} // namespace kindtest

#pragma once

#include "macsys/ProcessService.h"
#include "macsys/RecordingProcessService.h"
#include "platform/Application.h"

#include <memory>

namespace kindtest {

// This program as the only running process, so that bringing the application to the front finds
// it: the recording answers which process came to the front.
inline std::shared_ptr<RecordingProcessService> installOwnProcess(qint64 pid = 4242) {
    auto processes = std::make_shared<RecordingProcessService>();
    if (const Application* application = Application::current())
        processes->processList = {{pid, {application->executableFile()->name()}}};
    ProcessService::setCurrent(processes);
    return processes;
}

} // namespace kindtest

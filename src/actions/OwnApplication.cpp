#include "actions/OwnApplication.h"

#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/Application.h"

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

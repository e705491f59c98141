#pragma once

#include "actions/CommandRunner.h"
#include "platform/FolderItem.h"

#include <optional>

// Starting an application file without a shell, the one way every kind starts one: a desktop file
// runs the command of its entry (DesktopEntry: quoting undone, field codes expanded or dropped, since
// no file is handed over; a terminal entry in x-terminal-emulator), any other file runs as a program
// in its own folder. The program starts detached through the current CommandRunner and goes on
// after we quit.
namespace DesktopLaunch {
// The run that starts the application; terminalProgram is the terminal for Terminal=true entries
// (none: the program runs on its own). nullopt when there is nothing to run: a desktop file that
// launches nothing, a folder, a missing file.
std::optional<ProgramCommand> command(const FolderItem& application, const QString& terminalProgram = {});
// Starts it; true when the program was started.
bool start(const FolderItem& application);
} // namespace DesktopLaunch

#pragma once

#include "platform/FolderItem.h"

#include <QStringList>

// Starting an application file without a shell: a desktop file runs the program of its "Exec" line
// (quoting undone, field codes such as %U dropped, since no file is handed over), any other file is
// run as a program. The program starts detached and goes on after we quit.
namespace DesktopLaunch {
// The program and its arguments that start the application; empty when there is nothing to run
// (a desktop file without "Exec", a folder, a missing file).
QStringList command(const FolderItem& application);
// Starts it; true when the program was started.
bool start(const FolderItem& application);
} // namespace DesktopLaunch

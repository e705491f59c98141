#pragma once

#include "platform/FolderItem.h"

#include <QString>

// What counts as an application on this desktop, for the kinds that pick, name or quit one. Linux
// files carry no four-character type or creator codes: an application file is a desktop file or a
// program the user may run, and its creator is the name its processes are found by (a desktop
// file's name without ".desktop", or the program's file name; see ProcessService).
namespace ApplicationFiles {
// The type code of an application file: "APPL" for a desktop file (named "*.desktop") and for a
// plain file that the user may execute; "" for everything else, folders included.
QString fileType(const FolderItem& item);
// The application acceptance rule of the choosers: the name contains ".app" anywhere, or the type
// code is "APPL"; letter case is ignored.
bool isApplication(const FolderItem& item);
// The creator of a plain application file: a desktop file's name without ".desktop", otherwise the
// file's name.
QString creator(const FolderItem& item);
// The name an application is shown and quit by: a desktop file's name without ".desktop", otherwise
// the item's display name.
QString displayName(const FolderItem& item);
// The MIME types the application chooser offers (";"-separated): desktop files and programs.
QString chooserFilter();
// The system's folder of desktop files, where the application chooser opens; nil when there is none.
FolderItemPtr applicationsFolder();
} // namespace ApplicationFiles

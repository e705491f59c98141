#pragma once

#include "platform/FolderItem.h"

#include <QString>

// What counts as an application on this desktop, for the kinds that pick, name, launch or quit one.
// Linux files carry no four-character type or creator codes: an application file is a desktop file
// or a plain file the user may execute, whatever its name; anything else is a document. Its creator
// is the name its processes are found by (a desktop file's name without ".desktop", or the program's
// file name; see ProcessService).
namespace ApplicationFiles {
// A plain file named "*.desktop" (more than the suffix).
bool isDesktopFile(const FolderItem& item);
// The type code of an application file: "APPL" for a desktop file and for a plain file that the
// user may execute; "" for everything else, folders included.
QString fileType(const FolderItem& item);
// The rule of every application chooser: the type code is "APPL".
bool isApplication(const FolderItem& item);
// The creator of a plain application file: a desktop file's name without ".desktop", otherwise the
// file's name.
QString creator(const FolderItem& item);
// The name an application is quit by: a desktop file's name without ".desktop", otherwise the
// item's display name.
QString displayName(const FolderItem& item);
// The name a user knows an item by: a desktop file's "Name" (its file name without ".desktop" when
// it has none), otherwise the item's display name.
QString shownName(const FolderItem& item);
// The MIME types the application chooser offers (";"-separated): desktop files and programs.
QString chooserFilter();
// The system's folder of desktop files, where the application chooser opens; nil when there is none.
FolderItemPtr applicationsFolder();
} // namespace ApplicationFiles

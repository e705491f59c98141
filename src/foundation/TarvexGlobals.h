#pragma once

#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <QString>
#include <cstdint>

class QWidget;

// Services shared by the whole application: its per-user folders, the open-file dialog, a simple
// message box, masked pictures for toolbar icons, a few common localised texts, the network check
// before one of the maker's web pages is opened, and the version text of the About box.
namespace TarvexGlobals {

// The maker's web site; the web actions open pages below it.
inline constexpr char kTarvexWebSite[] = "https://www.tarvex.org";

// Common localised texts: empty until Tarvex_InitCommonLocalizedStrings has run.
extern QString kTarvexStringCurLanguage;
extern QString kTarvexStringPrefFileCorrupted;
extern QString kTarvexStringPrefFileCorruptedEXP;

// The preferences folder "Tarvex"/"Timer" (in $XDG_CONFIG_HOME), where the preference files of the
// previous format live. Both levels are made when missing; nil when that fails.
FolderItemPtr Tarvex_PreferencesFolder();
// The application's support folder "Tarvex"/"Timer" in $XDG_DATA_HOME, made when missing; nil when
// that fails.
// Both folders are owner-only items: what is made or written in them is open to the user alone,
// while a level that already exists keeps the mode the user gave it.
FolderItemPtr Tarvex_AppSupportFolder();
// The child folder name of parent, made when missing (and parent with it); parent itself for an
// empty name; nil for a nil parent or when a folder can't be made. Owner-only as parent is.
FolderItemPtr Tarvex_AddChildFolder(const FolderItemPtr& parent, const QString& name);
// Marks item owner-only when it lies in the support or the preferences folder, so that a file the
// user names there (an action's log) is kept like the application's own; elsewhere it stays as it
// is. Looks at the path only: nothing is made.
void Tarvex_KeepPrivateInOwnFolders(FolderItem& item);
// The user's music folder when it exists, else nil; nothing is made.
FolderItemPtr Tarvex_MusicFolder();

// Asks the user for a file to open, starting in initialFolder when it is not nil, showing the files
// of filter (";"-separated MIME types); a sheet of parent when there is one, else modal. nil when the
// user cancels.
FolderItemPtr Tarvex_OpenDialog(const FolderItemPtr& initialFolder, const QString& filter, QWidget* parent);
// A modal message box; an empty actionCaption keeps the default caption of its one button.
void Tarvex_ShowMessageBox(const QString& message, const QString& explanation, std::int32_t icon,
                           const QString& actionCaption);

// A new picture of size by size pixels: picture drawn scaled into it, mask drawn scaled into its
// mask. nil when picture or mask is nil, or for a size of no pixels.
PicturePtr Tarvex_GraphicsCreateMaskedPict(const PicturePtr& picture, const PicturePtr& mask,
                                           std::int32_t size);
// The same with width by height pixels.
PicturePtr Tarvex_GraphicsCreateMaskedPict(const PicturePtr& picture, const PicturePtr& mask,
                                           std::int32_t width, std::int32_t height);

// Fills the common localised texts from the table "tarvex".
void Tarvex_InitCommonLocalizedStrings();

// true when the computer is connected to a network; otherwise tells the user so in a message box
// and answers false.
bool Tarvex_CheckNetworkConnection();
// The maker's home page, online manual and support page in the user's browser, when connected.
void Tarvex_WebActionVisitOnlineSite();
void Tarvex_WebActionManualOnline();
void Tarvex_WebActionSupport();

// The application's version for the About box, such as "2.1.3 (build 045)".
QString Tarvex_VersionDetailsString();

} // namespace TarvexGlobals

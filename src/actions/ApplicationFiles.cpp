/*
 * Decides by file name, existence and the execute bit whether an item is an application, and
 * derives the names it is matched, quit and shown by. A desktop file counts by its suffix alone;
 * any other plain file counts when the user may execute it. Only shownName opens the file, to read
 * its entry.
 */
#include "actions/ApplicationFiles.h"

#include "macsys/DesktopEntry.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kApplicationFileType = QStringLiteral("APPL");
const QString kDesktopSuffix = QStringLiteral(".desktop");

bool hasDesktopSuffix(const FolderItem& item) {
    // The size test rejects a file named just ".desktop", which would otherwise leave an empty
    // creator. The suffix match ignores case.
    return item.name().endsWith(kDesktopSuffix, Qt::CaseInsensitive) &&
           item.name().size() > kDesktopSuffix.size();
}

QString withoutDesktopSuffix(const FolderItem& item) {
    const QString name = item.name();
    // "vlc.desktop" gives "vlc"; "VLC.DESKTOP" gives "VLC"; a name without the suffix comes back
    // unchanged.
    return hasDesktopSuffix(item) ? name.left(name.size() - kDesktopSuffix.size()) : name;
}
} // namespace

namespace ApplicationFiles {
bool isDesktopFile(const FolderItem& item) {
    return hasDesktopSuffix(item) && item.exists() && !item.isDirectory();
}

QString fileType(const FolderItem& item) {
    if (!item.exists() || item.isDirectory())
        return {};
    // A desktop file needs no execute bit; any other file counts only if QFileInfo says it is
    // executable.
    if (isDesktopFile(item) || QFileInfo(item.absolutePath()).isExecutable())
        return kApplicationFileType;
    return {};
}

bool isApplication(const FolderItem& item) {
    return fileType(item) == kApplicationFileType;
}

QString creator(const FolderItem& item) {
    return withoutDesktopSuffix(item);
}

QString displayName(const FolderItem& item) {
    return hasDesktopSuffix(item) ? withoutDesktopSuffix(item) : item.displayName();
}

QString shownName(const FolderItem& item) {
    if (!isDesktopFile(item))
        return item.displayName();
    const std::optional<DesktopEntry> entry = DesktopEntry::read(item);
    const QString name = entry ? entry->value(QStringLiteral("Name")) : QString();
    // An unreadable file, or an entry without a Name, falls back to the file name without its
    // suffix.
    return name.isEmpty() ? withoutDesktopSuffix(item) : name;
}

QString chooserFilter() {
    return QStringLiteral("application/x-desktop;application/x-executable;application/x-pie-executable;"
                          "application/x-sharedlib;application/x-shellscript;application/vnd.appimage");
}

FolderItemPtr applicationsFolder() {
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // The user's own writable applications folder is skipped, so the first existing system folder
    // in the standard order is returned.
    for (const QString& path : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        if (path == userFolder)
            continue;
        const FolderItemPtr folder = FolderItem::fromPath(path);
        if (folder && folder->isDirectory())
            return folder;
    }
    return nullptr;
}
} // namespace ApplicationFiles

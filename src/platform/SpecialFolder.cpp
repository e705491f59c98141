#include "platform/SpecialFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace {
FolderItemPtr standard(QStandardPaths::StandardLocation location) {
    return FolderItem::fromPath(QStandardPaths::writableLocation(location));
}
} // namespace

FolderItemPtr SpecialFolder::preferences() {
    return standard(QStandardPaths::GenericConfigLocation);
}

FolderItemPtr SpecialFolder::applicationData() {
    return standard(QStandardPaths::GenericDataLocation);
}

FolderItemPtr SpecialFolder::home() {
    return FolderItem::fromPath(QDir::homePath());
}

FolderItemPtr SpecialFolder::music() {
    // xdg-user-dirs names the home folder itself for a user folder the user has turned off, and
    // the home folder is never the music folder.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (QDir::cleanPath(path) == QDir::cleanPath(QDir::homePath()))
        return nullptr;
    return FolderItem::fromPath(path);
}

FolderItemPtr SpecialFolder::documents() {
    return standard(QStandardPaths::DocumentsLocation);
}

FolderItemPtr SpecialFolder::desktop() {
    return standard(QStandardPaths::DesktopLocation);
}

FolderItemPtr SpecialFolder::temporary() {
    return FolderItem::fromPath(QDir::tempPath());
}

#include "platform/UserFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace {
FolderItemPtr standard(QStandardPaths::StandardLocation location) {
    return FolderItem::fromPath(QStandardPaths::writableLocation(location));
}
} // namespace

FolderItemPtr UserFolder::preferences() {
    return standard(QStandardPaths::GenericConfigLocation);
}

FolderItemPtr UserFolder::applicationData() {
    return standard(QStandardPaths::GenericDataLocation);
}

FolderItemPtr UserFolder::home() {
    return FolderItem::fromPath(QDir::homePath());
}

FolderItemPtr UserFolder::music() {
    // xdg-user-dirs names the home folder itself for a user folder the user has turned off, and
    // the home folder is never the music folder.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (QDir::cleanPath(path) == QDir::cleanPath(QDir::homePath()))
        return nullptr;
    return FolderItem::fromPath(path);
}

FolderItemPtr UserFolder::documents() {
    return standard(QStandardPaths::DocumentsLocation);
}

FolderItemPtr UserFolder::desktop() {
    return standard(QStandardPaths::DesktopLocation);
}

FolderItemPtr UserFolder::temporary() {
    return FolderItem::fromPath(QDir::tempPath());
}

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
    return standard(QStandardPaths::MusicLocation);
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

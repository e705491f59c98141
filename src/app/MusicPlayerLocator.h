#pragma once

#include "platform/FolderItem.h"

#include <QStringList>

// Finds an installed music player: the desktop file of an application that declares itself an
// audio player (Categories holding both "Audio" and "Player"), shown in menus, in the system's
// application folders. The search reads each folder's own entries only, in name order, and stops
// at the first hit.
class MusicPlayerLocator {
public:
    // The folders searched, in order: the user's applications folder, then the system's.
    static QStringList applicationFolders();
    // The first music player's desktop file in folders; nil when there is none.
    static FolderItemPtr find(const QStringList& folders);
    // Whether the desktop file describes a music player that the menus show.
    static bool isMusicPlayer(const FolderItem& desktopFile);
};

#pragma once

#include "platform/FolderItem.h"

// The user's standard folders (XDG). Each answers nil when the folder can't be determined.
class UserFolder {
public:
    // $XDG_CONFIG_HOME, ~/.config by default: where preference files live.
    static FolderItemPtr preferences();
    // $XDG_DATA_HOME, ~/.local/share by default: application support data.
    static FolderItemPtr applicationData();
    static FolderItemPtr home();
    // The XDG music folder (~/Music unless user-dirs.dirs names another); nil when the user's
    // folder settings turn it off (name the home folder itself). It need not exist.
    static FolderItemPtr music();
    static FolderItemPtr documents();
    static FolderItemPtr desktop();
    static FolderItemPtr temporary();
};

#pragma once

#include <QString>

// The Qt settings file (QSettings' own file, ~/.config/<organisation>/<application>.conf) is
// owner-only like every file the application writes, whatever the umask. QSettings makes a missing
// folder and file with the umask's modes, but keeps the mode of a file it rewrites: so the folders
// and the file are made here first, owner-only, before anything is written to them.
class OwnerOnlySettingsFile {
public:
    // Makes the missing folders up to the file's folder (0700) and the file itself, empty, when it
    // is missing (0600); takes every access but the owner's from the file, and from its folder when
    // that is the organisation's own folder. A link, a file of another user or anything but a
    // regular file is left alone. False when the file could not be made or made owner-only.
    static bool prepare(const QString& fileName);
    // The same for the file QSettings() uses in this process.
    static bool prepare();
};

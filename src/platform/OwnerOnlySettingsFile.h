#pragma once

#include <QString>

// The Qt settings file (QSettings' own file, ~/.config/<organisation>/<application>.conf) is
// owner-only like every file the application writes, whatever the umask. QSettings makes a missing
// folder and file with the umask's modes, but keeps the mode of a file it rewrites: so the folders
// and the file are made here first, owner-only, before anything is written to them.
//
// QSettings opens its files as soon as it is made, and waits for ever on a named pipe: the file is
// looked at here, by name, before any QSettings is made.
class OwnerOnlySettingsFile {
public:
    // The file QSettings() uses in this process, learned without opening anything.
    static QString fileName();

    // Makes the missing folders up to the file's folder (0700) and the file itself, empty, when it
    // is missing (0600); takes every access but the owner's from the file, and from its folder when
    // that is the organisation's own folder. A file with more than one name (a hard link) is
    // first replaced by a copy of its own, so that the other names keep their modes. A symbolic
    // link is left alone (the settings are written through it) and so is where it leads; so is a
    // file of another user. Anything but a regular file, or a link to one, is left alone with a
    // line in the system log. False when the file is not made owner-only here.
    static bool prepare(const QString& fileName);
    // The same for the files QSettings() reads in this process. When one of them is not a regular
    // file, the settings of this run start from their defaults in a folder of their own, so that
    // nothing waits on it or writes to it.
    static bool prepare();
};

#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

// The hidden folder a document package is saved into before it takes the package's place, what
// goes into it besides the files the document writes, and how it takes that place.
//
// The staging folder of "<name>" lies beside it as ".<name>.saving-XXXXXX" (six letters or
// digits); where the file system cannot exchange two folders in one step, the old package waits
// as ".<name>.saving-XXXXXX.previous" while the new one moves in. A save cut short (the program
// killed, the power lost) leaves them behind; recoverLeftovers puts a complete copy back when the
// package is missing, and removes the others only while the package is there.
class PackageStaging {
public:
    // The QTemporaryDir template of package's staging folder.
    static QString folderTemplate(const std::filesystem::path& package);
    // Whether name is one of the staging folders of the package named packageName.
    static bool isStagingName(const QString& packageName, const QString& name);

    // The folder a save of package replaces: package itself, or, when package is a symbolic link,
    // where the link leads in the end (whether or not anything is there), so that the link keeps
    // pointing at the saved document. Found as the system finds it: a relative target is read from
    // the folder the link really lies in (its own links and ".." resolved first), and the place's
    // folder is given resolved, so that a folder made beside it by name lands beside it.
    static std::filesystem::path savedPlace(const std::filesystem::path& package);

    // Tidies what earlier saves of package (its saved place) left when they were cut short. When
    // the package is missing and a complete copy is beside it (a new package whose move was cut
    // short, else the old package moved aside), that copy takes its place, with a line in the
    // system log. Then, while the package is there, its staging folders (real folders of this
    // user with exactly such a name) are removed, one line in the system log each; while it is
    // missing nothing is removed. The number removed.
    static int recoverLeftovers(const std::filesystem::path& package);
    // recoverLeftovers for every package of folder that has leftovers there, the missing ones
    // among them: a folder of documents is looked at before its packages are listed.
    static void recoverFolder(const std::filesystem::path& folder);

    // Copies into staging what the package holds besides the files the document writes
    // (written, names in the package's top folder): its folders, and its regular files of at most
    // limitFor(relative path) bytes, as new files that are no link to anything. Links, pipes,
    // devices, sockets and larger files are left out, and a written name that is anything but a
    // regular file is replaced: one line in the system log each, as a save keeps only what a
    // reader would take. With ownerOnly the copies are owner-only (files 0600, folders 0700), else
    // they keep their modes. False, with the reason, when a copy failed.
    static bool carryOver(const std::filesystem::path& package, const std::filesystem::path& staging,
                          const QStringList& written, bool ownerOnly,
                          const std::function<qint64(const QString& relativePath)>& limitFor,
                          QString& reason);

    // Writes to the disk what staging holds (every file and folder in it, then itself), so that a
    // power loss after the move finds the saved document complete. False, with the reason, when
    // the disk refused.
    static bool sync(const std::filesystem::path& staging, QString& reason);

    // How takePlace ended.
    enum class Placed {
        // The new package is in place, the old one in staging's place.
        Taken,
        // The new package could not move in; package is as it was (errno says why).
        Unchanged,
        // The new package could not move in, nor the old one back: package is missing, the new
        // package stays whole at staging, the old one at staging's name + ".previous" (errno says
        // why the move in failed). recoverLeftovers puts the new one back.
        PackageMissing,
    };
    // Puts staging in package's place, and the old package in staging's place, then writes the
    // folder they lie in to the disk. In one step where the file system can; elsewhere the old
    // package is moved aside (to staging's name + ".previous"), the new one in (the old one back
    // when that fails) and the old one to staging's name.
    static Placed takePlace(const std::filesystem::path& staging, const std::filesystem::path& package);

    // What a test forces: a file system that cannot exchange two folders, a save stopped while the
    // package is moved aside, each path written to the disk, a disk that refuses to sync, and a
    // file system that refuses a move (from, to) where the folders cannot be exchanged (true
    // refuses it with EIO).
    struct Faults {
        bool exchangeRefused = false;
        std::function<void()> afterMovedAside;
        std::function<void(const std::filesystem::path&)> synced;
        bool syncRefused = false;
        std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> moveRefused;
    };
    static void setFaults(Faults faults);
};

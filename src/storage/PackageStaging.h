#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

// The hidden folder a document package is saved into before it takes the package's place, and
// what goes into it besides the files the document writes.
//
// The staging folder of "<name>" lies beside it as ".<name>.saving-XXXXXX" (six letters or
// digits); where the file system cannot exchange two folders in one step, the old package waits
// as ".<name>.saving-XXXXXX.previous" for a moment. A save cut short (the program killed) leaves
// them behind; removeStale removes exactly those of one package, and nothing else.
class PackageStaging {
public:
    // The QTemporaryDir template of package's staging folder.
    static QString folderTemplate(const std::filesystem::path& package);
    // Whether name is one of the staging folders of the package named packageName.
    static bool isStagingName(const QString& packageName, const QString& name);
    // Removes the staging folders of package left by earlier saves: real folders (no links) of
    // this user with exactly such a name, beside package; one line in the system log each. The
    // number removed.
    static int removeStale(const std::filesystem::path& package);

    // Copies into staging what the package holds besides the files the document writes
    // (written, names in the package's top folder): its folders, and its regular files of at most
    // limitFor(relative path) bytes, as new files that are no link to anything. Links, pipes,
    // devices, sockets and larger files are left out, one line in the system log each: a save
    // keeps only what a reader would take. With ownerOnly the copies are owner-only (files 0600,
    // folders 0700), else they keep their modes. False, with the reason, when a copy failed.
    static bool carryOver(const std::filesystem::path& package, const std::filesystem::path& staging,
                          const QStringList& written, bool ownerOnly,
                          const std::function<qint64(const QString& relativePath)>& limitFor,
                          QString& reason);
};

/*
 * Gives a test its own bundle folder, with Resources and Frameworks subfolders, by pointing
 * TARVEX_BUNDLE_DIR at a temporary folder. It resets the main bundle so later lookups find that
 * folder. The destructor puts the variable back and resets the main bundle again. write lays out
 * files under Resources. Copying is deleted, so one object owns the folder and the environment
 * change.
 */
#pragma once

#include "platform/Bundle.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

// A bundle folder of the test's own, made the application's main bundle for the test's lifetime.
class TemporaryBundle {
public:
    TemporaryBundle() {
        const char* previous = std::getenv("TARVEX_BUNDLE_DIR");
        mHadPrevious = previous != nullptr;
        if (previous)
            mPrevious = previous;
        folder()->child("Resources")->createAsFolder();
        folder()->child("Frameworks")->createAsFolder();
        setenv("TARVEX_BUNDLE_DIR", mFolder.path().toUtf8().constData(), 1);
        // The reset comes after setenv, so the main bundle is looked up again from the new folder.
        Bundle::resetMain();
    }
    ~TemporaryBundle() {
        if (mHadPrevious)
            setenv("TARVEX_BUNDLE_DIR", mPrevious.constData(), 1);
        else
            unsetenv("TARVEX_BUNDLE_DIR");
        // Resetting after the restore keeps later code from holding on to the temporary bundle.
        Bundle::resetMain();
    }
    TemporaryBundle(const TemporaryBundle&) = delete;
    TemporaryBundle& operator=(const TemporaryBundle&) = delete;

    FolderItemPtr folder() const { return FolderItem::fromPath(mFolder.path()); }
    FolderItemPtr resources() const { return folder()->child("Resources"); }

    // Writes Resources/<relativePath>, making the folders on the way.
    void write(const QString& relativePath, const QByteArray& bytes) const {
        FolderItemPtr at = resources();
        const QStringList parts = relativePath.split('/');
        // Every part except the last is made as a folder; "en.lproj/errors.strings" makes en.lproj
        // and then writes errors.strings in it.
        for (int i = 0; i + 1 < parts.size(); ++i) {
            at = at->child(parts[i]);
            at->createAsFolder();
        }
        at->child(parts.last())->writeAll(bytes);
    }

private:
    // The temporary folder and everything written in it are removed when the object goes.
    QTemporaryDir mFolder;
    QByteArray mPrevious;
    bool mHadPrevious = false;
};

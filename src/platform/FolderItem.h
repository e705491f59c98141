#pragma once

#include "platform/Date.h"
#include "platform/Object.h"
#include "platform/ReadLimits.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <memory>

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

// A file or folder named by its absolute POSIX path; it need not exist. Shared by reference.
// Operations that can fail return false and leave the reason in lastErrorCode/lastErrorMessage.
class FolderItem : public Object {
public:
    explicit FolderItem(std::filesystem::path path);

    // nil for an empty text; a relative path is taken from the current folder.
    static FolderItemPtr fromPath(const QString& path);
    // A "file://" URL; nil when the text is not a local file URL.
    static FolderItemPtr fromURL(const QString& url);

    const std::filesystem::path& path() const { return mPath; }

    QString name() const;
    // On this desktop the name is shown as it is.
    QString displayName() const { return name(); }
    QString absolutePath() const;
    QString urlPath() const;
    // The path quoted for sh as one word.
    QString shellPath() const;

    // The child of that name; nil for an empty name or one with a "/" in it.
    FolderItemPtr child(const QString& name) const;
    // The child of folder named name where a nil item is a fault of the caller's (a nil folder, a
    // name that makes no item): raises NilObjectException instead of answering nil.
    static FolderItemPtr requireChild(const FolderItemPtr& folder, const QString& name);
    // nil for the root folder.
    FolderItemPtr parent() const;

    bool exists() const;
    bool isDirectory() const;
    bool isSymbolicLink() const;
    bool isReadable() const;
    bool isWriteable() const;
    qint64 length() const;
    // The file's birth time where the file system keeps one, else its last status change.
    Date creationDate() const;
    Date modificationDate() const;

    // Owner-only items are the application's own places (its folders, its documents), which can hold
    // passwords: a folder made for one is open to its owner only (0700), a file written to one is
    // readable and writable by its owner only (0600) whatever the umask, also where it replaces a
    // file that others could read. The children of an owner-only folder are owner-only too.
    void setOwnerOnly(bool ownerOnly) { mOwnerOnly = ownerOnly; }
    bool isOwnerOnly() const { return mOwnerOnly; }
    // The item of that name in the same folder, owner-only when this one is; nil as for child.
    FolderItemPtr sibling(const QString& name) const;
    // The item itself when its name ends with extension (".rtf", any letter case); otherwise the
    // item in the same folder whose name is this one's with extension added.
    FolderItemPtr withExtension(const QString& extension) const;

    // Creates the folder; true when it exists as a folder afterwards (an existing one stays untouched).
    bool createAsFolder();
    // Deletes a file, a symbolic link or an empty folder.
    bool remove();

    // The whole content of a regular file (a link is followed) of at most limit bytes. Anything
    // else is refused before a byte is read: a folder, a device, a named pipe (never waited on), a
    // file larger than limit.
    bool readAll(QByteArray& bytes, qint64 limit = ReadLimit::kDefault) const;
    // Replaces the file's whole content atomically: written beside it, then renamed over it. A failed
    // write leaves the previous file as it was. With ownerOnly the file is readable by its owner only.
    // An owner-only item is always written owner-only.
    bool writeAll(const QByteArray& bytes, bool ownerOnly = false);
    // Appends to the end of the file, which is made when missing; an owner-only item's file ends
    // owner-only.
    bool append(const QByteArray& bytes);

    int lastErrorCode() const { return mLastErrorCode; }
    const QString& lastErrorMessage() const { return mLastErrorMessage; }

    friend bool operator==(const FolderItem& a, const FolderItem& b) { return a.mPath == b.mPath; }

private:
    bool fail(int code, const QString& message) const;

    std::filesystem::path mPath;
    bool mOwnerOnly = false;
    mutable int mLastErrorCode = 0;
    mutable QString mLastErrorMessage;
};

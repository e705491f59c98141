/*
 * Wraps one absolute, normalized path and answers questions about it through POSIX calls and
 * std::filesystem, and reads and writes its content. Items made from it by child, sibling and
 * withExtension carry its owner-only flag, which decides the modes of the folders and files it
 * creates. Each operation that can fail records its reason through fail, which is const so that
 * reads can report too. A success resets the code to 0 but keeps the last message.
 */
#include "platform/FolderItem.h"

#include "platform/DescriptorIo.h"
#include "platform/FileDescriptor.h"
#include "platform/RuntimeException.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
fs::path toFsPath(const QString& text) {
    return fs::path(text.toStdString());
}

QString toText(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QString systemMessage() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString tooLarge(qint64 limit) {
    return QStringLiteral("It is larger than the %1 bytes a file of its kind may hold.").arg(limit);
}

// 10 s and 500000000 ns give 10.5.
double statSeconds(const struct timespec& ts) {
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}
} // namespace

FolderItem::FolderItem(fs::path path) : mPath(std::move(path)) {
    // Made absolute against the current folder at construction, so a later change of the current
    // folder does not move the item.
    if (mPath.is_relative())
        mPath = fs::absolute(mPath);
    // Drops "." and resolves ".." without looking at the disk: "/a/./b/../c" becomes "/a/c".
    mPath = mPath.lexically_normal();
    // "/a/b/" and "/a/b" are the same item.
    if (mPath.has_parent_path() && !mPath.has_filename() && mPath != mPath.root_path())
        mPath = mPath.parent_path();
}

FolderItemPtr FolderItem::fromPath(const QString& path) {
    if (path.isEmpty())
        return nullptr;
    return std::make_shared<FolderItem>(toFsPath(path));
}

FolderItemPtr FolderItem::fromURL(const QString& url) {
    const QUrl parsed(url);
    if (!parsed.isValid() || !parsed.isLocalFile())
        return nullptr;
    return fromPath(parsed.toLocalFile());
}

QString FolderItem::name() const {
    return toText(mPath.filename());
}

QString FolderItem::absolutePath() const {
    return toText(mPath);
}

QString FolderItem::urlPath() const {
    QString url = QUrl::fromLocalFile(absolutePath()).toString(QUrl::FullyEncoded);
    // A folder's URL ends in "/"; an item that does not exist is no folder and gets none.
    if (isDirectory() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString FolderItem::shellPath() const {
    // Single quotes keep every character literal; a single quote itself is closed, escaped, reopened.
    QString quoted = absolutePath();
    // "it's" becomes 'it'\''s'.
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

FolderItemPtr FolderItem::child(const QString& name) const {
    // "." and ".." are refused as well, so the result always lies directly inside this folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return nullptr;
    auto item = std::make_shared<FolderItem>(mPath / toFsPath(name));
    item->mOwnerOnly = mOwnerOnly;
    return item;
}

FolderItemPtr FolderItem::requireChild(const FolderItemPtr& folder, const QString& name) {
    FolderItemPtr item = folder ? folder->child(name) : nullptr;
    if (!item)
        throw NilObjectException(QStringLiteral("No file item for \"%1\"").arg(name));
    return item;
}

FolderItemPtr FolderItem::sibling(const QString& name) const {
    const FolderItemPtr folder = parent();
    FolderItemPtr item = folder ? folder->child(name) : nullptr;
    // The child took its folder's flag, which parent() leaves unset, so this item's flag is copied
    // instead.
    if (item)
        item->mOwnerOnly = mOwnerOnly;
    return item;
}

FolderItemPtr FolderItem::withExtension(const QString& extension) const {
    const QString own = name();
    // "Notes.RTF" with ".rtf" gives an item for the same path; "notes" gives "notes.rtf" beside
    // it.
    if (own.endsWith(extension, Qt::CaseInsensitive)) {
        auto item = std::make_shared<FolderItem>(mPath);
        item->mOwnerOnly = mOwnerOnly;
        return item;
    }
    return sibling(own + extension);
}

FolderItemPtr FolderItem::parent() const {
    if (mPath == mPath.root_path() || !mPath.has_parent_path())
        return nullptr;
    return std::make_shared<FolderItem>(mPath.parent_path());
}

bool FolderItem::exists() const {
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still exists.
    return lstat(mPath.c_str(), &st) == 0;
}

bool FolderItem::isDirectory() const {
    std::error_code ec;
    // Follows links, and any error counts as not a folder.
    return fs::is_directory(mPath, ec);
}

bool FolderItem::isSymbolicLink() const {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(mPath, ec));
}

bool FolderItem::isReadable() const {
    return access(mPath.c_str(), R_OK) == 0;
}

bool FolderItem::isWriteable() const {
    return access(mPath.c_str(), W_OK) == 0;
}

qint64 FolderItem::length() const {
    struct stat st {};
    // 0 both for an empty file and for one that cannot be looked at.
    if (stat(mPath.c_str(), &st) != 0)
        return 0;
    return static_cast<qint64>(st.st_size);
}

Date FolderItem::creationDate() const {
    struct statx stx {};
    // Flags 0 follow a link to its target; stx_mask tells which of the asked times the file system
    // filled in.
    if (statx(AT_FDCWD, mPath.c_str(), 0, STATX_BTIME | STATX_CTIME, &stx) == 0) {
        if (stx.stx_mask & STATX_BTIME)
            return Date(static_cast<double>(stx.stx_btime.tv_sec) + stx.stx_btime.tv_nsec / 1e9);
        return Date(static_cast<double>(stx.stx_ctime.tv_sec) + stx.stx_ctime.tv_nsec / 1e9);
    }
    return Date();
}

Date FolderItem::modificationDate() const {
    struct stat st {};
    if (stat(mPath.c_str(), &st) == 0)
        return Date(statSeconds(st.st_mtim));
    return Date();
}

bool FolderItem::fail(int code, const QString& message) const {
    mLastErrorCode = code;
    mLastErrorMessage = message;
    return false;
}

bool FolderItem::createAsFolder() {
    // Made with its final mode: an owner-only folder is never open to others, not even for a moment.
    const int error =
        ::mkdir(mPath.c_str(), mOwnerOnly ? S_IRWXU : (S_IRWXU | S_IRWXG | S_IRWXO)) == 0 ? 0 : errno;
    // An existing folder counts as success, whether mkdir made it or found it there.
    if (isDirectory()) {
        mLastErrorCode = 0;
        return true;
    }
    // No folder although mkdir succeeded or found the name taken: something other than a folder is
    // at the path.
    if (error == 0 || error == EEXIST)
        return fail(EEXIST, QStringLiteral("A file of that name is in the way"));
    return fail(error, QString::fromLocal8Bit(std::strerror(error)));
}

bool FolderItem::remove() {
    std::error_code ec;
    // fs::remove answers false without an error when nothing was there, which is reported as
    // ENOENT.
    if (!fs::remove(mPath, ec))
        return fail(ec ? ec.value() : ENOENT,
                    ec ? QString::fromStdString(ec.message()) : QStringLiteral("No such file or folder"));
    mLastErrorCode = 0;
    return true;
}

bool FolderItem::readAll(QByteArray& bytes, qint64 limit) const {
    // Opened without waiting, so that a named pipe with no writer cannot block; the checks look at
    // what was opened, so the file cannot be swapped for another between check and read.
    const FileDescriptor file(::open(mPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
        return fail(QFileDevice::OpenError, systemMessage());
    if (!S_ISREG(info.st_mode))
        return fail(QFileDevice::OpenError, QStringLiteral("It is not a regular file."));
    if (info.st_size > limit)
        return fail(QFileDevice::OpenError, tooLarge(limit));
    // The buffer is one byte longer than the file, so a read that fills it shows the file grew; a
    // 10-byte file reads 10 bytes, then 0, and ends.
    QByteArray content(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        if (size == content.size()) {
            // The file has grown since it was looked at: read on, but never past the limit.
            if (size > limit)
                return fail(QFileDevice::OpenError, tooLarge(limit));
            // The buffer doubles but stops at limit + 1: with limit 100 and a 60-byte file it goes
            // from 61 to 101, and filling that makes size 101, which exceeds the limit and fails.
            content.resize(static_cast<qsizetype>(std::min(limit + 1, 2 * static_cast<qint64>(size))));
        }
        const ssize_t count = DescriptorIo::read(file.get(), content.data() + size,
                                                 static_cast<std::size_t>(content.size() - size));
        if (count < 0)
            return fail(QFileDevice::ReadError, systemMessage());
        if (count == 0)
            break;
        size += count;
    }
    // Drops the spare byte and any unfilled space the doubling left.
    content.truncate(size);
    bytes = std::move(content);
    mLastErrorCode = 0;
    return true;
}

bool FolderItem::writeAll(const QByteArray& bytes, bool ownerOnly) {
    QSaveFile file(absolutePath());
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.error(), file.errorString());
    // The file beside is made owner-only, but takes the mode of a file it replaces unless told.
    if (ownerOnly || mOwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Flush before committing: a write error met while the buffer empties must stop the rename, or a
    // cut-short file would replace the good one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return fail(file.error(), file.errorString());
    }
    if (!file.commit())
        return fail(file.error(), file.errorString());
    mLastErrorCode = 0;
    return true;
}

bool FolderItem::append(const QByteArray& bytes) {
    const int descriptor =
        ::open(mPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, mOwnerOnly ? 0600 : 0666);
    if (descriptor < 0)
        return fail(errno, QString::fromLocal8Bit(std::strerror(errno)));
    // The caller reads errno before close runs, so the reported error is the one that failed, not
    // close's.
    const auto closeAndFail = [this, descriptor](int error) {
        ::close(descriptor);
        return fail(error, QString::fromLocal8Bit(std::strerror(error)));
    };
    // Sets 0600 whatever the umask or the mode an existing file had.
    if (mOwnerOnly && ::fchmod(descriptor, S_IRUSR | S_IWUSR) != 0)
        return closeAndFail(errno);
    if (!DescriptorIo::writeAll(descriptor, bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return closeAndFail(errno);
    // A failing close is reported as a failed append.
    if (::close(descriptor) != 0)
        return fail(errno, QString::fromLocal8Bit(std::strerror(errno)));
    mLastErrorCode = 0;
    return true;
}

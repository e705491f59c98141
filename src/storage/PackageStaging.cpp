#include "storage/PackageStaging.h"

#include "platform/FileDescriptor.h"
#include "platform/SystemLog.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
const QString kStagingInfix = QStringLiteral(".saving-");
const QString kPreviousSuffix = QStringLiteral(".previous");
// Folders in a package deeper than this are not walked: no document of ours has any.
constexpr int kDeepestCarriedFolder = 16;

QString pathText(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void logLeftOut(const fs::path& package, const QString& relative, const QString& why) {
    SystemLog::write(
        QStringLiteral("Tarvex Timer: \"%1\" in the document \"%2\" was not kept by the save: %3")
            .arg(relative, pathText(package), why));
}

// Copies one regular file of at most limit bytes into a new file at target. Answers true when
// copied; false with an empty reason when it is no file a save keeps (logged by the caller with
// leftOut), false with a reason when the copy failed.
bool copyRegularFile(const fs::path& source, const fs::path& target, qint64 limit, bool ownerOnly,
                     QString& leftOut, QString& reason) {
    // Never through a link, never waiting on a pipe; the checks look at what was opened.
    const FileDescriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0) {
        if (errno == ELOOP)
            leftOut = QStringLiteral("it is a symbolic link.");
        else
            reason = systemReason(errno);
        return false;
    }
    if (::fstat(in.get(), &info) != 0) {
        reason = systemReason(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        leftOut = QStringLiteral("it is not a regular file.");
        return false;
    }
    if (info.st_size > limit) {
        leftOut = QStringLiteral("it is larger than the %1 bytes a file of its kind may hold.").arg(limit);
        return false;
    }
    const mode_t mode = ownerOnly ? (S_IRUSR | S_IWUSR) : (info.st_mode & 0777);
    const FileDescriptor out(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (out.get() < 0 || ::fchmod(out.get(), mode) != 0) {
        reason = systemReason(errno);
        return false;
    }
    char buffer[64 * 1024];
    qint64 copied = 0;
    for (;;) {
        const ssize_t count = ::read(in.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            reason = systemReason(errno);
            return false;
        }
        if (count == 0)
            return true;
        copied += count;
        // Grown past its kind's size since it was looked at: what stays is what a reader takes.
        if (copied > limit) {
            ::unlink(target.c_str());
            leftOut =
                QStringLiteral("it is larger than the %1 bytes a file of its kind may hold.").arg(limit);
            return false;
        }
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = ::write(out.get(), buffer + done, static_cast<size_t>(count - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                reason = systemReason(written < 0 ? errno : EIO);
                return false;
            }
            done += written;
        }
    }
}

bool carryFolder(const fs::path& package, const fs::path& from, const fs::path& to, const QString& prefix,
                 const QStringList& written, bool ownerOnly, int depth,
                 const std::function<qint64(const QString&)>& limitFor, QString& reason) {
    std::error_code error;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const QString name = pathText(it->path().filename());
        if (prefix.isEmpty() && written.contains(name))
            continue;
        const QString relative = prefix + name;
        const fs::path target = to / it->path().filename();
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0) {
            reason = systemReason(errno);
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            if (depth >= kDeepestCarriedFolder) {
                logLeftOut(package, relative, QStringLiteral("it lies too deep in folders."));
                continue;
            }
            const mode_t mode = ownerOnly ? S_IRWXU : (info.st_mode & 0777);
            if (::mkdir(target.c_str(), S_IRWXU) != 0) {
                reason = systemReason(errno);
                return false;
            }
            if (!carryFolder(package, it->path(), target, relative + QLatin1Char('/'), written, ownerOnly,
                             depth + 1, limitFor, reason))
                return false;
            // Its own mode only once its content is in.
            if (::chmod(target.c_str(), mode) != 0) {
                reason = systemReason(errno);
                return false;
            }
            continue;
        }
        if (S_ISLNK(info.st_mode)) {
            logLeftOut(package, relative, QStringLiteral("it is a symbolic link."));
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            logLeftOut(package, relative, QStringLiteral("it is not a regular file."));
            continue;
        }
        QString leftOut;
        if (copyRegularFile(it->path(), target, limitFor(relative), ownerOnly, leftOut, reason))
            continue;
        if (!reason.isEmpty())
            return false;
        logLeftOut(package, relative, leftOut);
    }
    if (error) {
        reason = QString::fromStdString(error.message());
        return false;
    }
    return true;
}
} // namespace

QString PackageStaging::folderTemplate(const fs::path& package) {
    return pathText(package.parent_path()) + QStringLiteral("/.") + pathText(package.filename()) +
           kStagingInfix + QStringLiteral("XXXXXX");
}

bool PackageStaging::isStagingName(const QString& packageName, const QString& name) {
    if (packageName.isEmpty())
        return false;
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.") + QRegularExpression::escape(packageName) +
        QRegularExpression::escape(kStagingInfix) + QStringLiteral("[A-Za-z0-9]{6}(?:") +
        QRegularExpression::escape(kPreviousSuffix) + QStringLiteral(")?")));
    return pattern.match(name).hasMatch();
}

int PackageStaging::removeStale(const fs::path& package) {
    const QString packageName = pathText(package.filename());
    const fs::path folder = package.parent_path();
    if (packageName.isEmpty() || folder.empty())
        return 0;
    std::vector<fs::path> stale;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!isStagingName(packageName, pathText(it->path().filename())))
            continue;
        struct stat info {};
        // Only a real folder of this user: a link is never followed, another user's folder is theirs.
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        std::error_code failed;
        fs::remove_all(path, failed);
        if (failed)
            continue;
        ++removed;
        SystemLog::write(
            QStringLiteral("Tarvex Timer: removed \"%1\", left by a save of \"%2\" that was cut short.")
                .arg(pathText(path), pathText(package)));
    }
    return removed;
}

bool PackageStaging::carryOver(const fs::path& package, const fs::path& staging, const QStringList& written,
                               bool ownerOnly, const std::function<qint64(const QString&)>& limitFor,
                               QString& reason) {
    reason.clear();
    return carryFolder(package, package, staging, QString(), written, ownerOnly, 0, limitFor, reason);
}

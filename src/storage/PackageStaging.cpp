#include "storage/PackageStaging.h"

#include "platform/DescriptorIo.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemLog.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {
const QString kStagingInfix = QStringLiteral(".saving-");
const QString kPreviousSuffix = QStringLiteral(".previous");
// Folders in a package deeper than this are not walked: no document of ours has any.
constexpr int kDeepestCarriedFolder = 16;
// Links in a row followed to find the saved place, as the system itself follows them.
constexpr int kMostLinksFollowed = 40;

PackageStaging::Faults& faults() {
    static PackageStaging::Faults current;
    return current;
}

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
        const ssize_t count = DescriptorIo::read(in.get(), buffer, sizeof buffer);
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
        if (!DescriptorIo::writeAll(out.get(), buffer, static_cast<std::size_t>(count))) {
            reason = systemReason(errno);
            return false;
        }
    }
}

// Why a name the document writes must replace what holds it in the old package, when that is not
// a regular file; empty for a regular file or nothing.
QString replacedPart(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder, and the save wrote the document's own file in its place.");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link, and the save wrote the document's own file in its "
                              "place; what it pointed at is untouched.");
    return QStringLiteral(
        "it is not a regular file, and the save wrote the document's own file in its place.");
}

bool carryFolder(const fs::path& package, const fs::path& from, const fs::path& to, const QString& prefix,
                 const QStringList& written, bool ownerOnly, int depth,
                 const std::function<qint64(const QString&)>& limitFor, QString& reason) {
    std::error_code error;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const QString name = pathText(it->path().filename());
        if (prefix.isEmpty() && written.contains(name)) {
            if (const QString why = replacedPart(it->path()); !why.isEmpty())
                logLeftOut(package, name, why);
            continue;
        }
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

// Writes one file or folder to the disk. A file system that cannot sync a folder says EINVAL: it
// keeps nothing to sync.
bool syncPath(const fs::path& path, bool folder, QString& reason) {
    const FileDescriptor descriptor(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (folder ? O_DIRECTORY : O_NONBLOCK)));
    if (faults().syncRefused)
        errno = EIO;
    if (descriptor.get() < 0 || faults().syncRefused || (::fsync(descriptor.get()) != 0 && errno != EINVAL)) {
        reason = QStringLiteral("“%1” could not be written to the disk: %2")
                     .arg(pathText(path), systemReason(errno));
        return false;
    }
    if (faults().synced)
        faults().synced(path);
    return true;
}

// Every file and folder below folder, then folder itself.
bool syncFolder(const fs::path& folder, QString& reason) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0) {
            reason = systemReason(errno);
            return false;
        }
        if (S_ISDIR(info.st_mode) ? !syncFolder(it->path(), reason)
                                  : S_ISREG(info.st_mode) && !syncPath(it->path(), false, reason))
            return false;
    }
    if (error) {
        reason = QString::fromStdString(error.message());
        return false;
    }
    return syncPath(folder, true, reason);
}

// The name of the package a staging folder named name belongs to; empty for any other name.
QString packageOf(const QString& name) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.(.+)") + QRegularExpression::escape(kStagingInfix) +
        QStringLiteral("[A-Za-z0-9]{6}(?:") + QRegularExpression::escape(kPreviousSuffix) +
        QStringLiteral(")?")));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// One move where the folders cannot be exchanged: a rename, which a test can refuse. errno is
// kept on failure.
bool move(const fs::path& from, const fs::path& to) {
    if (faults().moveRefused && faults().moveRefused(from, to)) {
        errno = EIO;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Exchanges two folders in one step, so that b is never missing. Where the file system cannot, b
// is moved aside, a into b's place (b is moved back when that fails) and the old b to a's place.
// errno is kept on failure.
PackageStaging::Placed exchangeFolders(const fs::path& a, const fs::path& b) {
    using Placed = PackageStaging::Placed;
    if (faults().exchangeRefused)
        errno = EINVAL;
    else if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
        return Placed::Taken;
    if (errno != EINVAL && errno != ENOSYS)
        return Placed::Unchanged;
    fs::path aside = a;
    aside += kPreviousSuffix.toStdString();
    if (!move(b, aside))
        return Placed::Unchanged;
    if (faults().afterMovedAside)
        faults().afterMovedAside();
    if (!move(a, b)) {
        const int error = errno;
        // When the old package cannot go back either, both stay whole where they are: the new one
        // beside the old one moved aside is the finished copy that the next opening puts back.
        const bool movedBack = move(aside, b);
        errno = error;
        return movedBack ? Placed::Unchanged : Placed::PackageMissing;
    }
    if (!move(aside, a)) {
        std::error_code ignored;
        fs::remove_all(aside, ignored);
    }
    return Placed::Taken;
}

// A folder as the system finds it, its links and ".." resolved; as far as it exists when part of it
// is missing.
fs::path resolvedFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::path real = fs::canonical(folder, error); !error)
        return real;
    if (fs::path real = fs::weakly_canonical(folder, error); !error)
        return real;
    return folder;
}

bool isFolder(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Of the leftovers of a missing package, the complete copy to put back: a new package whose move
// was cut short (its old package lies beside it as ".previous", so it was finished), else an old
// package moved aside; the newest of either kind. None when no copy is known to be complete.
std::optional<fs::path> completeCopy(const std::vector<fs::path>& leftovers) {
    std::vector<fs::path> finished;
    std::vector<fs::path> movedAside;
    for (const fs::path& path : leftovers) {
        if (pathText(path).endsWith(kPreviousSuffix)) {
            movedAside.push_back(path);
            continue;
        }
        fs::path previous = path;
        previous += kPreviousSuffix.toStdString();
        if (std::find(leftovers.begin(), leftovers.end(), previous) != leftovers.end())
            finished.push_back(path);
    }
    const std::vector<fs::path>& copies = finished.empty() ? movedAside : finished;
    if (copies.empty())
        return std::nullopt;
    const auto modified = [](const fs::path& path) {
        std::error_code ignored;
        return fs::last_write_time(path, ignored);
    };
    return *std::max_element(copies.begin(), copies.end(),
                             [&](const fs::path& x, const fs::path& y) { return modified(x) < modified(y); });
}
} // namespace

QString PackageStaging::folderTemplate(const fs::path& package) {
    return pathText(package.parent_path()) + QStringLiteral("/.") + pathText(package.filename()) +
           kStagingInfix + QStringLiteral("XXXXXX");
}

bool PackageStaging::isStagingName(const QString& packageName, const QString& name) {
    return !packageName.isEmpty() && packageOf(name) == packageName;
}

fs::path PackageStaging::savedPlace(const fs::path& package) {
    fs::path place = package;
    for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(place, error)))
            break;
        const fs::path target = fs::read_symlink(place, error);
        if (error || target.empty())
            break;
        // The system reads a relative target from where the link really lies: joined to the link's
        // folder as written, ".." would step out of a folder that is itself a link the wrong way.
        place = target.is_absolute() ? target : resolvedFolder(folderOf(place)) / target;
        // "Timer.tmr/" names the folder Timer.tmr.
        while (!place.has_filename() && place.has_parent_path() && place != place.root_path())
            place = place.parent_path();
    }
    const fs::path name = place.filename();
    if (name.empty() || name == "." || name == "..")
        return resolvedFolder(place);
    return resolvedFolder(folderOf(place)) / name;
}

int PackageStaging::recoverLeftovers(const fs::path& package) {
    const fs::path place = savedPlace(package);
    const QString packageName = pathText(place.filename());
    const fs::path folder = place.parent_path();
    if (packageName.isEmpty() || folder.empty())
        return 0;
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!isStagingName(packageName, pathText(it->path().filename())))
            continue;
        struct stat info {};
        // Only a real folder of this user: a link is never followed, another user's folder is theirs.
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
            leftovers.push_back(it->path());
    }
    if (!isFolder(place)) {
        // Something else in the package's place is not ours to replace.
        struct stat info {};
        if (::lstat(place.c_str(), &info) == 0 || errno != ENOENT)
            return 0;
        const std::optional<fs::path> copy = completeCopy(leftovers);
        if (!copy || ::rename(copy->c_str(), place.c_str()) != 0)
            return 0;
        SystemLog::write(QStringLiteral("Tarvex Timer: the document \"%1\" was missing after a save that was "
                                        "cut short; its complete copy \"%2\" was put back in its place.")
                             .arg(pathText(place), pathText(*copy)));
        QString ignored;
        syncPath(folder, true, ignored);
        leftovers.erase(std::find(leftovers.begin(), leftovers.end(), *copy));
    }
    int removed = 0;
    for (const fs::path& path : leftovers) {
        std::error_code failed;
        fs::remove_all(path, failed);
        if (failed)
            continue;
        ++removed;
        SystemLog::write(
            QStringLiteral("Tarvex Timer: removed \"%1\", left by a save of \"%2\" that was cut short.")
                .arg(pathText(path), pathText(place)));
    }
    return removed;
}

bool PackageStaging::carryOver(const fs::path& package, const fs::path& staging, const QStringList& written,
                               bool ownerOnly, const std::function<qint64(const QString&)>& limitFor,
                               QString& reason) {
    reason.clear();
    return carryFolder(package, package, staging, QString(), written, ownerOnly, 0, limitFor, reason);
}

void PackageStaging::recoverFolder(const fs::path& folder) {
    std::vector<QString> packages;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const QString package = packageOf(pathText(it->path().filename()));
        if (!package.isEmpty() && std::find(packages.begin(), packages.end(), package) == packages.end())
            packages.push_back(package);
    }
    for (const QString& package : packages)
        recoverLeftovers(folder / QFile::encodeName(package).toStdString());
}

bool PackageStaging::sync(const fs::path& staging, QString& reason) {
    reason.clear();
    return syncFolder(staging, reason);
}

PackageStaging::Placed PackageStaging::takePlace(const fs::path& staging, const fs::path& package) {
    const Placed placed = exchangeFolders(staging, package);
    if (placed == Placed::Unchanged)
        return placed;
    // The moves themselves last only once the folder holding the names is on the disk.
    const int error = errno;
    QString ignored;
    syncPath(folderOf(package), true, ignored);
    errno = error;
    return placed;
}

void PackageStaging::setFaults(Faults faults) {
    ::faults() = std::move(faults);
}

#include "platform/OwnerOnlySettingsFile.h"

#include "platform/FileDescriptor.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

bool isMissing(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Takes the others' access from a real folder of this user.
void keepFolderPrivate(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & kOthersAccess) != 0)
        ::chmod(folder.c_str(), info.st_mode & ~kOthersAccess & 07777);
}
} // namespace

bool OwnerOnlySettingsFile::prepare(const QString& fileName) {
    if (fileName.isEmpty())
        return false;
    const fs::path file(QFile::encodeName(fileName).toStdString());
    const fs::path folder = file.parent_path();

    // Each missing folder is made owner-only from the start, the outermost first.
    std::vector<fs::path> missing;
    for (fs::path path = folder; !path.empty() && path != path.root_path() && isMissing(path);
         path = path.parent_path())
        missing.push_back(path);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    // The organisation's folder is the application's own; a folder of the desktop's (the
    // configuration home itself, when there is no organisation) keeps its mode.
    const QString organisation = QCoreApplication::organizationName();
    if (!organisation.isEmpty() &&
        folder.filename() == fs::path(QFile::encodeName(organisation).toStdString()))
        keepFolderPrivate(folder);

    // Opened without following a link and without waiting on a pipe; an existing file keeps its
    // content.
    const FileDescriptor descriptor(
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
    struct stat info {};
    if (descriptor.get() < 0 || ::fstat(descriptor.get(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & kOthersAccess) != 0 &&
        ::fchmod(descriptor.get(), info.st_mode & ~kOthersAccess & 07777) != 0)
        return false;
    return true;
}

bool OwnerOnlySettingsFile::prepare() {
    if (!QCoreApplication::instance())
        return false;
    return prepare(QSettings().fileName());
}

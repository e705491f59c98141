#include "platform/OwnerOnlySettingsFile.h"

#include "platform/DescriptorIo.h"
#include "platform/FileDescriptor.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

// Where this run keeps its settings instead of the user's file; none while that file serves.
std::unique_ptr<QTemporaryDir>& runOwnFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

// The folder QSettings() takes its user files from, as QSettings finds it.
QString settingsFolder() {
    if (const auto& own = runOwnFolder())
        return own->path();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString organisation() {
    const QString name = QCoreApplication::organizationName();
    if (!name.isEmpty())
        return name;
    const QString domain = QCoreApplication::organizationDomain();
    return domain.isEmpty() ? QStringLiteral("Unknown Organization") : domain;
}

bool isMissing(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Whether something is at path (after any links) that is not a regular file.
bool isNoRegularFile(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

void logLeftAlone(const QString& path) {
    SystemLog::write(QStringLiteral("Tarvex Timer: the settings file \"%1\" is not a regular file; it was "
                                    "left alone, and the settings start from their defaults.")
                         .arg(path));
}

// Takes the others' access from the folder when it is the organisation's, a real folder of this
// user: the application's own. A folder of the desktop's (the configuration home itself, when
// there is no organisation) keeps its mode.
void keepOrganisationFolderPrivate(const fs::path& folder) {
    const QString organisationName = QCoreApplication::organizationName();
    if (organisationName.isEmpty() ||
        folder.filename() != fs::path(QFile::encodeName(organisationName).toStdString()))
        return;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & kOthersAccess) != 0)
        ::chmod(folder.c_str(), info.st_mode & ~kOthersAccess & 07777);
}

// Puts a copy of the open file's content, owner-only, in place of the name file, so that the
// file's other names keep it as it was.
bool replaceByOwnCopy(int source, const fs::path& file) {
    std::string name = file.string() + ".XXXXXX";
    const FileDescriptor copy(::mkostemp(name.data(), O_CLOEXEC));
    if (copy.get() < 0)
        return false;
    char buffer[16 * 1024];
    bool copied = ::lseek(source, 0, SEEK_SET) == 0;
    for (ssize_t count = 1; copied && count > 0;) {
        count = DescriptorIo::read(source, buffer, sizeof buffer);
        copied = count >= 0 && DescriptorIo::writeAll(copy.get(), buffer, static_cast<std::size_t>(count));
    }
    if (!copied || ::fchmod(copy.get(), S_IRUSR | S_IWUSR) != 0 || ::fsync(copy.get()) != 0 ||
        ::rename(name.c_str(), file.c_str()) != 0) {
        ::unlink(name.c_str());
        return false;
    }
    return true;
}

// The organisation's own file, which QSettings() reads after the application's.
QString organisationFileName() {
    return settingsFolder() + QLatin1Char('/') + organisation() + QStringLiteral(".conf");
}
} // namespace

QString OwnerOnlySettingsFile::fileName() {
    const QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        return organisationFileName();
    return settingsFolder() + QLatin1Char('/') + organisation() + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

bool OwnerOnlySettingsFile::prepare(const QString& fileName) {
    if (fileName.isEmpty())
        return false;
    if (isNoRegularFile(fileName)) {
        logLeftAlone(fileName);
        return false;
    }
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
    keepOrganisationFolderPrivate(folder);

    // Opened without following a link and without waiting on a pipe; an existing file keeps its
    // content.
    const FileDescriptor descriptor(
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
    struct stat info {};
    if (descriptor.get() < 0 || ::fstat(descriptor.get(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & kOthersAccess) == 0)
        return true;
    // The mode belongs to every name of the file: another name is another file of the user's.
    if (info.st_nlink > 1)
        return replaceByOwnCopy(descriptor.get(), file);
    return ::fchmod(descriptor.get(), info.st_mode & ~kOthersAccess & 07777) == 0;
}

bool OwnerOnlySettingsFile::prepare() {
    if (!QCoreApplication::instance())
        return false;
    if (!runOwnFolder()) {
        // QSettings() reads the application's file and the organisation's beside its folder.
        for (const QString& read : {fileName(), organisationFileName()}) {
            if (!isNoRegularFile(read))
                continue;
            logLeftAlone(read);
            keepOrganisationFolderPrivate(
                fs::path(QFile::encodeName(fileName()).toStdString()).parent_path());
            auto own = std::make_unique<QTemporaryDir>();
            // Without a temporary folder the settings go nowhere: a path below a device cannot
            // exist, so this run neither reads nor keeps them, and never waits on what was found.
            const QString path = own->isValid() ? own->path() : QStringLiteral("/dev/null/settings");
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
            if (!own->isValid())
                return false;
            runOwnFolder() = std::move(own);
            break;
        }
    }
    return prepare(fileName());
}

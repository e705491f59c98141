// The Qt settings file and its folder are owner-only whatever the umask: made so when missing,
// made so when an earlier run left them open to others, and kept so when QSettings rewrites them.
#include "platform/OwnerOnlySettingsFile.h"
#include "platform/CoreFoundation.h"
#include "support/FileModes.h"
#include "support/SystemLogCapture.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A settings domain of its own (organisation and application name) for the test's lifetime.
class SettingsNamesScope {
public:
    SettingsNamesScope(const QString& organisation, const QString& application)
        : mOrganisation(QCoreApplication::organizationName()),
          mApplication(QCoreApplication::applicationName()) {
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
    }
    ~SettingsNamesScope() {
        QDir(QFileInfo(QSettings().fileName()).absolutePath()).removeRecursively();
        QCoreApplication::setOrganizationName(mOrganisation);
        QCoreApplication::setApplicationName(mApplication);
    }
    SettingsNamesScope(const SettingsNamesScope&) = delete;
    SettingsNamesScope& operator=(const SettingsNamesScope&) = delete;

private:
    QString mOrganisation;
    QString mApplication;
};

// A file of the user's with the content and mode given.
void makeUserFile(const QString& path, const QByteArray& content, int mode) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    ASSERT_TRUE(setFileMode(path, mode));
}

struct SettingsModeCase {
    const char* what;
    mode_t umask;
    // Leaves what an earlier run left in the folder and at the file.
    std::function<void(const QString& folder, const QString& file)> earlier;
};

void PrintTo(const SettingsModeCase& c, std::ostream* out) {
    *out << c.what;
}

class OwnerOnlySettingsFileTest : public ::testing::TestWithParam<SettingsModeCase> {};

TEST_P(OwnerOnlySettingsFileTest, TheFolderAndTheFileAreOwnerOnlyAndKeepTheirSettings) {
    const SettingsModeCase& c = GetParam();
    const SettingsNamesScope names(QStringLiteral("TarvexModeTest"),
                                   QStringLiteral("Tarvex Timer Mode Test"));
    const QString file = QSettings().fileName();
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_TRUE(file.startsWith(TestEnvironment::homePath())) << file.toStdString();
    QDir(folder).removeRecursively();
    const UmaskScope mask(c.umask);
    c.earlier(folder, file);

    // As the application writes its settings: through the object layer's user defaults.
    const CFTypeRef domain = kCFPreferencesCurrentApplication();
    ASSERT_NE(domain, 0);
    const CFTypeRef key = CFStringCreateWithQString("SUCheckAtStartup");
    CFPreferencesSetAppValue(key, kCFBooleanTrue(), domain);
    CFRelease(key);

    EXPECT_EQ(fileMode(folder), 0700);
    EXPECT_EQ(fileMode(file), 0600);
    const QSettings settings;
    EXPECT_EQ(settings.value("SUCheckAtStartup"), QVariant(true));
    if (QFileInfo::exists(folder + "/earlier.conf")) {
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Earlier").toString(), "kept");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Umasks, OwnerOnlySettingsFileTest,
    ::testing::Values(SettingsModeCase{"nothing yet, umask 000", 000, [](const QString&, const QString&) {}},
                      SettingsModeCase{"nothing yet, umask 022", 022, [](const QString&, const QString&) {}},
                      SettingsModeCase{"open to all from an earlier run", 000,
                                       [](const QString& folder, const QString& file) {
                                           ASSERT_TRUE(QDir().mkpath(folder));
                                           ASSERT_TRUE(setFileMode(folder, 0777));
                                           QSettings(file, QSettings::IniFormat).setValue("Earlier", "kept");
                                           ASSERT_TRUE(setFileMode(file, 0666));
                                           QFile(folder + "/earlier.conf").open(QIODevice::WriteOnly);
                                       }}),
    [](const ::testing::TestParamInfo<SettingsModeCase>& info) {
        return std::string(info.index == 0   ? "Umask000"
                           : info.index == 1 ? "Umask022"
                                             : "OpenFromAnEarlierRun");
    });

// What is not the application's own is left as it is: a link in the file's place, and the folder
// above when there is no organisation folder.
TEST(OwnerOnlySettingsFile, ALinkAndAFolderOfTheDesktopAreLeftAlone) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString outside = temp.path() + "/outside.conf";
    makeUserFile(outside, {}, 0644);
    const QString orgFolder = temp.path() + "/" + QCoreApplication::organizationName();
    ASSERT_TRUE(QDir().mkpath(orgFolder));
    ASSERT_TRUE(QFile::link(outside, orgFolder + "/linked.conf"));
    EXPECT_FALSE(OwnerOnlySettingsFile::prepare(orgFolder + "/linked.conf"));
    EXPECT_EQ(fileMode(outside), 0644);

    const QString desktopFolder = temp.path() + "/config";
    ASSERT_TRUE(QDir().mkpath(desktopFolder));
    ASSERT_TRUE(setFileMode(desktopFolder, 0755));
    EXPECT_TRUE(OwnerOnlySettingsFile::prepare(desktopFolder + "/plain.conf"));
    EXPECT_EQ(fileMode(desktopFolder), 0755);
    EXPECT_EQ(fileMode(desktopFolder + "/plain.conf"), 0600);
}

// The name is learned without making a QSettings (which opens the file), and is the one QSettings
// reads and writes.
TEST(OwnerOnlySettingsFile, TheNameIsTheOneQSettingsUses) {
    const SettingsNamesScope names(QStringLiteral("TarvexNameTest"),
                                   QStringLiteral("Tarvex Timer Name Test"));
    EXPECT_EQ(OwnerOnlySettingsFile::fileName(), QSettings().fileName());
}

// A settings file (or the organisation's file beside its folder) that is not a regular file is
// left alone with a line in the system log, and the settings of the run start from their defaults
// elsewhere: nothing waits on a pipe. Checked in a process of its own, as the run's settings move.
struct NotAFileCase {
    const char* name;
    bool organisationFile;
    std::function<bool(const QString& path)> make;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnerOnlySettingsNotAFileTest : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(OwnerOnlySettingsNotAFileTest, IsLeftAloneAndTheSettingsStartFromTheirDefaults) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const NotAFileCase& c = GetParam();
    const SettingsNamesScope names(QStringLiteral("TarvexPipeTest"),
                                   QStringLiteral("Tarvex Timer Pipe Test"));
    const QString file = OwnerOnlySettingsFile::fileName();
    const QString folder = QFileInfo(file).absolutePath();
    const QString odd = c.organisationFile ? folder + ".conf" : file;
    QDir(folder).removeRecursively();
    QFile::remove(odd);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(setFileMode(folder, 0755));
    ASSERT_TRUE(c.make(odd));

    EXPECT_EXIT(
        {
            SystemLogCapture log;
            OwnerOnlySettingsFile::prepare();
            // As the application writes its settings, and the update checker reads them.
            const CFTypeRef key = CFStringCreateWithQString("SUCheckAtStartup");
            CFPreferencesSetAppValue(key, kCFBooleanTrue(), kCFPreferencesCurrentApplication());
            const QSettings settings;
            struct stat info {};
            const bool ok = log.lines.size() == 1 && log.lines[0].contains(odd) &&
                            settings.value("SUCheckAtStartup").toBool() && settings.fileName() != file &&
                            OwnerOnlySettingsFile::fileName() == settings.fileName() &&
                            ::lstat(QFile::encodeName(odd).constData(), &info) == 0 &&
                            !S_ISREG(info.st_mode) && fileMode(folder) == 0700;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    QFile::remove(odd);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OwnerOnlySettingsNotAFileTest,
    ::testing::Values(NotAFileCase{"Pipe", false,
                                   [](const QString& path) {
                                       return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
                                   }},
                      NotAFileCase{"LinkToADevice", false,
                                   [](const QString& path) { return QFile::link("/dev/null", path); }},
                      NotAFileCase{"Folder", false, [](const QString& path) { return QDir().mkpath(path); }},
                      NotAFileCase{"OrganisationFileIsAPipe", true,
                                   [](const QString& path) {
                                       return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file that is also another file of the user's (a hard link) is never made owner-only
// in place: it gets a copy of its own, and the other name keeps its mode.
TEST(OwnerOnlySettingsFile, AFileWithAnotherNameGetsACopyOfItsOwn) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString other = temp.path() + "/backup.conf";
    makeUserFile(other, "[General]\nEarlier=kept\n", 0644);
    const QString file = temp.path() + "/" + QCoreApplication::organizationName() + "/linked.conf";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);

    EXPECT_TRUE(OwnerOnlySettingsFile::prepare(file));

    EXPECT_EQ(fileMode(other), 0644);
    EXPECT_EQ(fileMode(file), 0600);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &info), 0);
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Earlier").toString(), "kept");
    // Already owner-only, a file with another name is left as it is.
    ASSERT_TRUE(setFileMode(other, 0600));
    ASSERT_EQ(::unlink(QFile::encodeName(file).constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
    EXPECT_TRUE(OwnerOnlySettingsFile::prepare(file));
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);
}

// A settings file that is a symbolic link (kept with the user's other dotfiles) is written
// through, and where it leads keeps its mode.
TEST(OwnerOnlySettingsFile, ALinkIsWrittenThroughAndItsTargetKeepsItsMode) {
    const SettingsNamesScope names(QStringLiteral("TarvexLinkTest"),
                                   QStringLiteral("Tarvex Timer Link Test"));
    QTemporaryDir dotfiles;
    ASSERT_TRUE(dotfiles.isValid());
    const QString target = dotfiles.path() + "/timer.conf";
    makeUserFile(target, {}, 0644);
    const QString file = OwnerOnlySettingsFile::fileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(QFile::link(target, file));

    const CFTypeRef key = CFStringCreateWithQString("SUCheckAtStartup");
    CFPreferencesSetAppValue(key, kCFBooleanTrue(), kCFPreferencesCurrentApplication());
    CFRelease(key);
    QSettings().sync();

    EXPECT_TRUE(QFileInfo(file).isSymLink());
    EXPECT_EQ(fileMode(target), 0644);
    EXPECT_EQ(QSettings(target, QSettings::IniFormat).value("SUCheckAtStartup").toBool(), true);
}

} // namespace

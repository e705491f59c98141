// The Qt settings file and its folder are owner-only whatever the umask: made so when missing,
// made so when an earlier run left them open to others, and kept so when QSettings rewrites them.
#include "platform/OwnerOnlySettingsFile.h"
#include "platform/CoreFoundation.h"
#include "support/FileModes.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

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
    QFile out(outside);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    ASSERT_TRUE(setFileMode(outside, 0644));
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

} // namespace

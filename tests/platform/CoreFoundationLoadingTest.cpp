/*
 * Checks that a bundle made from a folder on disk finds its executable, loads it and resolves
 * function addresses from it. The executable is the file named by CFBundleExecutable in
 * Info.plist, or else the one named after the folder. Folders without loadable code still give
 * bundles, but those bundles have no functions. Each helper turns a QString into a new Core
 * Foundation string and releases it once the call that needs it returns. The last test checks that
 * the current application's preferences domain exists only with an organization name and that it
 * writes into the application's QSettings.
 */
#include "platform/CoreFoundation.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// A new bundle over the folder at path; 0 when there is none.
CFTypeRef bundleAt(const QString& path) {
    // The path becomes a fully encoded file URL so that spaces and other characters survive URL
    // parsing.
    const CFTypeRef text = CFStringCreateWithQString(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    const CFTypeRef url = CFURLCreateWithString(text, 0);
    CFRelease(text);
    // A failed URL gives no bundle. CFBundleCreate gives 0 for an absent folder, as the last
    // loading test expects.
    const CFTypeRef bundle = url ? CFBundleCreate(url) : 0;
    if (url)
        CFRelease(url);
    return bundle;
}

// Returns the address of the named symbol in the bundle's code, or nullptr when the code or the
// symbol is absent.
void* function(CFTypeRef bundle, const QString& name) {
    const CFTypeRef text = CFStringCreateWithQString(name);
    void* const address = CFBundleGetFunctionPointerForName(bundle, text);
    CFRelease(text);
    return address;
}

} // namespace

TEST(CoreFoundationLoading, TheExecutableIsNamedByTheInformationElseByTheFolder) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // This folder has no Info.plist, so the library is copied under the folder's name without
    // .framework.
    const QString byName = temporary.path() + "/Sparkle.framework";
    ASSERT_TRUE(QDir().mkpath(byName));
    ASSERT_TRUE(QFile::copy(TARVEX_RECORDING_FRAMEWORK, byName + "/Sparkle"));
    const QString byInfo = temporary.path() + "/Other.framework";
    ASSERT_TRUE(QDir().mkpath(byInfo));
    // Here the file name differs from the folder's, so only the CFBundleExecutable entry can lead
    // to it.
    ASSERT_TRUE(QFile::copy(TARVEX_RECORDING_FRAMEWORK, byInfo + "/Recorder"));
    writeFile(byInfo + "/Info.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key>"
              "<string>Recorder</string></dict></plist>");

    for (const QString& path : {byName, byInfo}) {
        SCOPED_TRACE(path.toStdString());
        const CFTypeRef bundle = bundleAt(path);
        ASSERT_NE(bundle, 0);
        void* const check = function(bundle, "SUSparkleCheckStatus");
        EXPECT_NE(check, nullptr);
        // Asked again, the same loaded code answers.
        EXPECT_EQ(function(bundle, "SUSparkleCheckStatus"), check);
        EXPECT_EQ(function(bundle, "SUSparkleNoSuchFunction"), nullptr);
        // An empty name matches no symbol.
        EXPECT_EQ(function(bundle, ""), nullptr);
        CFRelease(bundle);
    }
}

TEST(CoreFoundationLoading, WithoutLoadableCodeThereIsNoFunction) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString empty = temporary.path() + "/Empty.framework";
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString notCode = temporary.path() + "/Text.framework";
    // A file with the expected name that is not a library still gives a bundle, but no function.
    writeFile(notCode + "/Text", "not a library");
    const QString pointsAway = temporary.path() + "/Away.framework";
    // The information names an executable that is not there.
    writeFile(pointsAway + "/Info.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key>"
              "<string>Missing</string></dict></plist>");
    for (const QString& path : {empty, notCode, pointsAway}) {
        SCOPED_TRACE(path.toStdString());
        const CFTypeRef bundle = bundleAt(path);
        // Each folder exists, so a bundle is made even though it has no usable code.
        ASSERT_NE(bundle, 0);
        EXPECT_EQ(function(bundle, "SUSparkleCheckStatus"), nullptr);
        CFRelease(bundle);
    }
    // No folder, no bundle.
    EXPECT_EQ(bundleAt(temporary.path() + "/Missing.framework"), 0);
}

TEST(CoreFoundationPreferences, TheCurrentApplicationsDomainIsItsQtSettings) {
    // The global names are saved so they can be restored at the end.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QString());
    // Without an organization name there is no current-application domain.
    EXPECT_EQ(kCFPreferencesCurrentApplication(), 0);
    QCoreApplication::setOrganizationName("Tarvex");
    QCoreApplication::setApplicationName("Tarvex Timer Preferences Test");
    const CFTypeRef domain = kCFPreferencesCurrentApplication();
    ASSERT_NE(domain, 0);
    // Clears values left from an earlier run so that the checks below see only this test's keys.
    QSettings().clear();

    // Writes one key into the current application's domain and releases the key string it made.
    const auto set = [domain](const QString& key, CFTypeRef value) {
        const CFTypeRef keyText = CFStringCreateWithQString(key);
        CFPreferencesSetAppValue(keyText, value, domain);
        CFRelease(keyText);
    };
    const CFTypeRef feed = CFStringCreateWithQString("https://www.tarvex.org/version_checking/timer.xml");
    set("SUFeedURL", feed);
    set("SUCheckAtStartup", kCFBooleanFalse());
    const CFTypeRef number = CFNumberCreateDouble(2.5);
    set("Number", number);
    {
        const QSettings settings;
        EXPECT_EQ(settings.value("SUFeedURL").toString(),
                  "https://www.tarvex.org/version_checking/timer.xml");
        // A Boolean is stored as a bool QVariant, not as text.
        EXPECT_EQ(settings.value("SUCheckAtStartup"), QVariant(false));
        EXPECT_EQ(settings.value("Number").toDouble(), 2.5);
    }
    // No value removes the key; another domain is not this application's.
    set("Number", 0);
    const CFTypeRef otherKey = CFStringCreateWithQString("Other");
    const CFTypeRef otherDomain = CFStringCreateWithQString("org.example.other");
    // A different domain does not write into this application's settings, so Other must not
    // appear.
    CFPreferencesSetAppValue(otherKey, feed, otherDomain);
    EXPECT_FALSE(QSettings().contains("Number"));
    EXPECT_FALSE(QSettings().contains("Other"));

    for (const CFTypeRef ref : {feed, number, otherKey, otherDomain})
        CFRelease(ref);
    // Leaves no keys behind and restores the names saved at the start.
    QSettings().clear();
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
}

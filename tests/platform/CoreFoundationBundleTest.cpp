/*
 * Tests the layer's bundle functions against a temporary bundle folder that SetUp writes and
 * installs as the main bundle by setting TARVEX_BUNDLE_DIR and calling Bundle::resetMain. Each
 * test takes the main bundle or makes its own with CFBundleCreate, then checks URLs, resource
 * lookups, localized strings and retain counts. The helper methods wrap the sequence of making CF
 * strings, calling the function and releasing the arguments, so the only object a test must
 * release is the result it receives. TearDown restores or removes the variable and resets the main
 * bundle, so later tests no longer see this folder.
 */
#include "platform/ApplicationId.h"
#include "platform/Bundle.h"
#include "platform/CoreFoundation.h"
#include "platform/CoreFoundationTestSupport.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A bundle folder (with a blank in its name) made the main bundle through TARVEX_BUNDLE_DIR;
// the previous setting comes back afterwards.
class CoreFoundationBundle : public ::testing::Test {
protected:
    // The folder holds an "x" strings table with a comment line, a picture.png both in en.lproj
    // and directly in Resources so lookups show which one wins, a sound one folder deeper, and an
    // empty Frameworks folder.
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        root = temporary.path() + QStringLiteral("/Tarvex Timer");
        writeFile(root + QStringLiteral("/Resources/en.lproj/x.strings"),
                  "/* greetings */\n\"Hello\" = \"Hi there\";\n\"Start\" = \"Go\";\n");
        writeFile(root + QStringLiteral("/Resources/defaults.plist"), "<plist/>");
        writeFile(root + QStringLiteral("/Resources/en.lproj/picture.png"), "localized");
        writeFile(root + QStringLiteral("/Resources/picture.png"), "plain");
        writeFile(root + QStringLiteral("/Resources/sounds/chime.oga"), "sound");
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Frameworks")));
        // The old value is saved before useMainFolder overwrites it; std::optional keeps "unset"
        // apart from "set but empty", so TearDown can remove the variable instead of leaving it
        // set to an empty value.
        if (qEnvironmentVariableIsSet("TARVEX_BUNDLE_DIR"))
            previous = qgetenv("TARVEX_BUNDLE_DIR");
        useMainFolder(root);
    }
    void TearDown() override {
        if (previous)
            qputenv("TARVEX_BUNDLE_DIR", *previous);
        else
            qunsetenv("TARVEX_BUNDLE_DIR");
        // Called after the variable is restored, so the main bundle made for this test's folder is
        // dropped and the next lookup reads the restored setting.
        Bundle::resetMain();
    }
    // Changing the variable is followed by resetMain; the main-bundle test below gets a new bundle
    // object only after both steps.
    static void useMainFolder(const QString& folder) {
        qputenv("TARVEX_BUNDLE_DIR", folder.toUtf8());
        Bundle::resetMain();
    }
    // Expected text for a path under root, fully encoded: the blank in the folder name becomes
    // %20, and passing "/" gives the bundle URL with its trailing slash.
    QString fileUrl(const QString& relative) const {
        return QUrl::fromLocalFile(root + relative).toString(QUrl::FullyEncoded);
    }
    // A null QString passes 0, while an empty QString still passes an empty CF string; the
    // resource test uses both. The argument strings are released here, and the returned URL, or 0,
    // belongs to the caller.
    CFTypeRef resourceURL(CFTypeRef bundle, const QString& name, const QString& type,
                          const QString& subfolder) {
        const CFTypeRef nameRef = makeString(name);
        const CFTypeRef typeRef = type.isNull() ? 0 : makeString(type);
        const CFTypeRef subfolderRef = subfolder.isNull() ? 0 : makeString(subfolder);
        const CFTypeRef url = CFBundleCopyResourceURL(bundle, nameRef, typeRef, subfolderRef);
        for (const CFTypeRef ref : {nameRef, typeRef, subfolderRef}) {
            if (ref)
                CFRelease(ref);
        }
        return url;
    }
    // A null value passes 0. The result must be a new string with a retain count of 1; it is
    // converted before it is released together with the arguments, and the 0 entries are skipped.
    QString localized(CFTypeRef bundle, const QString& key, const QString& value, const QString& table) {
        const CFTypeRef keyRef = makeString(key);
        const CFTypeRef valueRef = value.isNull() ? 0 : makeString(value);
        const CFTypeRef tableRef = makeString(table);
        const CFTypeRef text = CFBundleCopyLocalizedString(bundle, keyRef, valueRef, tableRef);
        EXPECT_EQ(CFGetRetainCount(text), 1);
        const QString result = CFStringGetQString(text);
        for (const CFTypeRef ref : {keyRef, valueRef, tableRef, text}) {
            if (ref)
                CFRelease(ref);
        }
        return result;
    }

    QTemporaryDir temporary;
    QString root;
    std::optional<QByteArray> previous;
};

} // namespace

// The layer holds the main bundle's only retain, so repeated calls return the same reference and
// the count stays at 1.
TEST_F(CoreFoundationBundle, TheMainBundleIsKeptByTheLayerAndFollowsTheMainFolder) {
    const CFTypeRef main = CFBundleGetMainBundle();
    ASSERT_GT(main, 0);
    EXPECT_EQ(CFGetTypeID(main), CFBundleGetTypeID());
    EXPECT_EQ(CFBundleGetMainBundle(), main);
    EXPECT_EQ(CFGetRetainCount(main), 1);

    // An owner's retain and release leave the layer's own retain in place.
    CFRetain(main);
    CFRelease(main);
    EXPECT_EQ(CFBundleGetMainBundle(), main);

    // Another main folder gives another bundle object; the layer gives up the old one.
    QTemporaryDir other;
    ASSERT_TRUE(QDir().mkpath(other.path() + QStringLiteral("/Resources")));
    // The extra retain keeps the old bundle alive across the switch; its count falling back to 1
    // shows the layer released its own retain, and the next release destroys it.
    CFRetain(main);
    useMainFolder(other.path());
    const CFTypeRef second = CFBundleGetMainBundle();
    ASSERT_GT(second, 0);
    EXPECT_NE(second, main);
    EXPECT_FALSE(CFEqual(main, second));
    EXPECT_EQ(CFGetRetainCount(main), 1);
    CFRelease(main);
    EXPECT_THROW(CFGetRetainCount(main), CFInvalidReferenceException);

    const CFTypeRef bundleUrl = CFBundleCopyBundleURL(second);
    EXPECT_EQ(CFURLGetLocalPath(bundleUrl), other.path());
    CFRelease(bundleUrl);
}

// Releasing the layer's only retain destroys the main bundle; the next call builds a new one with
// a count of 1 instead of returning the dead reference.
TEST_F(CoreFoundationBundle, AMainBundleReleasedTooOftenIsMadeAgain) {
    const CFTypeRef main = CFBundleGetMainBundle();
    CFRelease(main);
    const CFTypeRef again = CFBundleGetMainBundle();
    ASSERT_GT(again, 0);
    EXPECT_NE(again, main);
    EXPECT_EQ(CFGetRetainCount(again), 1);
}

// A missing folder should leave no main bundle, but Bundle::main can still find one by another
// route, and the test is skipped in that case.
TEST_F(CoreFoundationBundle, NoMainBundleGivesZero) {
    useMainFolder(temporary.path() + QStringLiteral("/missing"));
    if (Bundle::main())
        GTEST_SKIP() << "a bundle lies beside the test executable";
    EXPECT_EQ(CFBundleGetMainBundle(), 0);
}

// The bundle URL has no base, and its local path has no trailing slash even though its text ends
// with one.
TEST_F(CoreFoundationBundle, BundleUrlIsAbsoluteWithATrailingSlash) {
    const CFTypeRef url = CFBundleCopyBundleURL(CFBundleGetMainBundle());
    ASSERT_GT(url, 0);
    EXPECT_EQ(urlText(url), fileUrl(QStringLiteral("/")));
    EXPECT_TRUE(urlText(url).contains(QStringLiteral("Tarvex%20Timer/")));
    EXPECT_EQ(CFURLGetBaseURL(url), 0);
    EXPECT_EQ(CFURLGetLocalPath(url), root);
    EXPECT_EQ(CFGetRetainCount(url), 1);
    CFRelease(url);
}

// These folder URLs hold only their relative text and the bundle URL as their base. Joining the
// two texts gives the absolute URL only because the bundle URL ends in a slash, and chopped(1)
// turns "Resources/" into root + "/Resources" for the local path.
TEST_F(CoreFoundationBundle, FolderUrlsAreRelativeToTheBundleUrl) {
    const CFTypeRef bundle = CFBundleGetMainBundle();
    const struct {
        CFTypeRef (*copy)(CFTypeRef);
        QString relative;
    } cases[] = {{CFBundleCopyResourcesDirectoryURL, QStringLiteral("Resources/")},
                 {CFBundleCopyPrivateFrameworksURL, QStringLiteral("Frameworks/")}};
    const CFTypeRef bundleUrl = CFBundleCopyBundleURL(bundle);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative.toStdString());
        const CFTypeRef url = c.copy(bundle);
        ASSERT_GT(url, 0);
        EXPECT_EQ(CFGetRetainCount(url), 1);
        EXPECT_EQ(urlText(url), c.relative);
        ASSERT_GT(CFURLGetBaseURL(url), 0);
        EXPECT_TRUE(CFEqual(CFURLGetBaseURL(url), bundleUrl));
        // The bundle URL's text followed by the relative text is the folder's absolute URL.
        EXPECT_EQ(urlText(bundleUrl) + urlText(url), fileUrl(QLatin1Char('/') + c.relative));
        const CFTypeRef absolute = CFURLCopyAbsoluteURL(url);
        EXPECT_EQ(urlText(absolute), fileUrl(QLatin1Char('/') + c.relative));
        EXPECT_EQ(CFURLGetLocalPath(url), root + QLatin1Char('/') + c.relative.chopped(1));
        CFRelease(absolute);
        CFRelease(url);
    }
    CFRelease(bundleUrl);
}

// The cases show that a full file name with a null type, or with empty type and subfolder, finds
// the same file; that en.lproj/picture.png wins over Resources/picture.png; that chime is found
// only with its subfolder, so the lookup does not search deeper folders; and that a null name
// finds nothing.
TEST_F(CoreFoundationBundle, ResourceUrlsPreferTheLocalisationAndAreAbsolute) {
    const CFTypeRef bundle = CFBundleGetMainBundle();
    const struct {
        QString name;
        QString type;
        QString subfolder;
        QString expected; // relative to the bundle folder; null: no resource
    } cases[] = {
        {QStringLiteral("defaults"), QStringLiteral("plist"), QString(),
         QStringLiteral("/Resources/defaults.plist")},
        {QStringLiteral("defaults.plist"), QString(), QString(), QStringLiteral("/Resources/defaults.plist")},
        {QStringLiteral("defaults.plist"), QStringLiteral(""), QStringLiteral(""),
         QStringLiteral("/Resources/defaults.plist")},
        {QStringLiteral("picture"), QStringLiteral("png"), QString(),
         QStringLiteral("/Resources/en.lproj/picture.png")},
        {QStringLiteral("chime"), QStringLiteral("oga"), QStringLiteral("sounds"),
         QStringLiteral("/Resources/sounds/chime.oga")},
        {QStringLiteral("chime"), QStringLiteral("oga"), QString(), QString()},
        {QStringLiteral("missing"), QStringLiteral("png"), QString(), QString()},
        {QString(), QStringLiteral("png"), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.name + QLatin1Char('|') + c.type + QLatin1Char('|') + c.subfolder).toStdString());
        const CFTypeRef url = resourceURL(bundle, c.name, c.type, c.subfolder);
        if (c.expected.isNull()) {
            EXPECT_EQ(url, 0);
            continue;
        }
        ASSERT_GT(url, 0);
        EXPECT_EQ(CFGetRetainCount(url), 1);
        EXPECT_EQ(urlText(url), fileUrl(c.expected));
        EXPECT_EQ(CFURLGetBaseURL(url), 0);
        EXPECT_EQ(CFURLGetLocalPath(url), root + c.expected);
        CFRelease(url);
    }
}

// The order is the table's entry, then a non-empty value argument, then the key; an empty value
// counts as none, and a table that does not exist gives the key.
TEST_F(CoreFoundationBundle, LocalizedStringsFallBackToTheValueThenTheKey) {
    const CFTypeRef bundle = CFBundleGetMainBundle();
    EXPECT_EQ(localized(bundle, QStringLiteral("Hello"), QString(), QStringLiteral("x")),
              QStringLiteral("Hi there"));
    EXPECT_EQ(localized(bundle, QStringLiteral("Start"), QStringLiteral("Begin"), QStringLiteral("x")),
              QStringLiteral("Go"));
    EXPECT_EQ(localized(bundle, QStringLiteral("Stop"), QString(), QStringLiteral("x")),
              QStringLiteral("Stop"));
    EXPECT_EQ(localized(bundle, QStringLiteral("Stop"), QStringLiteral(""), QStringLiteral("x")),
              QStringLiteral("Stop"));
    EXPECT_EQ(localized(bundle, QStringLiteral("Stop"), QStringLiteral("Halt"), QStringLiteral("x")),
              QStringLiteral("Halt"));
    EXPECT_EQ(localized(bundle, QStringLiteral("Hello"), QString(), QStringLiteral("missing")),
              QStringLiteral("Hello"));

    // Absent arguments count as empty texts.
    const CFTypeRef key = makeString(QStringLiteral("Hello"));
    const CFTypeRef text = CFBundleCopyLocalizedString(bundle, key, 0, 0);
    EXPECT_EQ(CFStringGetQString(text), QString());
    CFRelease(text);
    CFRelease(key);
}

// The identifier is the same reference on every call, with a count of 1, so the getter does not
// retain it for the caller.
TEST_F(CoreFoundationBundle, TheIdentifierIsAStringOwnedByTheBundle) {
    const CFTypeRef bundle = CFBundleGetMainBundle();
    const CFTypeRef identifier = CFBundleGetIdentifier(bundle);
    ASSERT_GT(identifier, 0);
    EXPECT_EQ(CFStringGetQString(identifier), ApplicationId());
    EXPECT_EQ(CFBundleGetIdentifier(bundle), identifier);
    EXPECT_EQ(CFGetRetainCount(identifier), 1);

    // A caller that wants it beyond the bundle's life retains it.
    const CFTypeRef url = makeString(QUrl::fromLocalFile(root).toString(QUrl::FullyEncoded));
    const CFTypeRef folderUrl = CFURLCreateWithString(url, 0);
    const CFTypeRef created = CFBundleCreate(folderUrl);
    // Retained before the bundle is released; a count of 1 afterwards shows the bundle released
    // its own reference, and the last release ends the string.
    const CFTypeRef createdIdentifier = CFRetain(CFBundleGetIdentifier(created));
    CFRelease(created);
    EXPECT_EQ(CFGetRetainCount(createdIdentifier), 1);
    CFRelease(createdIdentifier);
    EXPECT_THROW(CFGetRetainCount(createdIdentifier), CFInvalidReferenceException);
    CFRelease(folderUrl);
    CFRelease(url);
}

TEST_F(CoreFoundationBundle, CreateMakesANewBundleForAnExistingFolderOnly) {
    // CFURLCreateWithString may return 0, so the bundle is created and the URL released only when
    // a URL exists.
    const auto create = [](const QString& text) {
        const CFTypeRef string = makeString(text);
        const CFTypeRef url = CFURLCreateWithString(string, 0);
        CFRelease(string);
        const CFTypeRef bundle = url ? CFBundleCreate(url) : 0;
        if (url)
            CFRelease(url);
        return bundle;
    };
    const CFTypeRef bundle = create(fileUrl(QStringLiteral("/")));
    ASSERT_GT(bundle, 0);
    EXPECT_EQ(CFGetRetainCount(bundle), 1);
    // The same folder as the main bundle still gives a separate object, and the lookup below works
    // on it without the main-folder setting.
    EXPECT_NE(bundle, CFBundleGetMainBundle());
    // Bundles compare by identity.
    EXPECT_FALSE(CFEqual(bundle, CFBundleGetMainBundle()));
    const CFTypeRef picture =
        resourceURL(bundle, QStringLiteral("picture"), QStringLiteral("png"), QString());
    EXPECT_EQ(CFURLGetLocalPath(picture), root + QStringLiteral("/Resources/en.lproj/picture.png"));
    CFRelease(picture);
    CFRelease(bundle);

    // A file, a folder that does not exist and a non-file URL each give 0.
    EXPECT_EQ(create(fileUrl(QStringLiteral("/Resources/defaults.plist"))), 0);
    EXPECT_EQ(create(fileUrl(QStringLiteral("/missing/"))), 0);
    EXPECT_EQ(create(QStringLiteral("http://example.com/bundle/")), 0);
}

// Each call passes one argument of the wrong kind: a string as a bundle, 0 as a resource name, -5
// as a value reference, and a string as a URL.
TEST_F(CoreFoundationBundle, BundleFunctionsRefuseOtherObjects) {
    const CFTypeRef string = makeString(QStringLiteral("x"));
    EXPECT_THROW(CFBundleCopyBundleURL(string), CFInvalidReferenceException);
    EXPECT_THROW(CFBundleCopyResourceURL(CFBundleGetMainBundle(), 0, 0, 0), CFInvalidReferenceException);
    EXPECT_THROW(CFBundleCopyLocalizedString(CFBundleGetMainBundle(), string, -5, string),
                 CFInvalidReferenceException);
    EXPECT_THROW(CFBundleCreate(string), CFInvalidReferenceException);
    CFRelease(string);
}

#include "platform/ApplicationId.h"
#include "platform/CoreFoundation.h"
#include "platform/CoreFoundationTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

namespace {

const char kInfo[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>CFBundleIdentifier</key><string>org.example.Sample</string>
  <key>CFBundleName</key><string>Sample</string>
  <key>CFBundleExecutable</key><string>sample</string>
  <key>CFBundleDevelopmentRegion</key><string>en</string>
  <key>CFBundlePackageType</key><string>APPL</string>
  <key>CFBundleSignature</key><string>hook</string>
  <key>Count</key><integer>3</integer>
</dict>
</plist>
)";

// Bundle folders of the test's own: "Sample" with information, localisations and resources,
// "Bare" with an empty Resources folder.
class CoreFoundationBundleInfo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        write("Sample/Info.plist", kInfo);
        write("Sample/Resources/en.lproj/InfoPlist.strings", "\"CFBundleName\" = \"Sample EN\";\n");
        write("Sample/Resources/en.lproj/a.png", "en a");
        write("Sample/Resources/de.lproj/a.png", "de a");
        write("Sample/Resources/a.png", "a");
        write("Sample/Resources/b.png", "b");
        write("Sample/Resources/notes.txt", "n");
        write("Sample/Resources/sub/c.png", "c");
        ASSERT_TRUE(QDir().mkpath(temporary.path() + "/Bare/Resources"));
        sample = create("Sample");
        bare = create("Bare");
        ASSERT_GT(sample, 0);
        ASSERT_GT(bare, 0);
    }
    void TearDown() override {
        CFRelease(sample);
        CFRelease(bare);
    }

    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = temporary.path() + QLatin1Char('/') + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    CFTypeRef create(const QString& folder) {
        const CFTypeRef text =
            makeString(QUrl::fromLocalFile(temporary.path() + QLatin1Char('/') + folder + '/')
                           .toString(QUrl::FullyEncoded));
        const CFTypeRef url = CFURLCreateWithString(text, 0);
        const CFTypeRef bundle = CFBundleCreate(url);
        CFRelease(url);
        CFRelease(text);
        return bundle;
    }
    QString path(CFTypeRef url) const { return CFURLGetLocalPath(url).mid(temporary.path().size() + 1); }
    // The paths of a new array of URLs, which is given up.
    std::vector<QString> paths(CFTypeRef urls) const {
        std::vector<QString> result;
        for (CFIndex i = 0; i < CFArrayGetCount(urls); ++i)
            result.push_back(path(CFArrayGetValueAtIndex(urls, i)));
        EXPECT_EQ(CFGetRetainCount(urls), 1);
        CFRelease(urls);
        return result;
    }
    QString text(CFTypeRef string) const {
        return string ? CFStringGetQString(string) : QStringLiteral("<none>");
    }

    QTemporaryDir temporary;
    CFTypeRef sample = 0;
    CFTypeRef bare = 0;
};

} // namespace

TEST_F(CoreFoundationBundleInfo, TheInformationDictionaryIsReadOnceAndKeptByTheBundle) {
    const CFTypeRef info = CFBundleGetInfoDictionary(sample);
    ASSERT_GT(info, 0);
    EXPECT_EQ(CFGetTypeID(info), CFDictionaryGetTypeID());
    EXPECT_EQ(CFDictionaryGetCount(info), 7);
    EXPECT_EQ(CFBundleGetInfoDictionary(sample), info);
    EXPECT_EQ(CFGetRetainCount(info), 1);
    EXPECT_THROW(CFDictionaryRemoveAllValues(info), CFInvalidReferenceException);

    const CFTypeRef local = CFBundleGetLocalInfoDictionary(sample);
    EXPECT_EQ(CFDictionaryGetCount(local), 1);

    // Without information both dictionaries are empty.
    EXPECT_EQ(CFDictionaryGetCount(CFBundleGetInfoDictionary(bare)), 0);
    EXPECT_EQ(CFDictionaryGetCount(CFBundleGetLocalInfoDictionary(bare)), 0);

    // They live as long as the bundle, unless retained.
    const CFTypeRef kept = CFRetain(info);
    const CFTypeRef again = create("Sample");
    EXPECT_NE(CFBundleGetInfoDictionary(again), info);
    EXPECT_TRUE(CFEqual(CFBundleGetInfoDictionary(again), info));
    CFRelease(again);
    CFRelease(sample);
    sample = create("Sample");
    EXPECT_EQ(CFGetRetainCount(kept), 1);
    CFRelease(kept);
    EXPECT_THROW(CFGetRetainCount(kept), CFInvalidReferenceException);
}

TEST_F(CoreFoundationBundleInfo, ValuesComeFromTheLocalisationFirst) {
    EXPECT_EQ(text(CFBundleGetValueForInfoDictionaryKey(sample, kCFBundleNameKey())), "Sample EN");
    EXPECT_EQ(text(CFBundleGetValueForInfoDictionaryKey(sample, kCFBundleExecutableKey())), "sample");
    const CFTypeRef count = makeString("Count");
    const CFTypeRef missing = makeString("Missing");
    const CFTypeRef number = CFNumberCreateInt32(3);
    EXPECT_TRUE(CFEqual(CFBundleGetValueForInfoDictionaryKey(sample, count), number));
    EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(sample, missing), 0);
    EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(bare, kCFBundleNameKey()), 0);
    EXPECT_THROW(CFBundleGetValueForInfoDictionaryKey(sample, number), CFInvalidReferenceException);
    EXPECT_THROW(CFBundleGetValueForInfoDictionaryKey(count, count), CFInvalidReferenceException);
    for (const CFTypeRef ref : {count, missing, number})
        CFRelease(ref);
}

TEST_F(CoreFoundationBundleInfo, TheStandardKeysAreSharedConstants) {
    EXPECT_EQ(text(kCFBundleNameKey()), "CFBundleName");
    EXPECT_EQ(text(kCFBundleExecutableKey()), "CFBundleExecutable");
    EXPECT_EQ(kCFBundleNameKey(), kCFBundleNameKey());
    CFRelease(kCFBundleNameKey());
    CFRelease(kCFBundleNameKey());
    EXPECT_EQ(text(kCFBundleNameKey()), "CFBundleName");
}

TEST_F(CoreFoundationBundleInfo, IdentifierRegionAndPackageCodesComeFromTheInformation) {
    EXPECT_EQ(text(CFBundleGetIdentifier(sample)), "org.example.Sample");
    EXPECT_EQ(text(CFBundleGetDevelopmentRegion(sample)), "en");
    std::uint32_t type = 0;
    std::uint32_t creator = 0;
    CFBundleGetPackageInfo(sample, &type, &creator);
    EXPECT_EQ(type, 0x4150504Cu);    // 'APPL'
    EXPECT_EQ(creator, 0x686F6F6Bu); // 'hook'

    // A folder without information has no identifier (it is not the application's bundle), no
    // region, and the default codes.
    EXPECT_EQ(CFBundleGetIdentifier(bare), 0);
    EXPECT_EQ(CFBundleGetDevelopmentRegion(bare), 0);
    CFBundleGetPackageInfo(bare, &type, &creator);
    EXPECT_EQ(type, 0x424E444Cu);    // 'BNDL'
    EXPECT_EQ(creator, 0x3F3F3F3Fu); // '????'
    CFBundleGetPackageInfo(bare, nullptr, nullptr);
}

TEST_F(CoreFoundationBundleInfo, CodesThatAreNotFourLatinCharactersGiveTheDefaults) {
    const struct {
        const char* type;
        const char* creator;
        std::uint32_t expectedType, expectedCreator;
    } cases[] = {
        {"<string>APP</string>", "<string>hooks</string>", 0x424E444C, 0x3F3F3F3F},
        {"<integer>1</integer>", "<string>h\u20ACok</string>", 0x424E444C, 0x3F3F3F3F},
        {"<string>\u00E9\u00E9\u00E9\u00E9</string>", "<string>    </string>", 0xE9E9E9E9, 0x20202020},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        write("Odd/Info.plist", QByteArray("<plist><dict><key>CFBundlePackageType</key>") + c.type +
                                    "<key>CFBundleSignature</key>" + c.creator + "</dict></plist>");
        const CFTypeRef odd = create("Odd");
        std::uint32_t type = 0;
        std::uint32_t creator = 0;
        CFBundleGetPackageInfo(odd, &type, &creator);
        EXPECT_EQ(type, c.expectedType);
        EXPECT_EQ(creator, c.expectedCreator);
        CFRelease(odd);
    }
    // Information that is not a dictionary property list counts as none.
    write("Odd/Info.plist", "<plist><array/></plist>");
    const CFTypeRef odd = create("Odd");
    EXPECT_EQ(CFDictionaryGetCount(CFBundleGetInfoDictionary(odd)), 0);
    CFRelease(odd);
}

TEST_F(CoreFoundationBundleInfo, TheMainBundleKeepsTheApplicationIdentifierAndIsFoundByIt) {
    const CFTypeRef main = CFBundleGetMainBundle();
    ASSERT_GT(main, 0);
    EXPECT_EQ(text(CFBundleGetIdentifier(main)), ApplicationId());
    const CFTypeRef id = makeString(ApplicationId());
    const CFTypeRef other = makeString("org.example.Sample");
    const CFTypeRef empty = makeString(QString());
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(id), main);
    EXPECT_EQ(CFGetRetainCount(main), 1);
    // Only the application's own bundle is loaded.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(other), 0);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(empty), 0);
    EXPECT_THROW(CFBundleGetBundleWithIdentifier(main), CFInvalidReferenceException);
    for (const CFTypeRef ref : {id, other, empty})
        CFRelease(ref);
}

TEST_F(CoreFoundationBundleInfo, LocalizationsAreTheLprojFoldersInNameOrder) {
    const CFTypeRef names = CFBundleCopyBundleLocalizations(sample);
    ASSERT_GT(names, 0);
    EXPECT_EQ(CFGetRetainCount(names), 1);
    ASSERT_EQ(CFArrayGetCount(names), 2);
    EXPECT_EQ(text(CFArrayGetValueAtIndex(names, 0)), "de");
    EXPECT_EQ(text(CFArrayGetValueAtIndex(names, 1)), "en");
    CFRelease(names);
    EXPECT_EQ(CFBundleCopyBundleLocalizations(bare), 0);
}

TEST_F(CoreFoundationBundleInfo, AResourceOfALocalisationFallsBackToResources) {
    const struct {
        QString name, type, subfolder, localization;
        QString expected; // null: none
    } cases[] = {
        {"a", "png", QString(), "de", "Sample/Resources/de.lproj/a.png"},
        {"a", "png", QString(), "en", "Sample/Resources/en.lproj/a.png"},
        {"a", "png", QString(), "fr", "Sample/Resources/a.png"},
        {"b", "png", QString(), "de", "Sample/Resources/b.png"},
        {"c", "png", "sub", "de", "Sample/Resources/sub/c.png"},
        {"notes.txt", QString(), QString(), "de", "Sample/Resources/notes.txt"},
        {"c", "png", QString(), "de", QString()},
        {QString(), "png", QString(), "de", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.name + '|' + c.type + '|' + c.subfolder + '|' + c.localization).toStdString());
        const CFTypeRef name = makeString(c.name);
        const CFTypeRef type = c.type.isNull() ? 0 : makeString(c.type);
        const CFTypeRef subfolder = c.subfolder.isNull() ? 0 : makeString(c.subfolder);
        const CFTypeRef localization = makeString(c.localization);
        const CFTypeRef url =
            CFBundleCopyResourceURLForLocalization(sample, name, type, subfolder, localization);
        if (c.expected.isNull()) {
            EXPECT_EQ(url, 0);
        } else {
            ASSERT_GT(url, 0);
            EXPECT_EQ(CFGetRetainCount(url), 1);
            EXPECT_EQ(path(url), c.expected);
            CFRelease(url);
        }
        for (const CFTypeRef ref : {name, type, subfolder, localization}) {
            if (ref)
                CFRelease(ref);
        }
    }
}

TEST_F(CoreFoundationBundleInfo, ResourcesOfATypeListTheLocalisationFirst) {
    const CFTypeRef png = makeString("png");
    const CFTypeRef txt = makeString("txt");
    const CFTypeRef gif = makeString("gif");
    const CFTypeRef sub = makeString("sub");
    const CFTypeRef de = makeString("de");
    const QString r = QStringLiteral("Sample/Resources/");
    // The preferred localisation here is "en": its "a.png" hides the one in Resources.
    EXPECT_EQ(paths(CFBundleCopyResourceURLsOfType(sample, png, 0)),
              (std::vector<QString>{r + "en.lproj/a.png", r + "b.png"}));
    EXPECT_EQ(paths(CFBundleCopyResourceURLsOfTypeForLocalization(sample, png, 0, de)),
              (std::vector<QString>{r + "de.lproj/a.png", r + "b.png"}));
    EXPECT_EQ(paths(CFBundleCopyResourceURLsOfType(sample, png, sub)),
              (std::vector<QString>{r + "sub/c.png"}));
    EXPECT_EQ(paths(CFBundleCopyResourceURLsOfType(sample, txt, 0)), (std::vector<QString>{r + "notes.txt"}));
    EXPECT_EQ(paths(CFBundleCopyResourceURLsOfType(sample, gif, 0)), std::vector<QString>{});
    // Without a type every item, but not the localisation folders.
    EXPECT_EQ(paths(CFBundleCopyResourceURLsOfType(sample, 0, 0)),
              (std::vector<QString>{r + "en.lproj/InfoPlist.strings", r + "en.lproj/a.png", r + "b.png",
                                    r + "notes.txt", r + "sub"}));
    EXPECT_EQ(paths(CFBundleCopyResourceURLsOfType(bare, png, 0)), std::vector<QString>{});
    for (const CFTypeRef ref : {png, txt, gif, sub, de})
        CFRelease(ref);
}

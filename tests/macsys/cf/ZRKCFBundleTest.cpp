/*
 * Exercises the ZRKCFBundle wrapper against bundle folders that the fixture writes into a
 * temporary directory. Each test builds a bundle through one constructor: a folder item, an
 * identifier, a raw reference that is retained or adopted, another wrapper, or none for the main
 * bundle. It then checks isValid, the error code and the retain count of the underlying reference.
 * Found files are compared as paths relative to the temporary folder, so the expected values stay
 * the same wherever the folder lives.
 */
#include "macsys/cf/ZRKCFBundle.h"
#include "foundation/ZRK_LibHeader.h"
#include "platform/ApplicationId.h"
#include "platform/CoreFoundation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Bundle folders of the test's own: "Player.app" with the information of an application whose
// creator is "hook", two localisations and resources; "Bare" with nothing but a Resources folder.
class ZRKCFBundleTest : public ::testing::Test {
protected:
    // A fatal assertion inside write only leaves write, but gtest then skips the test body because
    // the test already has a fatal failure.
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        write("Player.app/Info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>org.example.player</string>
  <key>CFBundleName</key><string>Player</string>
  <key>CFBundleExecutable</key><string>player</string>
  <key>CFBundleDevelopmentRegion</key><string>English</string>
  <key>CFBundlePackageType</key><string>APPL</string>
  <key>CFBundleSignature</key><string>hook</string>
  <key>Year</key><integer>2005</integer>
</dict></plist>)");
        // Only the en localisation has an InfoPlist.strings file, and it overrides CFBundleName,
        // so the localised name differs from the one in Info.plist.
        write("Player.app/Resources/en.lproj/InfoPlist.strings", "\"CFBundleName\" = \"Player (English)\";");
        // The same icon name sits in en, in fr and in plain Resources, so the resource tests can
        // see which folder wins.
        write("Player.app/Resources/en.lproj/icon.png", "en");
        write("Player.app/Resources/fr.lproj/icon.png", "fr");
        write("Player.app/Resources/icon.png", "plain");
        write("Player.app/Resources/other.png", "other");
        // A subfolder below Resources, for the lookups that take a subfolder argument.
        write("Player.app/Resources/sounds/beep.oga", "beep");
        // An existing file that is not a folder, used to show that no bundle is made of it.
        write("plain.txt", "a file");
        // Bare has neither Info.plist nor any .lproj folder.
        ASSERT_TRUE(QDir().mkpath(temporary.path() + "/Bare/Resources"));
    }

    // Creates the missing parent folders first; QFile closes the file when it goes out of scope.
    void write(const QString& relative, const QByteArray& bytes) {
        const QString path = temporary.path() + QLatin1Char('/') + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    FolderItemPtr item(const QString& relative) const {
        return FolderItem::fromPath(temporary.path() + QLatin1Char('/') + relative);
    }
    ZRKCFBundlePtr open(const QString& relative) const { return NewObject<ZRKCFBundle>(item(relative)); }
    QString relative(const FolderItemPtr& file) const {
        return file ? file->absolutePath().mid(temporary.path().size() + 1) : QStringLiteral("<none>");
    }
    // Keeps the order of the input, so list results are compared in the order the wrapper returns
    // them.
    std::vector<QString> relative(const std::vector<FolderItemPtr>& files) const {
        std::vector<QString> result;
        for (const FolderItemPtr& file : files)
            result.push_back(relative(file));
        return result;
    }

    QTemporaryDir temporary;
};

} // namespace

TEST_F(ZRKCFBundleTest, AnApplicationFolderGivesItsDescriptiveTexts) {
    const ZRKCFBundlePtr bundle = open("Player.app");
    ASSERT_TRUE(bundle->isValid());
    EXPECT_EQ(bundle->error(), 0);
    EXPECT_EQ(bundle->bundleCreator(), "hook");
    EXPECT_EQ(bundle->bundleType(), "APPL");
    EXPECT_EQ(bundle->bundleIdentifier(), "org.example.player");
    // Converting the wrapper to QString gives the bundle identifier.
    EXPECT_EQ(static_cast<QString>(*bundle), "org.example.player");
    // The name as the preferred localisation has it.
    EXPECT_EQ(bundle->bundleName(), "Player (English)");
    EXPECT_EQ(bundle->bundleExceutableName(), "player");
    EXPECT_EQ(bundle->bundleDevelopmentRegion(), "English");
    // The localisation names come from the en.lproj and fr.lproj folders, in that order.
    EXPECT_EQ(bundle->bundleLocalizationNames(), (QStringList{"en", "fr"}));
    EXPECT_EQ(bundle->typeID(), CFBundleGetTypeID());
    // The wrapper holds the only retain of the bundle it created.
    EXPECT_EQ(bundle->retainCount(), 1u);
}

TEST_F(ZRKCFBundleTest, AFolderWithoutInformationReadsEmptyTextsAndHasNoLocalizations) {
    const ZRKCFBundlePtr bundle = open("Bare");
    ASSERT_TRUE(bundle->isValid());
    EXPECT_EQ(bundle->bundleIdentifier(), QString());
    EXPECT_EQ(bundle->bundleName(), QString());
    EXPECT_EQ(bundle->bundleExceutableName(), QString());
    EXPECT_EQ(bundle->bundleDevelopmentRegion(), QString());
    EXPECT_EQ(bundle->bundleCreator(), "????");
    EXPECT_EQ(bundle->bundleType(), "BNDL");
    EXPECT_TRUE(bundle->bundleLocalizationNames().isEmpty());
    // No localisations: the array of them was refused, but the bundle stays.
    EXPECT_EQ(bundle->error(), -50);
}

TEST_F(ZRKCFBundleTest, AFolderThatIsMissingOrNoFolderGivesNoBundle) {
    for (const FolderItemPtr& folder : {FolderItemPtr(), item("missing")}) {
        const auto bundle = NewObject<ZRKCFBundle>(folder);
        EXPECT_FALSE(bundle->isValid());
        EXPECT_EQ(bundle->error(), -50);
        EXPECT_EQ(bundle->bundleCreator(), QString());
    }
    // An existing file: the layer makes no bundle of it, and that is no bad argument.
    const ZRKCFBundlePtr file = open("plain.txt");
    EXPECT_FALSE(file->isValid());
    EXPECT_EQ(file->error(), 0);
    EXPECT_EQ(file->bundleIdentifier(), QString());
}

// The default constructor and the identifier constructor both end up on the process's main bundle.
TEST_F(ZRKCFBundleTest, TheMainBundleAndTheBundleOfAnIdentifierAreRetained) {
    const CFTypeRef main = CFBundleGetMainBundle();
    ASSERT_GT(main, 0);
    const CFIndex before = CFGetRetainCount(main);
    {
        const auto mainBundle = NewObject<ZRKCFBundle>();
        const auto byIdentifier = NewObject<ZRKCFBundle>(ApplicationId());
        for (const ZRKCFBundlePtr& bundle : {mainBundle, byIdentifier}) {
            EXPECT_TRUE(bundle->isValid());
            EXPECT_EQ(static_cast<CFTypeRef>(*bundle), main);
            EXPECT_EQ(bundle->bundleIdentifier(), ApplicationId());
        }
        // Each of the two wrappers adds one retain, and leaving the scope gives both back.
        EXPECT_EQ(CFGetRetainCount(main), before + 2);
    }
    EXPECT_EQ(CFGetRetainCount(main), before);

    // An identifier of a bundle that is not loaded gives no bundle and code 0, while an empty
    // identifier counts as a bad argument (-50).
    const auto unknown = NewObject<ZRKCFBundle>(QStringLiteral("org.example.not-loaded"));
    EXPECT_FALSE(unknown->isValid());
    EXPECT_EQ(unknown->error(), 0);
    const auto empty = NewObject<ZRKCFBundle>(QString());
    EXPECT_FALSE(empty->isValid());
    EXPECT_EQ(empty->error(), -50);
}

TEST_F(ZRKCFBundleTest, TheReferenceConstructorTakesBundlesOnly) {
    const CFTypeRef text = CFStringCreateWithQString("not a bundle");
    // Both a null reference and a string reference are refused with -50.
    for (const CFTypeRef bad : {CFTypeRef(0), text}) {
        const auto bundle = NewObject<ZRKCFBundle>(bad, true);
        EXPECT_FALSE(bundle->isValid());
        EXPECT_EQ(bundle->error(), -50);
    }
    // The refused string still has only the caller's retain, so the wrapper took none.
    EXPECT_EQ(CFGetRetainCount(text), 1);
    CFRelease(text);

    // The wrapper made by open is destroyed at the end of this statement. After the CFRetain, the
    // caller therefore holds the only retain, which is why the count is 1.
    const CFTypeRef ref = CFRetain(static_cast<CFTypeRef>(*open("Player.app")));
    ASSERT_EQ(CFGetRetainCount(ref), 1);
    {
        // With true, the wrapper retains the reference: the count is 2 while it lives and back to
        // 1 once it is gone.
        const auto retained = NewObject<ZRKCFBundle>(ref, true);
        EXPECT_EQ(retained->bundleCreator(), "hook");
        EXPECT_EQ(CFGetRetainCount(ref), 2);
    }
    EXPECT_EQ(CFGetRetainCount(ref), 1);
    // Adopting: the caller's retain passes to the wrapper.
    const auto adopted = NewObject<ZRKCFBundle>(ref, false);
    EXPECT_EQ(static_cast<CFTypeRef>(*adopted), ref);
    // The count stays 1, and the adopted wrapper now owns the retain taken by CFRetain above.
    EXPECT_EQ(CFGetRetainCount(ref), 1);
}

TEST_F(ZRKCFBundleTest, ACopySharesTheBundleAndOutlivesItsSource) {
    ZRKCFBundlePtr source = open("Player.app");
    const CFTypeRef ref = static_cast<CFTypeRef>(*source);
    // Copying shares the same reference and adds one retain, so the count is 2 until the source is
    // reset.
    const auto copy = NewObject<ZRKCFBundle>(source);
    EXPECT_EQ(static_cast<CFTypeRef>(*copy), ref);
    EXPECT_EQ(CFGetRetainCount(ref), 2);
    source.reset();
    EXPECT_TRUE(copy->isValid());
    EXPECT_EQ(CFGetRetainCount(ref), 1);
    EXPECT_EQ(copy->bundleCreator(), "hook");
    // The folder item passes to the copy along with the reference.
    EXPECT_EQ(relative(copy->bundleFile()), "Player.app");

    // A null source pointer throws NilObjectException, while an invalid source wrapper only gives
    // code -50.
    EXPECT_THROW(NewObject<ZRKCFBundle>(ZRKCFBundlePtr()), NilObjectException);
    const auto fromInvalid = NewObject<ZRKCFBundle>(open("missing"));
    EXPECT_FALSE(fromInvalid->isValid());
    EXPECT_EQ(fromInvalid->error(), -50);
}

TEST_F(ZRKCFBundleTest, TextsStayAfterResetWhileTheFolderGoes) {
    const ZRKCFBundlePtr bundle = open("Player.app");
    EXPECT_EQ(relative(bundle->bundleFile()), "Player.app");
    // Converting the wrapper to FolderItemPtr gives the same folder as bundleFile.
    EXPECT_EQ(relative(static_cast<FolderItemPtr>(*bundle)), "Player.app");
    // defaultStatus drops the reference and the folder. Texts read before it are still returned,
    // while every call that needs the reference or the folder gives null or empty.
    bundle->defaultStatus();
    EXPECT_FALSE(bundle->isValid());
    EXPECT_EQ(bundle->bundleIdentifier(), "org.example.player");
    EXPECT_EQ(bundle->bundleLocalizationNames().size(), 2);
    EXPECT_EQ(bundle->bundleFile(), nullptr);
    EXPECT_EQ(bundle->bundleProperty("CFBundleExecutable"), 0);
    EXPECT_EQ(bundle->bundleProperties(), nullptr);
    EXPECT_EQ(bundle->bundleResource("icon", "png", QString()), nullptr);
    EXPECT_TRUE(bundle->bundleResources("png", QString()).empty());
}

TEST_F(ZRKCFBundleTest, PropertiesAreTheBundlesOwnInformation) {
    const ZRKCFBundlePtr bundle = open("Player.app");
    // bundleProperty gives the raw value of an Info.plist key as a CoreFoundation reference; a
    // missing key gives 0.
    EXPECT_EQ(ZRK_LibHeader::CFStringToNatString(bundle->bundleProperty("CFBundleExecutable")), "player");
    EXPECT_EQ(bundle->bundleProperty("Missing"), 0);
    const CFTypeRef year = bundle->bundleProperty("Year");
    ASSERT_GT(year, 0);
    std::int32_t value = 0;
    // The Year integer comes back as a number reference and is read into a 32-bit value.
    CFNumberGetValue(year, &value);
    EXPECT_EQ(value, 2005);

    const ZRKCFDictionaryPtr info = bundle->bundleProperties();
    ASSERT_TRUE(info && info->isValid());
    // The information dictionary is wrapped read-only, and its count is exactly the seven keys
    // written to Info.plist.
    EXPECT_FALSE(info->isEditable());
    EXPECT_EQ(info->count(), 7);
    // Same reference as CFBundleGetInfoDictionary gives, so the wrapper does not copy the
    // dictionary.
    EXPECT_EQ(static_cast<CFTypeRef>(*info), CFBundleGetInfoDictionary(static_cast<CFTypeRef>(*bundle)));
    const ZRKCFDictionaryPtr local = bundle->bundleLocalizedProperties();
    ASSERT_TRUE(local && local->isValid());
    // One pair: the single entry of en.lproj/InfoPlist.strings.
    EXPECT_EQ(local->count(), 1);
}

TEST_F(ZRKCFBundleTest, ResourcesAreFoundInTheLocalisationThenInResources) {
    const ZRKCFBundlePtr bundle = open("Player.app");
    const QString r = QStringLiteral("Player.app/Resources/");
    // The three-argument form takes name, type and subfolder, and prefers the en localisation over
    // plain Resources.
    EXPECT_EQ(relative(bundle->bundleResource("icon", "png", QString())), r + "en.lproj/icon.png");
    // The four-argument form names the localisation, here fr, before the subfolder.
    EXPECT_EQ(relative(bundle->bundleResource("icon", "png", "fr", QString())), r + "fr.lproj/icon.png");
    // fr has no other.png, so the lookup falls back to plain Resources.
    EXPECT_EQ(relative(bundle->bundleResource("other", "png", "fr", QString())), r + "other.png");
    EXPECT_EQ(relative(bundle->bundleResource("beep", "oga", "sounds")), r + "sounds/beep.oga");
    EXPECT_EQ(relative(bundle->bundleResource("beep", "oga", "fr", "sounds")), r + "sounds/beep.oga");
    // With an empty type, a name that already carries its extension is still found.
    EXPECT_EQ(relative(bundle->bundleResource("other.png", QString(), QString())), r + "other.png");
    EXPECT_EQ(bundle->bundleResource("missing", "png", QString()), nullptr);
    // No name, or no localisation in the four-argument form: no lookup at all.
    EXPECT_EQ(bundle->bundleResource(QString(), "png", QString()), nullptr);
    EXPECT_EQ(bundle->bundleResource("icon", "png", QString(), QString()), nullptr);

    // For png, the localised icon hides the plain icon.png, so each name appears once, followed by
    // other.png.
    EXPECT_EQ(relative(bundle->bundleResources("png", QString())),
              (std::vector<QString>{r + "en.lproj/icon.png", r + "other.png"}));
    EXPECT_EQ(relative(bundle->bundleResources("png", "fr", QString())),
              (std::vector<QString>{r + "fr.lproj/icon.png", r + "other.png"}));
    EXPECT_EQ(relative(bundle->bundleResources("oga", "sounds")),
              std::vector<QString>{r + "sounds/beep.oga"});
    EXPECT_TRUE(bundle->bundleResources("gif", QString()).empty());
    EXPECT_TRUE(bundle->bundleResources(QString(), QString()).empty());
    EXPECT_TRUE(bundle->bundleResources("png", QString(), QString()).empty());
    // None of the failed lookups above sets an error code.
    EXPECT_EQ(bundle->error(), 0);
}

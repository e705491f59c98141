/*
 * Exercises Bundle against real folders in a temporary directory. It finds the Resources and
 * Frameworks folders and lists the .lproj folders as localisations. It picks a preferred
 * localisation from the default QLocale and looks up resources there before the general Resources
 * folder. String lookups fall back from the preferred table to English, then to a given value,
 * then to the key. The fixture builds the folder and restores the default locale; the derived
 * fixture also saves the bundle environment variable and forgets the main bundle around each test.
 * Several tests show that a Bundle keeps its first choice and its first reading of each table, so
 * later changes only show in a new Bundle.
 */
#include "platform/Bundle.h"

#include "platform/ApplicationId.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A bundle folder built for each test; the default locale (which decides the preferred
// localisation) is restored afterwards.
class BundleTest : public ::testing::Test {
protected:
    // An ASSERT in SetUp stops the test before its body, which matters because every path below is
    // built on this folder.
    void SetUp() override {
        ASSERT_TRUE(mFolder.isValid());
        // QLocale() with no arguments copies the current default, which TearDown puts back so a
        // German default set by one test does not leak into later tests.
        mSavedLocale = QLocale();
    }

    void TearDown() override { QLocale::setDefault(mSavedLocale); }

    // Builds an absolute path inside the test folder, joined with '/' like the paths it is
    // compared with.
    QString path(const QString& relative) const { return mFolder.path() + QLatin1Char('/') + relative; }

    // Makes any missing parent folders first, then writes the bytes. An ASSERT here returns only
    // from this helper, so a failed write is reported but the calling test carries on.
    void write(const QString& relative, const QByteArray& bytes) const {
        const QString full = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    // German preferred, with English beside it, a picture in both places and sounds in a subfolder.
    std::shared_ptr<Bundle> makeGermanBundle() {
        // Set before the Bundle exists, so the preferred localisation it settles on sees German.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // English has "Only English", which German lacks, and German sets "Blank" to an empty
        // value; the lookup tests use these to reach each step of the fallback.
        write("Resources/en.lproj/tarvex.strings",
              "\"Hello\" = \"Hi\";\n\"Only English\" = \"English only\";\n\"Blank\" = \"not blank\";\n");
        // The errors table has no German copy, so its lookups can only be answered from English.
        write("Resources/en.lproj/errors.strings", "\"Unknown Error\" = \"Unknown error\";\n");
        write("Resources/de.lproj/tarvex.strings", "\"Hello\" = \"Hallo\";\n\"Blank\" = \"\";\n");
        // bell.png and Sounds/alert.oga exist both in de.lproj and in general Resources, while
        // chime.wav and beep.oga are general only, giving both outcomes of the localised-first
        // search.
        write("Resources/de.lproj/bell.png", "de");
        write("Resources/bell.png", "general");
        write("Resources/chime.wav", "general");
        write("Resources/de.lproj/Sounds/alert.oga", "de");
        write("Resources/Sounds/alert.oga", "general");
        write("Resources/Sounds/beep.oga", "general");
        // One file with a type and one with no extension, for lookups with and without a type.
        write("Resources/defaults.plist", "<plist/>");
        write("Resources/README", "plain");
        // An empty folder, which the resource tests show is found by name like a file.
        makeFolder("Resources/Pictures");
        makeFolder("Frameworks");
        return std::make_shared<Bundle>(FolderItem::fromPath(mFolder.path()));
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir mFolder;
    QLocale mSavedLocale;
};

// main() looks at TARVEX_BUNDLE_DIR first; the variable is restored afterwards.
class MainBundleTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // Both presence and value are kept, so a variable that was unset ends up unset again
        // rather than set to an empty value.
        mHadVariable = qEnvironmentVariableIsSet(kVariable);
        mSavedVariable = qgetenv(kVariable);
        // Bundle::main() keeps its result across calls, so it is forgotten before and after each
        // test to stop one test's folder reaching another.
        Bundle::resetMain();
    }

    void TearDown() override {
        if (mHadVariable)
            qputenv(kVariable, mSavedVariable);
        else
            qunsetenv(kVariable);
        Bundle::resetMain();
        BundleTest::TearDown();
    }

    static constexpr const char* kVariable = "TARVEX_BUNDLE_DIR";
    bool mHadVariable = false;
    QByteArray mSavedVariable;
};

// Reports a found item relative to root, or "<nil>" for a null pointer, so expectations can
// compare plain strings.
QString relativeTo(const QString& root, const FolderItemPtr& item) {
    return item ? QDir(root).relativeFilePath(item->absolutePath()) : QStringLiteral("<nil>");
}

} // namespace

// A bundle made only of folders reports a default-constructed ApplicationId.
TEST_F(BundleTest, FoldersAndIdentifier) {
    const auto bundle = makeGermanBundle();
    ASSERT_TRUE(bundle->resourcesFolder());
    EXPECT_EQ(bundle->resourcesFolder()->absolutePath(), path("Resources"));
    ASSERT_TRUE(bundle->privateFrameworksFolder());
    EXPECT_EQ(bundle->privateFrameworksFolder()->absolutePath(), path("Frameworks"));
    EXPECT_EQ(bundle->identifier(), ApplicationId());
}

// Only folders ending in .lproj count, and they come back sorted by name. The bare ".lproj" with
// an empty name and the file fr.lproj are left out, and de_CH keeps its underscore.
TEST_F(BundleTest, LocalizationsAreTheLprojFolders) {
    makeFolder("Resources/en.lproj");
    makeFolder("Resources/de_CH.lproj");
    makeFolder("Resources/de.lproj");
    makeFolder("Resources/Sounds");
    makeFolder("Resources/.lproj");
    write("Resources/fr.lproj", "a file, not a folder");
    const Bundle bundle(FolderItem::fromPath(mFolder.path()));
    EXPECT_EQ(bundle.localizations(), QStringList({"de", "de_CH", "en"}));
}

TEST_F(BundleTest, PreferredLocalizationFollowsTheUiLanguages) {
    struct Case {
        QLocale locale;
        QStringList folders;
        QString expected;
    };
    // The cases show the rule: a folder matching language and region wins, then the bare language,
    // and otherwise "en" whether or not en.lproj exists. For example, Swiss German with en, de and
    // de_CH gives de_CH, and without de_CH gives de.
    const std::vector<Case> cases = {
        {QLocale(QLocale::German, QLocale::Germany), {"en", "de"}, "de"},
        // Qt lists "de-Latn-CH" before "de-CH": the region still wins over the bare language.
        {QLocale(QLocale::German, QLocale::Switzerland), {"en", "de", "de_CH"}, "de_CH"},
        {QLocale(QLocale::German, QLocale::Switzerland), {"en", "de"}, "de"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), {"pt", "pt_BR", "en"}, "pt_BR"},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), {"zh_TW", "en"}, "zh_TW"},
        {QLocale(QLocale::French, QLocale::France), {"en", "de"}, "en"},
        // English is the answer even when the bundle has no English folder.
        {QLocale(QLocale::English, QLocale::UnitedStates), {"de"}, "en"},
        {QLocale::c(), {"de", "fr"}, "en"},
        {QLocale(QLocale::French, QLocale::France), {}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " with " + c.folders.join(',').toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const QString& name : c.folders)
            ASSERT_TRUE(QDir().mkpath(folder.path() + "/Resources/" + name + ".lproj"));
        // Set before this case's Bundle is built, so the new bundle sees this case's locale.
        QLocale::setDefault(c.locale);
        const Bundle bundle(FolderItem::fromPath(folder.path()));
        EXPECT_EQ(bundle.preferredLocalization(), c.expected);
    }
}

// The first answer sticks: changing the default locale afterwards neither moves this bundle to
// English nor changes which table its lookups use.
TEST_F(BundleTest, PreferredLocalizationIsChosenOnce) {
    const auto bundle = makeGermanBundle();
    EXPECT_EQ(bundle->preferredLocalization(), "de");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(bundle->preferredLocalization(), "de");
    EXPECT_EQ(bundle->localizedString("Hello", "", "tarvex"), "Hallo");
}

// Lookups try Resources/<preferred>.lproj/<subfolder> and then Resources/<subfolder>. An empty
// type takes the name whole, so folders such as Sounds and Pictures are found, and the German
// Sounds shadows the general one. A wrong type, a subfolder lacking the file, or an empty name
// finds nothing.
TEST_F(BundleTest, ResourceLooksInThePreferredLocalizationFirst) {
    const auto bundle = makeGermanBundle();
    struct Case {
        QString name, type, subfolder, expected;
    };
    const std::vector<Case> cases = {
        {"bell", "png", "", "Resources/de.lproj/bell.png"},
        {"chime", "wav", "", "Resources/chime.wav"},
        {"alert", "oga", "Sounds", "Resources/de.lproj/Sounds/alert.oga"},
        {"beep", "oga", "Sounds", "Resources/Sounds/beep.oga"},
        {"defaults", "plist", "", "Resources/defaults.plist"},
        {"README", "", "", "Resources/README"},
        {"Sounds", "", "", "Resources/de.lproj/Sounds"},
        {"Pictures", "", "", "Resources/Pictures"},
        {"bell", "gif", "", "<nil>"},
        {"chime", "wav", "Sounds", "<nil>"},
        {"beep", "oga", "Missing", "<nil>"},
        {"", "", "", "<nil>"},
        {"", "", "Sounds", "<nil>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.subfolder + "/" + c.name + "." + c.type).toStdString());
        EXPECT_EQ(relativeTo(mFolder.path(), bundle->resource(c.name, c.type, c.subfolder)), c.expected);
    }
}

TEST_F(BundleTest, ResourceFallsBackWhenEnglishIsPreferred) {
    makeGermanBundle();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Built after the locale change so English is preferred; en.lproj has no bell.png or Sounds,
    // so the general copies are found instead of the German ones.
    const Bundle bundle(FolderItem::fromPath(mFolder.path()));
    EXPECT_EQ(relativeTo(mFolder.path(), bundle.resource("bell", "png", "")), "Resources/bell.png");
    EXPECT_EQ(relativeTo(mFolder.path(), bundle.resource("alert", "oga", "Sounds")),
              "Resources/Sounds/alert.oga");
}

// Both a path that does not exist and a null folder behave as an empty bundle: nothing is found,
// "en" is preferred, and strings fall back to the value, or to the key when the value is empty.
TEST_F(BundleTest, MissingBundleFolderFindsNothing) {
    for (const FolderItemPtr& folder : {FolderItem::fromPath(path("does-not-exist")), FolderItemPtr()}) {
        const Bundle bundle(folder);
        EXPECT_EQ(bundle.resource("bell", "png", ""), nullptr);
        EXPECT_TRUE(bundle.localizations().isEmpty());
        EXPECT_EQ(bundle.preferredLocalization(), "en");
        EXPECT_EQ(bundle.localizedString("Hello", "Fallback", "tarvex"), "Fallback");
        EXPECT_EQ(bundle.localizedString("Hello", "", "tarvex"), "Hello");
    }
}

// The order is preferred table, English table, given value, and finally the key when the value is
// empty. A missing table, an empty key or an empty table name go straight to the value. A table
// name containing ../ does not find the German file.
TEST_F(BundleTest, LocalizedStringFallsBackFromPreferredToEnglishToValueToKey) {
    const auto bundle = makeGermanBundle();
    struct Case {
        QString table, key, value, expected;
    };
    const std::vector<Case> cases = {
        {"tarvex", "Hello", "Default", "Hallo"},
        // An entry that is present but empty is still the entry.
        {"tarvex", "Blank", "Default", ""},
        {"tarvex", "Only English", "Default", "English only"},
        {"errors", "Unknown Error", "", "Unknown error"},
        {"tarvex", "Nowhere", "Default", "Default"},
        {"tarvex", "Nowhere", "", "Nowhere"},
        {"missing", "Hello", "Default", "Default"},
        {"missing", "Hello", "", "Hello"},
        {"tarvex", "", "Default", "Default"},
        {"", "Hello", "Default", "Default"},
        {"../de.lproj/tarvex", "Hello", "", "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.table + ": " + c.key + " / " + c.value).toStdString());
        EXPECT_EQ(bundle->localizedString(c.key, c.value, c.table), c.expected);
    }
}

// A table is read on its first lookup and kept, and so is the finding that a table is absent.
// Rewriting tarvex or adding late afterwards changes nothing for this bundle, while a new Bundle
// reads the files as they are now.
TEST_F(BundleTest, TablesAreReadOnce) {
    const auto bundle = makeGermanBundle();
    EXPECT_EQ(bundle->localizedString("Hello", "", "tarvex"), "Hallo");
    EXPECT_EQ(bundle->localizedString("Late", "", "late"), "Late");
    write("Resources/de.lproj/tarvex.strings", "\"Hello\" = \"Servus\";\n");
    write("Resources/de.lproj/late.strings", "\"Late\" = \"Sp\xC3\xA4t\";\n");
    EXPECT_EQ(bundle->localizedString("Hello", "", "tarvex"), "Hallo");
    EXPECT_EQ(bundle->localizedString("Late", "", "late"), "Late");

    const Bundle fresh(FolderItem::fromPath(mFolder.path()));
    EXPECT_EQ(fresh.localizedString("Hello", "", "tarvex"), "Servus");
    EXPECT_EQ(fresh.localizedString("Late", "", "late"), QString::fromUtf8("Sp\xC3\xA4t"));
}

TEST_F(BundleTest, BrokenTableCountsAsEmpty) {
    // The German table is rewritten before its first lookup, so the bundle reads the broken
    // version.
    const auto bundle = makeGermanBundle();
    write("Resources/de.lproj/tarvex.strings",
          "\"Hello\" = \"Hallo\"\n\"Only English\" = \"Nur Englisch\";\n");
    makeFolder("Resources/de.lproj/folder.strings");
    // The missing semicolon after the first entry makes the whole German table count as empty, so
    // even the well-formed second line is ignored and both keys come from English; a folder named
    // like a table gives the default value.
    EXPECT_EQ(bundle->localizedString("Hello", "", "tarvex"), "Hi");
    EXPECT_EQ(bundle->localizedString("Only English", "", "tarvex"), "English only");
    EXPECT_EQ(bundle->localizedString("Anything", "Default", "folder"), "Default");
}

// A table that starts with the little-endian UTF-16 byte order mark is decoded as UTF-16, here
// followed by the string's code units.
TEST_F(BundleTest, ReadsUtf16Tables) {
    const auto bundle = makeGermanBundle();
    const QString text = QString::fromUtf8("\"Stop\" = \"Anhalten \xE2\x8F\xB9\";\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    write("Resources/de.lproj/timer.strings", bytes);
    EXPECT_EQ(bundle->localizedString("Stop", "", "timer"), QString::fromUtf8("Anhalten \xE2\x8F\xB9"));
}

// main() follows the variable on its first call and returns the same shared object afterwards;
// changing the variable has no effect until resetMain().
TEST_F(MainBundleTest, EnvironmentVariableNamesTheBundle) {
    makeGermanBundle();
    qputenv(kVariable, mFolder.path().toUtf8());
    const std::shared_ptr<Bundle> bundle = Bundle::main();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->folder()->absolutePath(), mFolder.path());
    EXPECT_EQ(Bundle::main(), bundle);

    // Kept until forgotten, even when the variable changes.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    qputenv(kVariable, other.path().toUtf8());
    EXPECT_EQ(Bundle::main(), bundle);
    Bundle::resetMain();
    ASSERT_TRUE(Bundle::main());
    EXPECT_EQ(Bundle::main()->folder()->absolutePath(), other.path());
}

// A variable naming a missing folder is not used. main() may then find some other bundle or none,
// so the test checks only that the result is not the missing path.
TEST_F(MainBundleTest, MissingFolderInTheVariableIsIgnored) {
    const QString missing = path("not-there");
    qputenv(kVariable, missing.toUtf8());
    const std::shared_ptr<Bundle> bundle = Bundle::main();
    if (bundle) {
        EXPECT_NE(bundle->folder()->absolutePath(), missing);
    }
}

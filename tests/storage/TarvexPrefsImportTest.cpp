/*
 * Tests the import of the previous version's binary preference file and its action XML files into
 * the application's preferences. The fixture registers its own TarvexPrefsImport as the current
 * import, names the boot volume, and clears the Tarvex preferences folder and the preference plist
 * before and after each test. Each test writes old files into Tarvex/Timer with PreviousPrefsFile,
 * makes an AppPreferences, then reads the import's lastOutcome and lastMessage and the resulting
 * values. Whether the old folder is deleted or kept tells a complete import from a failed one.
 */
#include "storage/TarvexPrefsImport.h"

#include "foundation/FoundationFixture.h"
#include "platform/BootVolume.h"
#include "platform/TextFunctions.h"
#include "platform/UserFolder.h"
#include "storage/AppPreferences.h"
#include "storage/PreviousPrefsFile.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using PreviousPrefsFile::Body;

// An action file in the form the import accepts: a rootAction whose first child is an ACTION
// naming its kind, with one element per parameter. Tests that import it replace the URL with a
// file that exists, because an action is kept only while it is valid.
const char kStartupAction[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<rootAction>
  <ACTION NAME="PlaySystemSound">
    <URL>/usr/share/sounds/bell.oga</URL>
    <BEEP>True</BEEP>
  </ACTION>
</rootAction>
)";

class TarvexPrefsImportTest : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        // Clearing first means a plist or old folder left by an earlier run cannot change what the
        // import sees.
        removeAll();
        import = std::make_shared<TarvexPrefsImport>();
        // Registered before any AppPreferences is made, so the preferences made in the tests use
        // this import object and its outcome can be read back.
        PreviousPreferencesImport::setCurrent(import);
        // The previous format stored paths starting with the volume name, so converting the colon
        // path written at 369 depends on this name.
        BootVolume::setName(QStringLiteral("Macintosh HD"));
    }
    void TearDown() override {
        PreviousPreferencesImport::setCurrent(nullptr);
        // Restores the default so later tests do not inherit the volume name.
        BootVolume::setName(std::nullopt);
        removeAll();
        FoundationFixture::TearDown();
    }
    static std::filesystem::path tarvexFolder() { return UserFolder::preferences()->path() / "Tarvex"; }
    static std::filesystem::path oldFolder() { return tarvexFolder() / "Timer"; }
    static void removeAll() {
        std::filesystem::remove_all(tarvexFolder());
        // While this plist exists the store is read from it, so removing it lets the defaults, and
        // with them the import, apply again.
        std::filesystem::remove(UserFolder::preferences()->path() / "org.tarvex.Timer.plist");
    }
    static void writeOld(const std::string& name, const QByteArray& bytes) {
        std::filesystem::create_directories(oldFolder());
        // Each old file goes into Tarvex/Timer, made first because a test may write before the
        // folder exists.
        ASSERT_TRUE(FolderItem(oldFolder() / name).writeAll(bytes));
    }
    static bool oldFileExists() { return std::filesystem::exists(oldFolder() / "Tarvex Timer.prf"); }

    std::shared_ptr<TarvexPrefsImport> import;
    // Holds the files that imported settings point at, outside the preferences folder that
    // removeAll clears.
    QTemporaryDir temp;
};

TEST_F(TarvexPrefsImportTest, ACompleteImportCopiesEverySettingAndRemovesTheOldFolder) {
    // The sound and player are real files, since the imported paths must lead to something that
    // exists.
    FolderItem sound(std::filesystem::path(temp.filePath(QStringLiteral("chime.aiff")).toStdString()));
    ASSERT_TRUE(sound.writeAll("x"));
    FolderItem player(std::filesystem::path(temp.filePath(QStringLiteral("Player")).toStdString()));
    ASSERT_TRUE(player.writeAll("x"));
    // The chime as the previous system named it: volume first, colons between the folders.
    const QByteArray hfsPath = "Macintosh HD" + sound.absolutePath().toUtf8().replace('/', ':');

    const QByteArray section = Body()
                                   .text("app_iTunes", player.absolutePath().toUtf8())
                                   .integer("prefPanel", 2)
                                   .text("httpURL", "http://example.org/t.html")
                                   .flag("checkvrs", true)
                                   .date("checkvrsdate", 1.2e9)
                                   .flag("suDetected", true)
                                   .flag("updEvtLog", true)
                                   .flag("sendEvtLog", true)
                                   .integer("sendEvtLogRate", 3600)
                                   .text("sendEvtLogMail", "me@example.org")
                                   .integer("tickerTm1", 30)
                                   .integer("tickerTm2", 600)
                                   .text("tickerSounds", hfsPath)
                                   .flag("quitsilently", true)
                                   .flag("quitOnIdle", true)
                                   .flag("adminMode", true)
                                   .text("adminPassword", "secret")
                                   .flag("disableForceQuit", true)
                                   .flag("requiresStartupPassword", true)
                                   .flag("requiresBlankScreenPassword", true)
                                   .flag("logPasswordInsertFailed", true)
                                   .bytes();
    // Section 2.0 says prefPanel 9 and section 3.0.0 says 2. The expected 2 at 406 shows that only
    // section 3.0.0 is read.
    writeOld("Tarvex Timer.prf",
             PreviousPrefsFile::file({{"2.0", Body().integer("prefPanel", 9).bytes()}, {"3.0.0", section}}));
    // An action is kept only while it is valid: this one plays a sound that exists.
    writeOld("startup.xml",
             QByteArray(kStartupAction).replace("/usr/share/sounds/bell.oga", sound.absolutePath().toUtf8()));

    const auto prefs = NewObject<AppPreferences>();

    EXPECT_EQ(import->lastOutcome(), TarvexPrefsImport::Outcome::Imported)
        << import->lastMessage().toStdString();
    ASSERT_TRUE(prefs->iTunesApp());
    EXPECT_EQ(prefs->iTunesApp()->absolutePath(), player.absolutePath());
    EXPECT_EQ(prefs->lastPrefPanelSelected(), 2);
    EXPECT_EQ(prefs->httpUrl(), QStringLiteral("http://example.org/t.html"));
    EXPECT_TRUE(prefs->checkVersion());
    ASSERT_TRUE(prefs->checkVersionDate());
    EXPECT_EQ(prefs->checkVersionDate()->totalSeconds(), 1.2e9);
    EXPECT_TRUE(prefs->sparkleUserDetected());
    EXPECT_TRUE(prefs->eventLogUpdate());
    EXPECT_TRUE(prefs->eventLogSend());
    // The rate keeps the Int32 kind it had in the file, while the accessor returns it as a double.
    EXPECT_EQ(prefs->value(QStringLiteral("sendEvtLogRate")).kind(), VariantKind::Int32);
    EXPECT_EQ(prefs->eventLogSendRate(), 3600.0);
    EXPECT_EQ(prefs->eventLogSendToMailAddress(), QStringLiteral("me@example.org"));
    EXPECT_EQ(prefs->tickerTimeForStopWatchAndCountDown(), 30);
    EXPECT_EQ(prefs->tickerTimeForAlarm(), 600);
    ASSERT_TRUE(prefs->tickerSoundFile());
    EXPECT_EQ(prefs->tickerSoundFile()->absolutePath(), sound.absolutePath());
    EXPECT_TRUE(prefs->quitSilently());
    EXPECT_TRUE(prefs->quitOnIdle());
    EXPECT_TRUE(prefs->adminMode());
    EXPECT_TRUE(prefs->forceQuitDisabled());
    EXPECT_TRUE(prefs->startupPasswordRequired());
    EXPECT_TRUE(prefs->blankScreenPasswordRequired());
    EXPECT_TRUE(prefs->logPasswordInsertFailed());
    // The previous password stays behind: the key holds the empty text.
    EXPECT_EQ(prefs->value(QStringLiteral("adminPassword")).toString(), QString());
    EXPECT_EQ(prefs->adminPassword(), QString());

    const ActionPtr onOpen = prefs->actionOnOpen();
    ASSERT_TRUE(onOpen);
    EXPECT_EQ(onOpen->Name(), QStringLiteral("PlaySystemSound"));
    EXPECT_EQ(onOpen->Parameter(QStringLiteral("URL")).toString(), sound.absolutePath());
    ASSERT_TRUE(prefs->actionOnExit());
    // No exit action file was written, so the exit action is the one that does nothing rather than
    // none at all.
    EXPECT_EQ(prefs->actionOnExit()->Name(), QStringLiteral("ActionNone"));
    EXPECT_EQ(prefs->value(QStringLiteral("PreferenceVersion")).toString(), QStringLiteral("640"));
    // Not imported.
    EXPECT_TRUE(prefs->value(QStringLiteral("lastsyssound")).isNil());

    // A complete import deletes the whole old folder, including startup.xml.
    EXPECT_FALSE(std::filesystem::exists(oldFolder()));
    // The next time the defaults apply there is nothing left to import.
    std::filesystem::remove(UserFolder::preferences()->path() / "org.tarvex.Timer.plist");
    const auto again = NewObject<AppPreferences>();
    // With the old folder gone the second import finds nothing, and the built-in default of 10
    // applies instead of the imported 30.
    EXPECT_EQ(import->lastOutcome(), TarvexPrefsImport::Outcome::NoPreviousFile);
    EXPECT_EQ(again->tickerTimeForStopWatchAndCountDown(), 10);
}

TEST_F(TarvexPrefsImportTest, KeysTheSectionLacksAreImportedAsZeros) {
    writeOld("Tarvex Timer.prf",
             PreviousPrefsFile::file({{"3.0.0", Body().integer("unrelated", 1).bytes()}}));

    const auto prefs = NewObject<AppPreferences>();

    EXPECT_EQ(import->lastOutcome(), TarvexPrefsImport::Outcome::Imported);
    EXPECT_EQ(prefs->value(QStringLiteral("prefPanel")).toInt32(), 0);
    EXPECT_EQ(prefs->value(QStringLiteral("httpURL")).toString(), QString());
    EXPECT_FALSE(prefs->checkVersion());
    // A missing date still comes in as a zero of kind Double, not as nil.
    EXPECT_EQ(prefs->value(QStringLiteral("checkvrsdate")).kind(), VariantKind::Double);
    // Zero is no interval or rate the preferences can set: the imported zeros are replaced by the
    // defaults as the store is read.
    EXPECT_EQ(prefs->value(QStringLiteral("tickerTm1")).toInt32(), 10);
    EXPECT_EQ(prefs->value(QStringLiteral("tickerTm2")).toInt32(), 900);
    EXPECT_EQ(prefs->tickerTimeForStopWatchAndCountDown(), 10);
    EXPECT_EQ(prefs->tickerTimeForAlarm(), 900);
    EXPECT_EQ(prefs->value(QStringLiteral("sendEvtLogRate")).toInt32(), 3600);
    EXPECT_FALSE(prefs->adminMode());
    // Missing file keys stay nil instead of holding an empty path.
    EXPECT_TRUE(prefs->value(QStringLiteral("app_iTunes")).isNil());
    EXPECT_TRUE(prefs->value(QStringLiteral("tickerSounds")).isNil());
    // No startup.xml was written, so a complete import still gives the do-nothing action. After a
    // failed import (507) there is no action at all.
    EXPECT_EQ(prefs->actionOnOpen()->Name(), QStringLiteral("ActionNone"));
    EXPECT_FALSE(std::filesystem::exists(oldFolder()));
}

// Only a complete import changes anything: otherwise the built-in defaults apply, the previous
// folder stays for a later try, and the reason is given.
TEST_F(TarvexPrefsImportTest, APreviousFileThatDoesNotReadWholeImportsNothingAndStays) {
    QByteArray truncated = PreviousPrefsFile::file(
        {{"3.0.0", Body().integer("tickerTm1", 30).text("httpURL", "http://x").bytes()}});
    // The tickerTm1 item takes 1+9 key bytes, 1 type byte and 4 value bytes, which is 15. The
    // httpURL key and type add 9, so the 16-bit count sits at 24–25, high byte first, and becomes
    // 0x7F08 = 32520 instead of 8.
    truncated[24] = '\x7f'; // the text's count now runs past the section
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text count past the section", truncated},
        {"no section 3.0.0", PreviousPrefsFile::file({{"2.0", Body().integer("tickerTm1", 30).bytes()}})},
        {"too short to be this format", QByteArray::fromHex("0000000003")},
        {"unknown item type",
         PreviousPrefsFile::file({{"3.0.0", Body().raw("tickerTm1", 3, "\0\0\0\0").bytes()}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts over, so a folder or plist from the previous case cannot affect this
        // one.
        removeAll();
        writeOld("Tarvex Timer.prf", c.bytes);
        // Written along with the bad file to show that a failed import also leaves the action file
        // in place.
        writeOld("startup.xml", kStartupAction);

        const auto prefs = NewObject<AppPreferences>();

        EXPECT_EQ(import->lastOutcome(), TarvexPrefsImport::Outcome::Failed);
        EXPECT_FALSE(import->lastMessage().isEmpty());
        EXPECT_TRUE(oldFileExists());
        EXPECT_TRUE(std::filesystem::exists(oldFolder() / "startup.xml"));
        EXPECT_EQ(prefs->tickerTimeForStopWatchAndCountDown(), 10);
        // Built-in defaults differ from imported zeros: checking the version and admin mode are on
        // here, though a section lacking those keys turns them off.
        EXPECT_TRUE(prefs->checkVersion());
        EXPECT_TRUE(prefs->adminMode());
        EXPECT_FALSE(prefs->actionOnOpen());
    }
}

TEST_F(TarvexPrefsImportTest, AFolderInPlaceOfThePreviousFileIsUnreadable) {
    // A folder under the file's name cannot be read as the file, so the import fails and the
    // folder is kept.
    std::filesystem::create_directories(oldFolder() / "Tarvex Timer.prf");
    const auto prefs = NewObject<AppPreferences>();
    EXPECT_EQ(import->lastOutcome(), TarvexPrefsImport::Outcome::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(oldFolder() / "Tarvex Timer.prf"));
    EXPECT_EQ(prefs->tickerTimeForAlarm(), 900);
}

TEST_F(TarvexPrefsImportTest, WithoutAPreviousFileTheFoldersAreMadeAndNothingIsImported) {
    const auto prefs = NewObject<AppPreferences>();
    EXPECT_EQ(import->lastOutcome(), TarvexPrefsImport::Outcome::NoPreviousFile);
    // Even with nothing to import, the Tarvex/Timer folder is created and left empty.
    EXPECT_TRUE(std::filesystem::is_directory(oldFolder()));
    EXPECT_TRUE(std::filesystem::is_empty(oldFolder()));
    EXPECT_EQ(prefs->tickerTimeForStopWatchAndCountDown(), 10);
}

TEST_F(TarvexPrefsImportTest, ActionFilesOfAnotherFormGiveTheActionThatDoesNothing) {
    struct Case {
        const char* name;
        const char* xml;
    };
    const Case cases[] = {
        {"another root element", R"(<root><ACTION NAME="PlaySystemSound"><URL>x</URL></ACTION></root>)"},
        {"rootAction starting with another element",
         R"(<rootAction><OTHER/><ACTION NAME="PlaySystemSound"/></rootAction>)"},
        {"unknown kind", R"(<rootAction><ACTION NAME="NoSuchKind"><URL>x</URL></ACTION></rootAction>)"},
        {"rootAction without children", R"(<rootAction/>)"},
        {"not well-formed", R"(<rootAction><ACTION NAME="PlaySystemSound">)"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FolderItemPtr file = FolderItem::fromPath(temp.filePath(QStringLiteral("action.xml")));
        ASSERT_TRUE(file->writeAll(c.xml));
        QStringList problems;
        // Each malformed form yields the do-nothing action with exactly one problem reported,
        // instead of a null action.
        const ActionPtr action = TarvexPrefsImport::_createActionForData(file, &problems);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->Name(), QStringLiteral("ActionNone"));
        EXPECT_EQ(problems.size(), 1);
    }
    // A missing file and a null file also give the do-nothing action, and the problems list is
    // optional.
    const ActionPtr missing = TarvexPrefsImport::_createActionForData(
        FolderItem::fromPath(temp.filePath(QStringLiteral("none.xml"))));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Name(), QStringLiteral("ActionNone"));
    EXPECT_EQ(TarvexPrefsImport::_createActionForData(nullptr)->Name(), QStringLiteral("ActionNone"));
}

TEST_F(TarvexPrefsImportTest, AnActionFileGivesItsKindWithItsParameters) {
    FolderItemPtr file = FolderItem::fromPath(temp.filePath(QStringLiteral("startup.xml")));
    ASSERT_TRUE(file->writeAll(kStartupAction));
    const ActionPtr action = TarvexPrefsImport::_createActionForData(file);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Name(), QStringLiteral("PlaySystemSound"));
    EXPECT_EQ(action->Parameter(QStringLiteral("URL")).toString(),
              QStringLiteral("/usr/share/sounds/bell.oga"));
    // The BEEP element holding True becomes the flag to play an alert before the action runs.
    EXPECT_TRUE(action->playAlertBeforeExec());
}

TEST_F(TarvexPrefsImportTest, DatesBeyondTheCalendarUnderIntegerKeysImportAsZeros) {
    // Dates of ±1e300 seconds are written under keys that hold integers and under the date key.
    writeOld("Tarvex Timer.prf", PreviousPrefsFile::file({{"3.0.0", Body()
                                                                        .date("prefPanel", 1e300)
                                                                        .date("sendEvtLogRate", -1e300)
                                                                        .date("checkvrsdate", 1e300)
                                                                        .bytes()}}));

    const auto prefs = NewObject<AppPreferences>();

    EXPECT_EQ(import->lastOutcome(), TarvexPrefsImport::Outcome::Imported);
    // Values beyond the calendar under integer keys come in as 0.
    EXPECT_EQ(prefs->value(QStringLiteral("prefPanel")).toInt32(), 0);
    // Imported as zero, which is no rate the preferences offer: the first one as the store is read.
    EXPECT_EQ(prefs->value(QStringLiteral("sendEvtLogRate")).toInt32(), 3600);
    // Passes whether the out-of-range date is dropped or limited, as long as it is not kept as a
    // value beyond 1e12 seconds.
    EXPECT_FALSE(prefs->checkVersionDate().has_value() && prefs->checkVersionDate()->totalSeconds() > 1e12);
}

} // namespace

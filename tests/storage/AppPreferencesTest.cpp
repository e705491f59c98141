#include "storage/AppPreferences.h"

#include "platform/ApplicationId.h"
#include "platform/UserFolder.h"
#include "platform/VariantArray.h"
#include "storage/PreferencesImport.h"
#include "support/FileSizeLimit.h"
#include "support/SystemLogCapture.h"
#include "timers/ActionFactory.h"
#include "timers/ActionNone.h"

#include "StorageFixture.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace {

// The expected default for the httpURL key, checked both through value() and through httpUrl().
const QString kTestPage = QStringLiteral("http://www.tarvex.org/timer/test.html");

// One expected entry. The Variant's kind matters as much as its value, because expectDefaultValues
// compares both.
struct KeyValue {
    const char* key;
    Variant value;
};

// The built-in defaults, in the order the store sets them, and the version stamp after them.
std::vector<KeyValue> builtInDefaults() {
    // The kinds are deliberate: sendEvtLogRate is an Int32 here although eventLogSendRate reads a
    // double, and checkvrsdate is the 0.0 double, which checkVersionDate reads as no date.
    return {
        {"prefPanel", std::int32_t(0)},
        {"httpURL", kTestPage},
        {"checkvrs", true},
        {"checkvrsdate", 0.0},
        {"suDetected", false},
        {"updEvtLog", true},
        {"sendEvtLog", false},
        {"sendEvtLogRate", std::int32_t(86400)},
        {"sendEvtLogMail", QString()},
        {"tickerTm1", std::int32_t(10)},
        {"tickerTm2", std::int32_t(900)},
        {"tickerSounds", QString()},
        {"quitsilently", false},
        {"quitOnIdle", false},
        {"adminMode", true},
        {"adminPassword", QString()},
        {"disableForceQuit", false},
        {"requiresStartupPassword", false},
        {"requiresBlankScreenPassword", false},
        {"logPasswordInsertFailed", false},
        {"PreferenceVersion", QStringLiteral("640")},
    };
}

// An import of the test's choosing, counting its calls.
class FakeImport : public PreviousPreferencesImport {
public:
    // The body decides what the import writes into the store and whether it reports success. A
    // true return makes the store skip its built-in defaults, and a false one lets them apply over
    // whatever the body wrote.
    explicit FakeImport(std::function<bool(AppPreferences&)> body) : mBody(std::move(body)) {}
    bool importInto(AppPreferences& preferences) override {
        // The count goes up before the body runs, so tests can assert how often the store asked
        // for an import even when the body reports failure.
        ++calls;
        return mBody(preferences);
    }
    int calls = 0;

private:
    std::function<bool(AppPreferences&)> mBody;
};

// Stands in for the sound-file kind, which the action-kinds library registers in the application.
class SoundKind : public Action {
public:
    using Action::Constructor;

protected:
    // The name must match the kind registered in SetUp and the NAME the store writes, so that
    // stored actions of this kind can be rebuilt.
    QString actionName() const override { return QStringLiteral("PlaySound"); }
};

// An action that can never run.
class UnusableAction : public SoundKind {
public:
    // A false result makes the store replace this action with an ActionNone when it is set, as the
    // action-settings test expects.
    bool IsValid() override { return false; }
};

class AppPreferencesTest : public StorageFixture {
protected:
    // Removing any leftover file makes each test begin as a first launch. The kind is registered
    // so that stored PlaySound actions can be rebuilt.
    void SetUp() override {
        StorageFixture::SetUp();
        removePrefFile();
        ActionFactory::registerKind<SoundKind>(QStringLiteral("PlaySound"));
    }
    void TearDown() override {
        // Resets the import as well, so that a fake installed by one test never runs in a later
        // one.
        ActionFactory::unregisterKind(QStringLiteral("PlaySound"));
        PreviousPreferencesImport::setCurrent(nullptr);
        removePrefFile();
        StorageFixture::TearDown();
    }

    // The application id plus ".plist" in the user preferences folder: the file the store reads at
    // construction and replaces on write().
    static FolderItemPtr prefFile() {
        return UserFolder::preferences()->child(ApplicationId() + QStringLiteral(".plist"));
    }
    static void removePrefFile() {
        // An ASSERT inside a void helper returns only from the helper, so a failed remove reports
        // but does not stop the calling test.
        if (const FolderItemPtr file = prefFile(); file->exists()) {
            ASSERT_TRUE(file->remove());
        }
    }
    static void writePrefFile(const QByteArray& text) {
        // The preferences folder may not exist yet in a fresh user folder, so it is created before
        // the write.
        UserFolder::preferences()->createAsFolder();
        ASSERT_TRUE(prefFile()->writeAll(text));
    }
    // Wraps the given entries in an XML plist header and a root dict. The body must already be a
    // sequence of well-formed key and value elements.
    static QByteArray plistText(const QByteArray& dictBody) {
        return QByteArrayLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>") +
               dictBody + QByteArrayLiteral("</dict></plist>\n");
    }
    // Keeps the order keys() returns, which the tests treat as the order in which the store set
    // its keys.
    static QStringList keysOf(const AppPreferences& preferences) {
        QStringList keys;
        const VariantArrayPtr stored = preferences.keys();
        for (const Variant& key : stored->items())
            keys << key.toString();
        return keys;
    }
    // The same for a dictionary read from disk. Callers sort the result when order is not what is
    // under test.
    static QStringList keysOf(const Dictionary& dictionary) {
        QStringList keys;
        for (const Variant& key : dictionary.keys())
            keys << key.toString();
        return keys;
    }
    // Checks the kind separately, so a value of the wrong kind fails even where Variant equality
    // alone might accept it.
    static void expectDefaultValues(const AppPreferences& preferences) {
        for (const auto& [key, expected] : builtInDefaults()) {
            const Variant actual = preferences.value(QString::fromLatin1(key));
            EXPECT_EQ(actual.kind(), expected.kind()) << key;
            EXPECT_TRUE(actual == expected) << key << ": " << actual.toString().toStdString();
        }
    }
    // The default values and no other key, in the order the store sets them.
    static void expectBuiltInDefaults(const AppPreferences& preferences) {
        expectDefaultValues(preferences);
        QStringList expectedKeys;
        for (const auto& [key, expected] : builtInDefaults())
            expectedKeys << QString::fromLatin1(key);
        // Comparing whole lists also catches extra keys and any change of order.
        EXPECT_EQ(keysOf(preferences), expectedKeys);
    }
};

TEST_F(AppPreferencesTest, FirstLaunchHoldsTheBuiltInDefaultsAndWritesNothing) {
    const auto preferences = NewObject<AppPreferences>();

    // A missing file is not an error: the store is valid, reports error 0, and holds the defaults
    // only in memory.
    EXPECT_TRUE(preferences->isValid());
    EXPECT_EQ(preferences->error(), 0);
    EXPECT_TRUE(preferences->isFirstLaunch());
    EXPECT_EQ(preferences->bundleIdentifier(), ApplicationId());
    EXPECT_EQ(preferences->version(), QStringLiteral("640"));
    expectBuiltInDefaults(*preferences);
    EXPECT_FALSE(prefFile()->exists());

    // Typed reads of the defaults, and of the settings without one.
    EXPECT_EQ(preferences->httpUrl(), kTestPage);
    EXPECT_DOUBLE_EQ(preferences->eventLogSendRate(), 86400.0);
    EXPECT_TRUE(preferences->checkVersion());
    EXPECT_TRUE(preferences->adminMode());
    EXPECT_EQ(preferences->tickerTimeForAlarm(), 900);
    // Settings with no built-in default, and the 0.0 date, read as none or as empty text rather
    // than failing.
    EXPECT_FALSE(preferences->checkVersionDate().has_value());
    EXPECT_EQ(preferences->tickerSoundFile(), nullptr);
    EXPECT_EQ(preferences->iTunesApp(), nullptr);
    EXPECT_EQ(preferences->actionOnOpen(), nullptr);
    EXPECT_EQ(preferences->actionOnExit(), nullptr);
    EXPECT_EQ(preferences->lastUsedSystemSound(), QString());
    EXPECT_EQ(preferences->lastUsedSpeakMessage(), QString());
    EXPECT_EQ(preferences->adminPassword(), QString());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(AppPreferencesTest, EverySettingSurvivesWriteAndReadBack) {
    // The space in the name sends a character that needs care in a file URL through the whole
    // round trip.
    const FolderItemPtr chime = temporaryFile(QStringLiteral("chime file.aiff"));
    ASSERT_TRUE(chime->writeAll("sound"));
    const FolderItemPtr player = temporaryFile(QStringLiteral("Player.app"));
    ASSERT_TRUE(player->createAsFolder());
    // Non-ASCII letters and a character outside the Basic Multilingual Plane check that the speak
    // message survives its encoding.
    const QString speech = QStringLiteral("Zeit ist um – été 🕑");

    {
        // The inner scope ends this store before a new one reads the file, so the read-back sees
        // only what actually reached disk.
        const auto preferences = NewObject<AppPreferences>();
        preferences->lastPrefPanelSelected(2);
        preferences->httpUrl(QStringLiteral("http://example.org/page"));
        preferences->eventLogSendToMailAddress(QStringLiteral("log@example.org"));
        preferences->tickerSoundFile(chime);
        preferences->tickerTimeForStopWatchAndCountDown(30);
        preferences->tickerTimeForAlarm(45);
        preferences->checkVersion(false);
        preferences->sparkleUserDetected(true);
        // A fractional number of seconds shows that the date is kept as a double rather than
        // truncated.
        preferences->checkVersionDate(Date(1700000000.25));
        preferences->eventLogUpdate(false);
        preferences->eventLogSend(true);
        preferences->eventLogSendRate(21600.0);
        preferences->adminPassword(QStringLiteral("pässword"));
        preferences->adminMode(false);
        preferences->forceQuitDisabled(true);
        preferences->startupPasswordRequired(true);
        preferences->blankScreenPasswordRequired(true);
        preferences->logPasswordInsertFailed(true);
        preferences->iTunesApp(player);
        preferences->quitSilently(true);
        preferences->quitOnIdle(true);
        preferences->lastUsedSystemSound(QStringLiteral("Glass"));
        preferences->lastUsedSpeakMessage(speech);
        auto sound = NewObject<SoundKind>();
        sound->Parameter(QStringLiteral("URL"), QStringLiteral("/sounds/ping.aiff"));
        preferences->actionOnOpen(sound);
        preferences->actionOnExit(NewObject<ActionNone>());
        ASSERT_TRUE(preferences->write());
        EXPECT_EQ(preferences->error(), 0);
    }

    // The file holds exactly the settings' keys, in their stored forms.
    const DictionaryPtr file = readPlist(prefFile());
    ASSERT_NE(file, nullptr);
    QStringList expectedKeys;
    for (const auto& [key, value] : builtInDefaults())
        expectedKeys << QString::fromLatin1(key);
    // Settings with no built-in default appear only once they are set, so they are added to the
    // default keys.
    expectedKeys << QStringList{"app_iTunes", "lastsyssound", "lastspeakmsg", "startupAction", "exitAction"};
    QStringList fileKeys = keysOf(*file);
    // Both sides are sorted because the order within the file is not under test here.
    fileKeys.sort();
    expectedKeys.sort();
    EXPECT_EQ(fileKeys, expectedKeys);
    EXPECT_EQ(file->value("PreferenceVersion").kind(), VariantKind::String);
    // The rate was set through eventLogSendRate, so it is a Double on disk even though its default
    // is an Int32.
    EXPECT_EQ(file->value("sendEvtLogRate").kind(), VariantKind::Double);
    EXPECT_EQ(file->value("checkvrsdate").kind(), VariantKind::Double);
    EXPECT_EQ(file->value("tickerSounds").toString(), chime->urlPath());
    EXPECT_TRUE(file->value("tickerSounds").toString().startsWith(QStringLiteral("file://")));
    EXPECT_EQ(file->value("startupAction").toDictionary()->value("NAME").toString(),
              QStringLiteral("PlaySound"));
    EXPECT_NE(file->value("lastspeakmsg").toString(), speech); // encoded, not plain

    // A fresh store reads the file just written. Because the version matches, it takes the
    // contents as they stand.
    const auto preferences = NewObject<AppPreferences>();
    EXPECT_FALSE(preferences->isFirstLaunch());
    EXPECT_EQ(preferences->lastPrefPanelSelected(), 2);
    EXPECT_EQ(preferences->httpUrl(), QStringLiteral("http://example.org/page"));
    EXPECT_EQ(preferences->eventLogSendToMailAddress(), QStringLiteral("log@example.org"));
    ASSERT_NE(preferences->tickerSoundFile(), nullptr);
    EXPECT_EQ(preferences->tickerSoundFile()->absolutePath(), chime->absolutePath());
    EXPECT_EQ(preferences->tickerTimeForStopWatchAndCountDown(), 30);
    EXPECT_EQ(preferences->tickerTimeForAlarm(), 45);
    EXPECT_FALSE(preferences->checkVersion());
    EXPECT_TRUE(preferences->sparkleUserDetected());
    ASSERT_TRUE(preferences->checkVersionDate().has_value());
    EXPECT_EQ(preferences->checkVersionDate()->totalSeconds(), 1700000000.25);
    EXPECT_FALSE(preferences->eventLogUpdate());
    EXPECT_TRUE(preferences->eventLogSend());
    EXPECT_EQ(preferences->eventLogSendRate(), 21600.0);
    EXPECT_EQ(preferences->adminPassword(), QStringLiteral("pässword"));
    EXPECT_FALSE(preferences->adminMode());
    EXPECT_TRUE(preferences->forceQuitDisabled());
    EXPECT_TRUE(preferences->startupPasswordRequired());
    EXPECT_TRUE(preferences->blankScreenPasswordRequired());
    EXPECT_TRUE(preferences->logPasswordInsertFailed());
    ASSERT_NE(preferences->iTunesApp(), nullptr);
    EXPECT_EQ(preferences->iTunesApp()->absolutePath(), player->absolutePath());
    EXPECT_TRUE(preferences->quitSilently());
    EXPECT_TRUE(preferences->quitOnIdle());
    EXPECT_EQ(preferences->lastUsedSystemSound(), QStringLiteral("Glass"));
    EXPECT_EQ(preferences->lastUsedSpeakMessage(), speech);
    const ActionPtr onOpen = preferences->actionOnOpen();
    ASSERT_NE(std::dynamic_pointer_cast<SoundKind>(onOpen), nullptr);
    EXPECT_EQ(onOpen->Parameter(QStringLiteral("URL")).toString(), QStringLiteral("/sounds/ping.aiff"));
    EXPECT_NE(std::dynamic_pointer_cast<ActionNone>(preferences->actionOnExit()), nullptr);

    // Writing what was read gives the same file again.
    const QByteArray first = contents(prefFile());
    ASSERT_TRUE(preferences->write());
    // Byte equality shows that reading and rewriting are stable: no value changes form or order on
    // a second pass.
    EXPECT_EQ(contents(prefFile()), first);
}

// kept says whether the file's contents are used as they stand or replaced by the built-in
// defaults.
struct VersionCase {
    const char* name;
    QByteArray versionEntry;
    bool kept;
};

// Lets gtest print the case name rather than the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

class AppPreferencesVersionTest : public AppPreferencesTest,
                                  public ::testing::WithParamInterface<VersionCase> {};

// The file also carries a key the store does not know, so a kept file shows that foreign keys
// survive both loading and writing.
TEST_P(AppPreferencesVersionTest, OnlyTheCurrentVersionIsKept) {
    const VersionCase& c = GetParam();
    writePrefFile(plistText(c.versionEntry + "<key>prefPanel</key><integer>2</integer>"
                                             "<key>someoneElses</key><string>kept</string>"));
    const auto preferences = NewObject<AppPreferences>();

    EXPECT_FALSE(preferences->isFirstLaunch());
    EXPECT_TRUE(dialogs().messages.empty());
    if (c.kept) {
        // Taken as it is: no default is merged in, so a missing key reads as its type's empty value.
        EXPECT_EQ(preferences->lastPrefPanelSelected(), 2);
        // The built-in default for checkvrs is true, so reading false here proves that no default
        // was merged in.
        EXPECT_FALSE(preferences->checkVersion());
        EXPECT_EQ(preferences->value(QStringLiteral("checkvrs")).kind(), VariantKind::Nil);
        EXPECT_EQ(preferences->value(QStringLiteral("someoneElses")).toString(), QStringLiteral("kept"));
        ASSERT_TRUE(preferences->write());
        EXPECT_EQ(readPlist(prefFile())->value("someoneElses").toString(), QStringLiteral("kept"));
    } else {
        expectBuiltInDefaults(*preferences);
    }
}

// Only a text match with the current version keeps the file. An older number, a trailing space or
// a missing entry all fall back to the defaults.
INSTANTIATE_TEST_SUITE_P(
    Versions, AppPreferencesVersionTest,
    ::testing::Values(VersionCase{"Current", "<key>PreferenceVersion</key><string>640</string>", true},
                      // Compared as text, so the number 640 is the same version.
                      VersionCase{"CurrentAsInteger", "<key>PreferenceVersion</key><integer>640</integer>",
                                  true},
                      VersionCase{"Older", "<key>PreferenceVersion</key><string>630</string>", false},
                      VersionCase{"Padded", "<key>PreferenceVersion</key><string>640 </string>", false},
                      VersionCase{"Missing", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// showsXmlError marks the texts the parser rejects as XML. Only those raise a dialog, while
// well-formed files of the wrong shape are dropped silently.
struct DamagedCase {
    const char* name;
    QByteArray text;
    bool showsXmlError;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class AppPreferencesDamagedFileTest : public AppPreferencesTest,
                                      public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(AppPreferencesDamagedFileTest, UnusableFileFallsBackToTheDefaultsAndIsReplacedOnlyByWrite) {
    const DamagedCase& c = GetParam();
    writePrefFile(c.text);
    const auto preferences = NewObject<AppPreferences>();

    // Whatever the damage, the store ends up with exactly the built-in defaults, and it does not
    // count as a first launch because a file existed.
    expectBuiltInDefaults(*preferences);
    EXPECT_FALSE(preferences->isFirstLaunch());
    // The read failure goes to a dialog, not to error(), which stays 0 and so reflects only
    // writes.
    EXPECT_EQ(preferences->error(), 0);
    if (c.showsXmlError) {
        ASSERT_EQ(dialogs().messages.size(), 1u);
        // The message text is fixed. The explanation is only checked for being non-empty.
        EXPECT_EQ(dialogs().messages.front().message, QStringLiteral("An error of type 2 has occurred"));
        EXPECT_FALSE(dialogs().messages.front().explanation.isEmpty());
    } else {
        EXPECT_TRUE(dialogs().messages.empty());
    }
    // Reading never touches the file: the damaged one stays until the next write replaces it.
    EXPECT_EQ(contents(prefFile()), c.text);
    // A write after a damaged read produces a current-version file built from the defaults.
    ASSERT_TRUE(preferences->write());
    EXPECT_EQ(readPlist(prefFile())->value("PreferenceVersion").toString(), QStringLiteral("640"));
}

// Truncated and empty texts fail as XML. An array root, two root values and a dict without a plist
// element all parse but are rejected quietly.
INSTANTIATE_TEST_SUITE_P(
    Files, AppPreferencesDamagedFileTest,
    ::testing::Values(
        DamagedCase{"Truncated",
                    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>prefPanel</key><integer>2</int",
                    true},
        DamagedCase{"Empty", "", true},
        DamagedCase{"ArrayRoot", "<plist version=\"1.0\"><array><string>a</string></array></plist>", false},
        DamagedCase{"TwoRootValues",
                    "<plist version=\"1.0\"><dict><key>PreferenceVersion</key><string>640</string></dict>"
                    "<dict/></plist>",
                    false},
        DamagedCase{"NoPlistElement",
                    "<dict><key>PreferenceVersion</key><string>640</string><key>prefPanel</key>"
                    "<integer>2</integer></dict>",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppPreferencesTest, FailedWriteKeepsThePreviousFileAndTheValuesInMemory) {
    auto preferences = NewObject<AppPreferences>();
    preferences->eventLogSendToMailAddress(QStringLiteral("first@example.org"));
    ASSERT_TRUE(preferences->write());
    const QByteArray saved = contents(prefFile());

    preferences->eventLogSendToMailAddress(QString(5000, QLatin1Char('x')));
    {
        // The limit applies only within this scope. A 5000-character address pushes the file past
        // 512 bytes, so the write is expected to fail.
        const FileSizeLimit limit(512);
        EXPECT_FALSE(preferences->write());
    }
    // After the failed write, error() holds this code. The test checks only the value itself.
    EXPECT_EQ(preferences->error(), -666);
    // The earlier file is untouched, so a failed write leaves no partial file in place of the
    // previous one.
    EXPECT_EQ(contents(prefFile()), saved);
    // The in-memory value stays as set, ready for a later successful write.
    EXPECT_EQ(preferences->eventLogSendToMailAddress(), QString(5000, QLatin1Char('x')));

    // The next write that succeeds clears the error.
    ASSERT_TRUE(preferences->write());
    EXPECT_EQ(preferences->error(), 0);
    // A fresh store reading the file confirms that the long address reached disk this time.
    EXPECT_EQ(NewObject<AppPreferences>()->eventLogSendToMailAddress(), QString(5000, QLatin1Char('x')));
}

TEST_F(AppPreferencesTest, RateIsAnIntegerFromTheDefaultsAndARealOnceSet) {
    auto preferences = NewObject<AppPreferences>();
    ASSERT_TRUE(preferences->write());
    // Left untouched, the rate keeps the Int32 kind of its built-in default when written.
    EXPECT_EQ(readPlist(prefFile())->value("sendEvtLogRate").kind(), VariantKind::Int32);

    preferences->eventLogSendRate(3600.0);
    ASSERT_TRUE(preferences->write());
    // Once set through the setter, the rate is written as a Double, and a new store reads back the
    // same number.
    EXPECT_EQ(readPlist(prefFile())->value("sendEvtLogRate").kind(), VariantKind::Double);
    EXPECT_EQ(NewObject<AppPreferences>()->eventLogSendRate(), 3600.0);
}

TEST_F(AppPreferencesTest, FileSettingsKeepOnlyExistingItems) {
    auto preferences = NewObject<AppPreferences>();
    const FolderItemPtr sound = temporaryFile(QStringLiteral("tick.aiff"));
    ASSERT_TRUE(sound->writeAll("x"));

    // Setting a file that does not exist stores empty text rather than the path, so the getter
    // reads none.
    preferences->tickerSoundFile(temporaryFile(QStringLiteral("missing.aiff")));
    EXPECT_EQ(preferences->value(QStringLiteral("tickerSounds")).toString(), QString());
    EXPECT_EQ(preferences->tickerSoundFile(), nullptr);

    preferences->tickerSoundFile(sound);
    ASSERT_NE(preferences->tickerSoundFile(), nullptr);
    // Setting null also clears the stored text.
    preferences->tickerSoundFile(nullptr);
    EXPECT_EQ(preferences->value(QStringLiteral("tickerSounds")).toString(), QString());

    // A remembered item deleted later reads as none, but its path stays until the next set.
    preferences->iTunesApp(sound);
    ASSERT_TRUE(sound->remove());
    EXPECT_EQ(preferences->iTunesApp(), nullptr);
    // The stored URL path still names the deleted file. Only the getter checks that the item
    // exists.
    EXPECT_EQ(preferences->value(QStringLiteral("app_iTunes")).toString(), sound->urlPath());

    // Texts that are no local file URL read as none.
    for (const char* text : {"/plain/posix/path", "http://example.org/a", "not a url at all", "file://"}) {
        // Writing through value() bypasses the setter, which lets the test feed the getter texts
        // the setter would never produce.
        preferences->value(QStringLiteral("app_iTunes"), QString::fromLatin1(text));
        EXPECT_EQ(preferences->iTunesApp(), nullptr) << text;
    }
}

TEST_F(AppPreferencesTest, DateSettingKeepsSecondsAndIgnoresNone) {
    auto preferences = NewObject<AppPreferences>();
    preferences->checkVersionDate(Date(1234567890.5));
    // A nullopt set is ignored, so the earlier date stays in place.
    preferences->checkVersionDate(std::nullopt);
    ASSERT_TRUE(preferences->checkVersionDate().has_value());
    EXPECT_EQ(preferences->checkVersionDate()->totalSeconds(), 1234567890.5);
    EXPECT_EQ(preferences->value(QStringLiteral("checkvrsdate")).kind(), VariantKind::Double);

    // Zero seconds is the same value the built-in default holds, and it reads as no date.
    preferences->value(QStringLiteral("checkvrsdate"), 0.0);
    EXPECT_FALSE(preferences->checkVersionDate().has_value());
    // An integer from elsewhere reads as the same seconds.
    preferences->value(QStringLiteral("checkvrsdate"), std::int32_t(86400));
    EXPECT_EQ(preferences->checkVersionDate()->totalSeconds(), 86400.0);
}

TEST_F(AppPreferencesTest, Base64TextsAreStoredInLinesOf76) {
    auto preferences = NewObject<AppPreferences>();
    const QString hundred(100, QLatin1Char('a'));
    // 100 single-byte characters encode to ceil(100 / 3) * 4 = 136 Base64 characters, which split
    // into lines of 76 and 60.
    preferences->lastUsedSpeakMessage(hundred);

    const QString stored = preferences->value(QStringLiteral("lastspeakmsg")).toString();
    // SkipEmptyParts drops the empty piece that a trailing newline would leave.
    const QStringList lines = stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[1].size(), 60);
    EXPECT_EQ(preferences->lastUsedSpeakMessage(), hundred);

    // Line breaks of another system's writer read back too.
    preferences->value(QStringLiteral("lastspeakmsg"), lines.join(QStringLiteral("\r\n")));
    EXPECT_EQ(preferences->lastUsedSpeakMessage(), hundred);

    // Clearing the password leaves its key holding empty text.
    preferences->adminPassword(QString());
    EXPECT_EQ(preferences->value(QStringLiteral("adminPassword")).toString(), QString());
}

TEST_F(AppPreferencesTest, ActionSettingsStoreParametersAndBuildANewActionEachTime) {
    auto preferences = NewObject<AppPreferences>();

    // Setting null stores an ActionNone description, so the getter returns a real ActionNone
    // rather than null.
    preferences->actionOnOpen(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ActionNone>(preferences->actionOnOpen()), nullptr);
    EXPECT_EQ(preferences->value(QStringLiteral("startupAction")).toDictionary()->value("NAME").toString(),
              QStringLiteral("ActionNone"));

    // An action whose IsValid returns false is replaced by ActionNone in the same way.
    preferences->actionOnExit(NewObject<UnusableAction>());
    EXPECT_NE(std::dynamic_pointer_cast<ActionNone>(preferences->actionOnExit()), nullptr);

    auto sound = NewObject<SoundKind>();
    sound->Parameter(QStringLiteral("URL"), QStringLiteral("Basso"));
    preferences->actionOnExit(sound);
    // Changing the action after the set does not reach the store.
    sound->Parameter(QStringLiteral("URL"), QStringLiteral("Changed"));

    // Each read builds a new object from the stored parameters. Two reads therefore return
    // distinct objects, and changing one affects neither the other nor the store.
    const ActionPtr first = preferences->actionOnExit();
    const ActionPtr second = preferences->actionOnExit();
    ASSERT_NE(std::dynamic_pointer_cast<SoundKind>(first), nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Parameter(QStringLiteral("URL")).toString(), QStringLiteral("Basso"));
    first->Parameter(QStringLiteral("URL"), QStringLiteral("Tink"));
    EXPECT_EQ(second->Parameter(QStringLiteral("URL")).toString(), QStringLiteral("Basso"));
    EXPECT_EQ(preferences->actionOnExit()->Parameter(QStringLiteral("URL")).toString(),
              QStringLiteral("Basso"));
}

TEST_F(AppPreferencesTest, StoredActionsThatCannotBeBuiltReadAsNone) {
    auto preferences = NewObject<AppPreferences>();
    auto unknownKind = std::make_shared<Dictionary>();
    unknownKind->setValue(QStringLiteral("NAME"), QStringLiteral("NoSuchAction"));
    auto noName = std::make_shared<Dictionary>();
    noName->setValue(QStringLiteral("URL"), QStringLiteral("x"));
    auto emptyName = std::make_shared<Dictionary>();
    emptyName->setValue(QStringLiteral("NAME"), QString());

    // An unregistered NAME, a missing NAME, an empty NAME, a bare string and a number all fail to
    // build and read as null. A null set, by contrast, stores ActionNone.
    for (const Variant& stored : {Variant(unknownKind), Variant(noName), Variant(emptyName),
                                  Variant(QStringLiteral("ActionNone")), Variant(std::int32_t(3))}) {
        preferences->value(QStringLiteral("startupAction"), stored);
        EXPECT_EQ(preferences->actionOnOpen(), nullptr) << stored.toString().toStdString();
    }
}

TEST_F(AppPreferencesTest, BundleDefaultsReplaceTheBuiltInOnesAndTheImport) {
    auto import = std::make_shared<FakeImport>([](AppPreferences&) { return true; });
    PreviousPreferencesImport::setCurrent(import);
    auto defaults = std::make_shared<Dictionary>();
    defaults->setValue(QStringLiteral("tickerTm1"), std::int32_t(5));
    // Giving the application a defaults file makes the store use that file in place of the
    // built-in defaults.
    app->defaults = temporaryFile(QStringLiteral("defaults.plist"));
    writePlist(defaults, app->defaults);

    const auto preferences = NewObject<AppPreferences>();
    // The import is never consulted while bundle defaults exist.
    EXPECT_EQ(import->calls, 0);
    // Only the bundle's key and the version stamp are present, with the stamp added last.
    EXPECT_EQ(keysOf(*preferences), (QStringList{"tickerTm1", "PreferenceVersion"}));
    EXPECT_EQ(preferences->tickerTimeForStopWatchAndCountDown(), 5);
    // checkvrs is absent from the bundle file, so it reads false rather than the built-in true.
    EXPECT_FALSE(preferences->checkVersion());
}

TEST_F(AppPreferencesTest, SuccessfulImportIsTheWholeStoreWithoutThePassword) {
    auto import = std::make_shared<FakeImport>([](AppPreferences& preferences) {
        // The import writes through the same value() and setter calls that any caller could use.
        preferences.value(QStringLiteral("tickerTm2"), std::int32_t(120));
        preferences.value(QStringLiteral("adminPassword"), QStringLiteral("c2VjcmV0"));
        preferences.actionOnOpen(nullptr);
        return true;
    });
    PreviousPreferencesImport::setCurrent(import);

    const auto preferences = NewObject<AppPreferences>();
    EXPECT_EQ(import->calls, 1);
    // The keys keep the order in which the import wrote them, with the version stamp appended
    // after them.
    EXPECT_EQ(keysOf(*preferences),
              (QStringList{"tickerTm2", "adminPassword", "startupAction", "PreferenceVersion"}));
    EXPECT_EQ(preferences->tickerTimeForAlarm(), 120);
    // The password the import wrote is emptied afterwards, so none carries over, although the key
    // remains.
    EXPECT_EQ(preferences->value(QStringLiteral("adminPassword")).toString(), QString());
    EXPECT_EQ(preferences->value(QStringLiteral("PreferenceVersion")).toString(), QStringLiteral("640"));
    // No built-in default is applied after an import.
    EXPECT_FALSE(preferences->checkVersion());
    // Like the defaults, an import lives only in memory until write() is called.
    EXPECT_FALSE(prefFile()->exists());
}

TEST_F(AppPreferencesTest, ImportRunsWheneverTheDefaultsApplyAndNotForACurrentFile) {
    auto import = std::make_shared<FakeImport>([](AppPreferences& preferences) {
        preferences.value(QStringLiteral("tickerTm1"), std::int32_t(77));
        // Returning false reports that nothing was imported, even though a value was written.
        return false;
    });
    PreviousPreferencesImport::setCurrent(import);

    // Nothing imported: the built-in defaults apply over what the import left.
    expectDefaultValues(*NewObject<AppPreferences>());
    EXPECT_EQ(import->calls, 1);

    // An out-of-date file also makes the defaults apply, and with them the import runs again.
    writePrefFile(plistText("<key>PreferenceVersion</key><string>500</string>"));
    expectDefaultValues(*NewObject<AppPreferences>());
    EXPECT_EQ(import->calls, 2);

    writePrefFile(plistText("<key>PreferenceVersion</key><string>640</string>"));
    // A current-version file is taken as it is, and the import is not called.
    NewObject<AppPreferences>();
    EXPECT_EQ(import->calls, 2);
}

TEST_F(AppPreferencesTest, NothingToImportByDefault) {
    AppPreferences* seen = nullptr;
    // With no import installed, current() still returns an object, and its importInto reports
    // false.
    EXPECT_FALSE(PreviousPreferencesImport::current().importInto(*NewObject<AppPreferences>()));
    auto import = std::make_shared<FakeImport>([&seen](AppPreferences& preferences) {
        seen = &preferences;
        return false;
    });
    PreviousPreferencesImport::setCurrent(import);
    const auto preferences = NewObject<AppPreferences>();
    // The import receives the store under construction itself, not a copy of it.
    EXPECT_EQ(seen, preferences.get());
    PreviousPreferencesImport::setCurrent(nullptr);
    // Setting null restores the default import instead of keeping the fake.
    EXPECT_NE(&PreviousPreferencesImport::current(), import.get());
}

// A chime interval or a log-mail rate as a hand-made preference file may hold it, and what the
// application uses: a value the preferences could not have set is never used.
enum class RangedSetting { ChimeOfStopwatch, ChimeOfAlarm, MailRate };

// used is what the getter must return. refused says whether the file's value was rejected and
// logged.
struct RangedValueCase {
    const char* name;
    RangedSetting setting;
    QByteArray entry; // the key and its value in the file
    double used;
    bool refused;
    // What the system log shows of the refused value, as the file held it.
    const char* shown = nullptr;
};

void PrintTo(const RangedValueCase& c, std::ostream* os) {
    *os << c.name;
}

class AppPreferencesRangedValueTest : public AppPreferencesTest,
                                      public ::testing::WithParamInterface<RangedValueCase> {
protected:
    // Captures system-log lines for the lifetime of the fixture. logged is declared after
    // systemLog, so the reference binds to a member that is already constructed.
    SystemLogCapture systemLog;
    QStringList& logged = systemLog.lines;
};

TEST_P(AppPreferencesRangedValueTest, ValuesThePreferencesCannotSetAreReplacedAndLogged) {
    const RangedValueCase& c = GetParam();
    // Each file carries the current version, so it is taken as it stands, and only the range
    // checks can refuse a value.
    writePrefFile(plistText("<key>PreferenceVersion</key><string>640</string>" + c.entry));
    const auto preferences = NewObject<AppPreferences>();
    // Picks the getter for the case. Chime values are widened to double so that one comparison
    // serves all three settings.
    const auto used = [&] {
        switch (c.setting) {
        case RangedSetting::ChimeOfStopwatch:
            return double(preferences->tickerTimeForStopWatchAndCountDown());
        case RangedSetting::ChimeOfAlarm:
            return double(preferences->tickerTimeForAlarm());
        case RangedSetting::MailRate:
            break;
        }
        return preferences->eventLogSendRate();
    };
    EXPECT_EQ(used(), c.used);
    // Refused once, when the file was read: the getters only read.
    EXPECT_EQ(used(), c.used);
    if (c.refused) {
        // Exactly one line per refused value, with a fixed prefix and a length cap, so a
        // 5000-character text cannot flood the log.
        ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
        EXPECT_TRUE(logged[0].startsWith("Preferences: ")) << logged[0].toStdString();
        EXPECT_LE(logged[0].size(), 200) << "a refused value is logged shortened";
        if (c.shown) {
            EXPECT_TRUE(logged[0].contains(QStringLiteral("\"%1\"").arg(c.shown))) << logged[0].toStdString();
        }
    } else {
        EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
    }
}

// Refused chime values fall back to their defaults of 10 and 900, but a refused rate falls back to
// 3600 rather than the 86400 default. 7200 is refused although it is positive, while 86400 and
// 604800 are kept whether stored as integer or real. NaN and infinity are refused whether written
// as reals or as text.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, AppPreferencesRangedValueTest,
    ::testing::Values(RangedValueCase{"ChimeZero", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><integer>0</integer>", 10, true},
                      RangedValueCase{"ChimeNegative", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><integer>-5</integer>", 10, true},
                      RangedValueCase{"ChimeFraction", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><real>0.1</real>", 10, true},
                      RangedValueCase{"ChimeOneSecond", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><integer>1</integer>", 1, false},
                      RangedValueCase{"ChimeLongestTheFieldsSet", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><integer>89999</integer>", 89999, false},
                      RangedValueCase{"ChimeBeyondTheFields", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><integer>90000</integer>", 10, true},
                      RangedValueCase{"ChimeHuge", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><real>1e300</real>", 10, true},
                      RangedValueCase{"ChimeText", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><string>" + QByteArray(5000, 'x') + "</string>",
                                      10, true},
                      RangedValueCase{"AlarmChimeZero", RangedSetting::ChimeOfAlarm,
                                      "<key>tickerTm2</key><integer>0</integer>", 900, true},
                      RangedValueCase{"AlarmChimeAsSet", RangedSetting::ChimeOfAlarm,
                                      "<key>tickerTm2</key><integer>4500</integer>", 4500, false},
                      RangedValueCase{"RateTiny", RangedSetting::MailRate,
                                      "<key>sendEvtLogRate</key><real>0.001</real>", 3600, true},
                      RangedValueCase{"RateZero", RangedSetting::MailRate,
                                      "<key>sendEvtLogRate</key><integer>0</integer>", 3600, true},
                      RangedValueCase{"RateNotOffered", RangedSetting::MailRate,
                                      "<key>sendEvtLogRate</key><real>7200</real>", 3600, true},
                      RangedValueCase{"RateOfferedAsInteger", RangedSetting::MailRate,
                                      "<key>sendEvtLogRate</key><integer>86400</integer>", 86400, false},
                      RangedValueCase{"RateOfferedAsReal", RangedSetting::MailRate,
                                      "<key>sendEvtLogRate</key><real>604800</real>", 604800, false},
                      RangedValueCase{"ChimeNaN", RangedSetting::ChimeOfStopwatch,
                                      "<key>tickerTm1</key><real>nan</real>", 10, true, "nan"},
                      RangedValueCase{"RateInfinite", RangedSetting::MailRate,
                                      "<key>sendEvtLogRate</key><real>inf</real>", 3600, true, "inf"},
                      RangedValueCase{"RateNaNAsText", RangedSetting::MailRate,
                                      "<key>sendEvtLogRate</key><string>NaN</string>", 3600, true, "NaN"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

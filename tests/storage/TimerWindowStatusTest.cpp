/*
 * Checks TimerWindowStatus, which keeps a timer window's title, bounds, selected timer, field
 * selections, log-mail moment and iconized position in a properties dictionary under fixed keys
 * and stores it as an XML property list. A new status holds every key at its default; load
 * replaces only known keys with single values from the file, clamping window bounds and field
 * selections and logging each refused value to the system log; store writes a ".plist" file and
 * keeps the previous one when writing fails. StorageFixture supplies the temporary files, their
 * contents and the captured dialogs.
 */
#include "storage/TimerWindowStatus.h"

#include "foundation/Locales.h"
#include "platform/XmlDocument.h"
#include "support/FileSizeLimit.h"
#include "support/SystemLogCapture.h"

#include "StorageFixture.h"

#include <QDomDocument>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace {

// The keys in the order defaultStatus sets them, with the element each value is written as.
const std::vector<std::pair<QString, QString>> kKeys = {
    {"TITLE", "string"},       {"LEFT", "integer"},      {"TOP", "integer"},       {"WIDTH", "integer"},
    {"HEIGHT", "integer"},     {"EVTSHOW", "false"},     {"SELTMR", "integer"},    {"TMSETCHRONO", "integer"},
    {"TMSETCDOWN", "integer"}, {"CLOCKTIME", "integer"}, {"CLOCKDATE", "integer"}, {"SNDLOGDATE", "real"},
    {"wndIconX", "integer"},   {"wndIconY", "integer"},
};

// Helpers shared by every test here and by the parameterized suites derived from this fixture.
class TimerWindowStatusTest : public StorageFixture {
protected:
    // Keys come out in the dictionary's own order, so comparing with expectedKeys also checks the
    // order defaultStatus sets them in.
    static QStringList keysOf(const TimerWindowStatus& status) {
        QStringList keys;
        for (const Variant& key : status.propertiesList()->keys())
            keys << key.toString();
        return keys;
    }
    static QStringList expectedKeys() {
        QStringList keys;
        for (const auto& [key, element] : kKeys)
            keys << key;
        return keys;
    }
    // Every key of the written dictionary with the name of its value's element.
    static std::vector<std::pair<QString, QString>> writtenElements(const FolderItemPtr& file) {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(contents(file)));
        const QDomElement root = document.documentElement();
        EXPECT_EQ(root.tagName(), QStringLiteral("plist"));
        EXPECT_EQ(root.attribute(QStringLiteral("version")), QStringLiteral("1.0"));
        // The plist element must hold exactly one value, the dictionary.
        EXPECT_EQ(root.childNodes().count(), 1);
        std::vector<std::pair<QString, QString>> entries;
        const QDomElement dict = root.firstChildElement();
        EXPECT_EQ(dict.tagName(), QStringLiteral("dict"));
        // Steps two siblings at a time because each key element is followed by its value element;
        // a missing value would pair keys with the wrong elements and fail the tag check.
        for (QDomElement key = dict.firstChildElement(); !key.isNull();
             key = key.nextSiblingElement().nextSiblingElement()) {
            EXPECT_EQ(key.tagName(), QStringLiteral("key"));
            entries.emplace_back(key.text(), key.nextSiblingElement().tagName());
        }
        return entries;
    }
    // A status read from a file that holds entry, then the third timer as the one on show.
    std::shared_ptr<TimerWindowStatus> readEntryBeforeSelectedTimer2(const QByteArray& entry) {
        const FolderItemPtr file = temporaryFile(QStringLiteral("WDInfo.plist"));
        // The entry comes before SELTMR, so a test can check both the entry and that reading went
        // on past it to the 2 written here.
        EXPECT_TRUE(file->writeAll("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entry +
                                   "<key>SELTMR</key><integer>2</integer></dict></plist>"));
        return NewObject<TimerWindowStatus>(file);
    }
    // Every value differs from its default, so a load or store that drops a key shows in the
    // checks; EVTSHOW becomes true, which changes the element it is written as.
    void fillWithOtherValues(TimerWindowStatus& status) {
        status.title(QStringLiteral("Tea – 3 min"));
        status.left(-20);
        status.top(44);
        status.width(512);
        status.height(380);
        status.eventsLogVisible(true);
        status.timerButtonIndex(2);
        status.alarmTimeFieldSelected(4);
        status.countDownFieldSelected(2);
        status.chronometerFieldSelected(4);
        status.alarmDateFieldSelected(2);
        status.nextLogSendDate(1765700000.125);
        status.iconizedWindowX(17);
        status.iconizedWindowY(23);
    }
};

TEST_F(TimerWindowStatusTest, NewStatusHoldsEveryKeyAtItsDefault) {
    const auto status = NewObject<TimerWindowStatus>();
    ASSERT_TRUE(status->isValid());
    EXPECT_EQ(keysOf(*status), expectedKeys());
    EXPECT_EQ(status->title(), Locales::localizedString(QStringLiteral("Untitled")));
    EXPECT_FALSE(status->title().isEmpty());
    EXPECT_EQ(status->left(), 0);
    EXPECT_EQ(status->top(), 0);
    EXPECT_EQ(status->width(), 0);
    EXPECT_EQ(status->height(), 0);
    EXPECT_FALSE(status->eventsLogVisible());
    EXPECT_EQ(status->timerButtonIndex(), 0);
    EXPECT_EQ(status->nextLogSendDate(), 0.0);
    EXPECT_FALSE(status->hasValidWindowBounds());

    // The iconized window defaults to 69 from the right and 190 from the bottom of the primary
    // screen, so the expected values depend on the screen the tests run on.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(status->iconizedWindowX(), screen.width() - 69);
    EXPECT_EQ(status->iconizedWindowY(), screen.height() - 190);

    // Back to the defaults after changes.
    fillWithOtherValues(*status);
    // defaultStatus puts every value back and keeps the keys in their set order, even after each
    // one was changed.
    status->defaultStatus();
    EXPECT_EQ(status->width(), 0);
    EXPECT_EQ(status->iconizedWindowY(), screen.height() - 190);
    EXPECT_EQ(keysOf(*status), expectedKeys());
}

TEST_F(TimerWindowStatusTest, StoreAndLoadGiveBackEveryValueInTheFileForm) {
    auto status = NewObject<TimerWindowStatus>();
    fillWithOtherValues(*status);
    // Given a name without ".plist", store writes beside it under that name with ".plist" added
    // and does not create the name it was given.
    const FolderItemPtr info = temporaryFile(QStringLiteral("WDInfo"));
    ASSERT_TRUE(status->store(info));
    EXPECT_EQ(status->error(), 0);

    const FolderItemPtr written = temporaryFile(QStringLiteral("WDInfo.plist"));
    ASSERT_TRUE(written->exists());
    EXPECT_FALSE(info->exists());
    // Written elements follow each value's type: the true flag becomes a "true" element, the rest
    // are as kKeys lists them.
    auto expected = kKeys;
    for (auto& [key, element] : expected)
        if (key == QStringLiteral("EVTSHOW"))
            element = QStringLiteral("true");
    EXPECT_EQ(writtenElements(written), expected);

    // Loading the written file gives back each value set, and the key list matches a fresh status.
    const auto loaded = NewObject<TimerWindowStatus>(written);
    EXPECT_EQ(loaded->title(), QStringLiteral("Tea – 3 min"));
    EXPECT_EQ(loaded->left(), -20);
    EXPECT_EQ(loaded->top(), 44);
    EXPECT_EQ(loaded->width(), 512);
    EXPECT_EQ(loaded->height(), 380);
    EXPECT_TRUE(loaded->eventsLogVisible());
    EXPECT_EQ(loaded->timerButtonIndex(), 2);
    EXPECT_EQ(loaded->alarmTimeFieldSelected(), 4);
    EXPECT_EQ(loaded->countDownFieldSelected(), 2);
    EXPECT_EQ(loaded->chronometerFieldSelected(), 4);
    EXPECT_EQ(loaded->alarmDateFieldSelected(), 2);
    EXPECT_EQ(loaded->nextLogSendDate(), 1765700000.125);
    EXPECT_EQ(loaded->iconizedWindowX(), 17);
    EXPECT_EQ(loaded->iconizedWindowY(), 23);
    EXPECT_TRUE(loaded->hasValidWindowBounds());
    EXPECT_EQ(keysOf(*loaded), expectedKeys());

    // A name that already holds ".plist" is the target itself.
    const FolderItemPtr named = temporaryFile(QStringLiteral("copy.plist"));
    ASSERT_TRUE(loaded->store(named));
    EXPECT_EQ(contents(named), contents(written));
    EXPECT_FALSE(temporaryFile(QStringLiteral("copy.plist.plist"))->exists());
}

// Known keys take the value as the file holds it: text that reads as a number or a flag is
// accepted, a key not in kKeys is dropped, and keys absent from the file keep their defaults.
TEST_F(TimerWindowStatusTest, LoadTakesOnlyKnownKeysAsTheyAre) {
    const FolderItemPtr file = temporaryFile(QStringLiteral("WDInfo.plist"));
    ASSERT_TRUE(file->writeAll("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                               "<key>LEFT</key><string>120</string>"
                               "<key>EVTSHOW</key><string>True</string>"
                               "<key>SELTMR</key><integer>3</integer>"
                               "<key>STRANGER</key><string>not mine</string>"
                               "</dict></plist>"));
    auto status = NewObject<TimerWindowStatus>(file);

    EXPECT_EQ(status->left(), 120);
    EXPECT_TRUE(status->eventsLogVisible());
    EXPECT_EQ(status->timerButtonIndex(), 3);
    EXPECT_EQ(status->width(), 0); // missing keys keep their defaults
    EXPECT_EQ(keysOf(*status), expectedKeys());

    // A value that came in as text is written back as text until it is set.
    const FolderItemPtr again = temporaryFile(QStringLiteral("again.plist"));
    ASSERT_TRUE(status->store(again));
    // Index 1 is LEFT, the second key defaultStatus sets.
    auto elements = writtenElements(again);
    EXPECT_EQ(elements[1], std::make_pair(QStringLiteral("LEFT"), QStringLiteral("string")));
    status->left(7);
    ASSERT_TRUE(status->store(again));
    elements = writtenElements(again);
    EXPECT_EQ(elements[1], std::make_pair(QStringLiteral("LEFT"), QStringLiteral("integer")));
    // STRANGER is not written back: the file holds only the known keys.
    EXPECT_EQ(elements.size(), kKeys.size());
}

// One file that load cannot use: exists says whether it is written at all, and showsXmlError
// whether the failure is reported in a dialog.
struct UnusableFile {
    const char* name;
    QByteArray text;
    bool exists;
    bool showsXmlError;
};

// Names the case in gtest's output instead of printing the struct's bytes.
void PrintTo(const UnusableFile& c, std::ostream* os) {
    *os << c.name;
}

class TimerWindowStatusUnusableFileTest : public TimerWindowStatusTest,
                                          public ::testing::WithParamInterface<UnusableFile> {};

// The status is filled with non-default values first, so any value the failed load changed would
// show.
TEST_P(TimerWindowStatusUnusableFileTest, LeavesTheStatusUnchanged) {
    const UnusableFile& c = GetParam();
    const FolderItemPtr file = temporaryFile(QStringLiteral("WDInfo.plist"));
    if (c.exists) {
        ASSERT_TRUE(file->writeAll(c.text));
    }
    auto status = NewObject<TimerWindowStatus>();
    fillWithOtherValues(*status);
    status->load(file);

    EXPECT_EQ(status->title(), QStringLiteral("Tea – 3 min"));
    EXPECT_EQ(status->width(), 512);
    EXPECT_EQ(status->iconizedWindowY(), 23);
    EXPECT_EQ(keysOf(*status), expectedKeys());
    // Only the truncated file fails as XML; the others parse but hold no usable dictionary and are
    // passed over without a message.
    if (c.showsXmlError) {
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages.front().message, QStringLiteral("An error of type 2 has occurred"));
        EXPECT_FALSE(dialogs().messages.front().explanation.isEmpty());
    } else {
        EXPECT_TRUE(dialogs().messages.empty());
    }
}

// The lambda names each instance after its case, so a failure shows which file it was.
INSTANTIATE_TEST_SUITE_P(
    Files, TimerWindowStatusUnusableFileTest,
    ::testing::Values(
        UnusableFile{"Missing", "", false, false},
        UnusableFile{"Truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>WIDTH</key><int",
                     true, true},
        UnusableFile{"ArrayRoot", "<plist version=\"1.0\"><array><integer>1</integer></array></plist>", true,
                     false},
        UnusableFile{"EmptyDict", "<plist version=\"1.0\"><dict/></plist>", true, false},
        UnusableFile{"WrongRootElement", "<dict><key>WIDTH</key><integer>9</integer></dict>", true, false},
        UnusableFile{"TwoRootValues", "<plist version=\"1.0\"><dict/><dict/></plist>", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first store leaves a small file; the long title then makes the next write larger than the
// 256 bytes the limit allows.
TEST_F(TimerWindowStatusTest, FailedStoreKeepsThePreviousFile) {
    auto status = NewObject<TimerWindowStatus>();
    const FolderItemPtr file = temporaryFile(QStringLiteral("WDInfo.plist"));
    ASSERT_TRUE(status->store(file));
    const QByteArray saved = contents(file);

    status->title(QString(4000, QLatin1Char('t')));
    {
        // The limit lasts only for this block, so the contents read below are not limited.
        const FileSizeLimit limit(256);
        EXPECT_FALSE(status->store(file));
    }
    // The failure shows both in store's result and in error(), and the earlier file must stay byte
    // for byte as saved.
    EXPECT_EQ(status->error(), -666);
    EXPECT_EQ(contents(file), saved);
}

// Both sides must be above zero; a zero or negative side on either makes the bounds invalid
// whatever the other is.
TEST_F(TimerWindowStatusTest, BoundsAreValidOnlyWhenWidthAndHeightArePositive) {
    const struct {
        std::int32_t width, height;
        bool valid;
    } cases[] = {{300, 0, false}, {0, 200, false}, {1, 1, true},    {-5, 10, false},
                 {10, -5, false}, {-1, -1, false}, {800, 600, true}};
    auto status = NewObject<TimerWindowStatus>();
    for (const auto& c : cases) {
        status->width(c.width);
        status->height(c.height);
        EXPECT_EQ(status->hasValidWindowBounds(), c.valid) << c.width << " x " << c.height;
    }
}

// A window gives the status its title and geometry; the other values stay at their defaults.
TEST_F(TimerWindowStatusTest, WindowGivesTitleAndBounds) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kitchen"));
    window.setGeometry(40, 50, 320, 240);
    const auto status = NewObject<TimerWindowStatus>(static_cast<const QWidget*>(&window));
    EXPECT_EQ(status->title(), QStringLiteral("Kitchen"));
    EXPECT_EQ(status->left(), 40);
    EXPECT_EQ(status->top(), 50);
    EXPECT_EQ(status->width(), 320);
    EXPECT_EQ(status->height(), 240);
    EXPECT_FALSE(status->eventsLogVisible());

    // A null window is accepted and gives the same defaults as a status made without one.
    const auto without = NewObject<TimerWindowStatus>(static_cast<const QWidget*>(nullptr));
    EXPECT_EQ(without->title(), NewObject<TimerWindowStatus>()->title());
    EXPECT_EQ(without->width(), 0);
}

// With the dictionary set to null, setters do nothing and getters give zero or an empty string;
// store fails without creating a file, and load must return without a crash.
TEST_F(TimerWindowStatusTest, WithoutPropertiesNothingIsStoredOrRead) {
    auto status = NewObject<TimerWindowStatus>();
    status->propertiesList(nullptr);
    EXPECT_FALSE(status->isValid());
    status->width(10);
    EXPECT_EQ(status->width(), 0);
    EXPECT_EQ(status->title(), QString());
    const FolderItemPtr file = temporaryFile(QStringLiteral("WDInfo.plist"));
    EXPECT_FALSE(status->store(file));
    EXPECT_FALSE(file->exists());
    status->load(file);
}

// Every setting is one value: a structure in its place is not read, so it is not written back with
// every save either (a status nested a few thousand levels under a text key would grow the file a
// thousandfold).
TEST_F(TimerWindowStatusTest, StructuresInPlaceOfSettingsAreIgnored) {
    // 400 nested arrays are within what the reader takes; the structures under TITLE and LEFT are
    // dropped, so those keys keep their default kinds.
    const FolderItemPtr file = temporaryFile(QStringLiteral("WDInfo.plist"));
    const QByteArray deep =
        QByteArray("<array>").repeated(400) + "<string>x</string>" + QByteArray("</array>").repeated(400);
    ASSERT_TRUE(file->writeAll("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                               "<key>TITLE</key>" +
                               deep +
                               "<key>LEFT</key><dict><key>a</key><integer>1</integer></dict>"
                               "<key>TOP</key><integer>9</integer>"
                               "</dict></plist>"));
    auto status = NewObject<TimerWindowStatus>(file);
    EXPECT_EQ(status->propertiesList()->value(QStringLiteral("TITLE")).kind(), VariantKind::String);
    EXPECT_EQ(status->propertiesList()->value(QStringLiteral("LEFT")).kind(), VariantKind::Int32);
    EXPECT_EQ(status->top(), 9);

    const FolderItemPtr again = temporaryFile(QStringLiteral("again.plist"));
    ASSERT_TRUE(status->store(again));
    // Well under what rewriting 400 nested arrays would take, so the structure was kept nowhere in
    // the file.
    EXPECT_LT(contents(again).size(), 2000);
    for (const auto& [key, element] : writtenElements(again))
        EXPECT_NE(element, QStringLiteral("array")) << key.toStdString();

    // Nested past what any reader takes, the whole file is refused and the defaults stay.
    const QByteArray tooDeep = QByteArray("<array>").repeated(4000) + QByteArray("</array>").repeated(4000);
    ASSERT_TRUE(file->writeAll("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>TITLE</key>" +
                               tooDeep + "<key>TOP</key><integer>9</integer></dict></plist>"));
    status = NewObject<TimerWindowStatus>(file);
    EXPECT_EQ(status->top(), 0);
    EXPECT_EQ(status->propertiesList()->value(QStringLiteral("TITLE")).kind(), VariantKind::String);
}

// A window position or size as a hand-made status file may hold it, and what the window gets.
struct WindowBoundCase {
    const char* name;
    QByteArray entry; // the key and its value in the file
    const char* key;
    // The value the dictionary holds for key after loading.
    std::int32_t kept;
    // Whether loading replaced the file's value and wrote a log line about it.
    bool refused;
    // What the system log shows of the refused value, as the file held it.
    const char* shown = nullptr;
};

void PrintTo(const WindowBoundCase& c, std::ostream* os) {
    *os << c.name;
}

// Captures the system log per test, so each case sees only the lines its own load wrote.
class TimerWindowStatusBoundTest : public TimerWindowStatusTest,
                                   public ::testing::WithParamInterface<WindowBoundCase> {
protected:
    // systemLog is declared before logged, so it is built first and the reference binds to a live
    // list.
    SystemLogCapture systemLog;
    QStringList& logged = systemLog.lines;
};

TEST_P(TimerWindowStatusBoundTest, PositionsAndSizesStayWithinWhatAWindowCanHave) {
    const WindowBoundCase& c = GetParam();
    const auto status = readEntryBeforeSelectedTimer2(c.entry);

    // kept is compared through the dictionary, so clamped values must be stored there and not only
    // returned by the getters.
    EXPECT_EQ(status->propertiesList()->value(QString::fromLatin1(c.key)).toInt32(), c.kept);
    EXPECT_EQ(status->timerButtonIndex(), 2); // the rest of the file is read as it is
    // Whatever the file held, a place plus a size stays within an int.
    for (const std::int32_t position : {status->left(), status->top()}) {
        EXPECT_GE(position, TimerWindowStatus::kLowestPosition);
        EXPECT_LE(position, TimerWindowStatus::kHighestPosition);
    }
    for (const std::int32_t size : {status->width(), status->height()}) {
        EXPECT_GE(size, 0);
        EXPECT_LE(size, TimerWindowStatus::kLargestSize);
    }
    // A refused value logs exactly one line naming its key; where shown is set, the line also
    // quotes the value as the file wrote it.
    if (c.refused) {
        ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
        EXPECT_TRUE(logged[0].contains(QString::fromLatin1(c.key))) << logged[0].toStdString();
        if (c.shown) {
            EXPECT_TRUE(logged[0].contains(QStringLiteral("\"%1\"").arg(c.shown))) << logged[0].toStdString();
        }
    } else {
        EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
    }
}

// Each case puts one key in the file; an out-of-range number is clamped to the nearer end, and
// values within range pass without a log line. 4294967396 is 2^32 + 100, which a 32-bit wrap would
// turn into 100; it is clamped to 32767 instead. Infinities go to the end of their sign, while NaN
// and text that is no number take the default 0.
INSTANTIATE_TEST_SUITE_P(
    Files, TimerWindowStatusBoundTest,
    ::testing::Values(
        WindowBoundCase{"LeftHuge", "<key>LEFT</key><integer>2147483647</integer>", "LEFT", 32767, true},
        WindowBoundCase{"TopHuge", "<key>TOP</key><integer>2147483647</integer>", "TOP", 32767, true},
        WindowBoundCase{"HeightHuge", "<key>HEIGHT</key><integer>2147483647</integer>", "HEIGHT", 32767,
                        true},
        WindowBoundCase{"WidthHuge", "<key>WIDTH</key><integer>2147483647</integer>", "WIDTH", 32767, true},
        WindowBoundCase{"LeftMostNegative", "<key>LEFT</key><integer>-2147483648</integer>", "LEFT", -32768,
                        true},
        WindowBoundCase{"HeightNegative", "<key>HEIGHT</key><integer>-1</integer>", "HEIGHT", 0, true},
        // Beyond 32 bits: not wrapped into a plausible place.
        WindowBoundCase{"LeftBeyond32Bits", "<key>LEFT</key><integer>4294967396</integer>", "LEFT", 32767,
                        true},
        WindowBoundCase{"TopAsHugeReal", "<key>TOP</key><real>1e300</real>", "TOP", 32767, true},
        WindowBoundCase{"TopAsHugeText", "<key>TOP</key><string>99999999999</string>", "TOP", 32767, true},
        WindowBoundCase{"IconizedXHuge", "<key>wndIconX</key><integer>2147483647</integer>", "wndIconX",
                        32767, true},
        WindowBoundCase{"IconizedYNegativeHuge", "<key>wndIconY</key><integer>-99999</integer>", "wndIconY",
                        -32768, true},
        WindowBoundCase{"LeftAtTheEnd", "<key>LEFT</key><integer>-32768</integer>", "LEFT", -32768, false},
        WindowBoundCase{"HeightLargest", "<key>HEIGHT</key><integer>32767</integer>", "HEIGHT", 32767, false},
        WindowBoundCase{"OrdinaryPlace", "<key>TOP</key><integer>44</integer>", "TOP", 44, false},
        // What is no number is the default, and the log shows what it was.
        WindowBoundCase{"LeftNaN", "<key>LEFT</key><real>nan</real>", "LEFT", 0, true, "nan"},
        WindowBoundCase{"WidthInfinite", "<key>WIDTH</key><real>inf</real>", "WIDTH", 32767, true, "inf"},
        WindowBoundCase{"TopNegativeInfinite", "<key>TOP</key><real>-inf</real>", "TOP", -32768, true,
                        "-inf"},
        WindowBoundCase{"HeightAsText", "<key>HEIGHT</key><string>tall</string>", "HEIGHT", 0, true, "tall"}),
    [](const auto& info) { return std::string(info.param.name); });

// A field's selection or the log-mail moment as a hand-made status file may hold it, and what
// the window gets.
struct StoredSettingCase {
    const char* name;
    QByteArray entry; // the key and its value in the file
    const char* key;
    // The value the dictionary holds for key after loading, read as a double so both the
    // selections and the mail moment fit.
    double kept;
    // Whether the file's value was replaced and one log line written.
    bool refused;
};

void PrintTo(const StoredSettingCase& c, std::ostream* os) {
    *os << c.name;
}

// Only the log capture is added; this suite reads its lines through systemLog.lines.
class TimerWindowStatusSettingBoundTest : public TimerWindowStatusTest,
                                          public ::testing::WithParamInterface<StoredSettingCase> {
protected:
    SystemLogCapture systemLog;
};

TEST_P(TimerWindowStatusSettingBoundTest, SelectionsAreValueCellsAndTheMailMomentIsAMomentOrNone) {
    const StoredSettingCase& c = GetParam();
    const auto status = readEntryBeforeSelectedTimer2(c.entry);

    EXPECT_EQ(status->propertiesList()->value(QString::fromLatin1(c.key)).toDouble(), c.kept);
    EXPECT_EQ(status->timerButtonIndex(), 2); // the rest of the file is read as it is
    if (c.refused) {
        ASSERT_EQ(systemLog.lines.size(), 1) << systemLog.lines.join('\n').toStdString();
        // This suite expects the key quoted in the log line, where the bound suite checks the key
        // bare and the value quoted.
        EXPECT_TRUE(systemLog.lines[0].contains(QStringLiteral("\"%1\"").arg(c.key)))
            << systemLog.lines[0].toStdString();
    } else {
        EXPECT_TRUE(systemLog.lines.isEmpty()) << systemLog.lines.join('\n').toStdString();
    }
}

// The selections expect value cells at columns 0, 2 and 4 with separators between: a separator
// moves to the cell before it, a column past 4 becomes 4, a negative one 0, 2.5 becomes 2, NaN or
// non-numeric text becomes 0, and numeric text is accepted. The mail moment keeps 0 and any second
// up to 253402300799; a later, infinite, NaN, far negative or textual value becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Files, TimerWindowStatusSettingBoundTest,
    ::testing::Values(
        // A column past the field's cells would make its row grow to reach it.
        StoredSettingCase{"StopwatchColumnHuge", "<key>TMSETCHRONO</key><integer>2147483647</integer>",
                          "TMSETCHRONO", 4, true},
        StoredSettingCase{"CountDownColumnHuge", "<key>TMSETCDOWN</key><integer>2147483647</integer>",
                          "TMSETCDOWN", 4, true},
        StoredSettingCase{"AlarmTimeColumnPastTheLast", "<key>CLOCKTIME</key><integer>5</integer>",
                          "CLOCKTIME", 4, true},
        StoredSettingCase{"AlarmDateColumnNegative", "<key>CLOCKDATE</key><integer>-2147483648</integer>",
                          "CLOCKDATE", 0, true},
        // A separator would be typed over: the value cell before it.
        StoredSettingCase{"StopwatchFirstSeparator", "<key>TMSETCHRONO</key><integer>1</integer>",
                          "TMSETCHRONO", 0, true},
        StoredSettingCase{"CountDownSecondSeparator", "<key>TMSETCDOWN</key><integer>3</integer>",
                          "TMSETCDOWN", 2, true},
        StoredSettingCase{"AlarmTimeAsFraction", "<key>CLOCKTIME</key><real>2.5</real>", "CLOCKTIME", 2,
                          true},
        StoredSettingCase{"AlarmDateNaN", "<key>CLOCKDATE</key><real>nan</real>", "CLOCKDATE", 0, true},
        StoredSettingCase{"StopwatchAsText", "<key>TMSETCHRONO</key><string>seconds</string>", "TMSETCHRONO",
                          0, true},
        StoredSettingCase{"StopwatchSeconds", "<key>TMSETCHRONO</key><integer>4</integer>", "TMSETCHRONO", 4,
                          false},
        StoredSettingCase{"CountDownMinutesAsText", "<key>TMSETCDOWN</key><string>2</string>", "TMSETCDOWN",
                          2, false},
        StoredSettingCase{"AlarmDateFirst", "<key>CLOCKDATE</key><integer>0</integer>", "CLOCKDATE", 0,
                          false},
        // A moment that never comes would stop the log's mail for good: none, so that the
        // preferences make a new one.
        StoredSettingCase{"MailMomentNaN", "<key>SNDLOGDATE</key><real>nan</real>", "SNDLOGDATE", 0, true},
        StoredSettingCase{"MailMomentInfinite", "<key>SNDLOGDATE</key><real>inf</real>", "SNDLOGDATE", 0,
                          true},
        StoredSettingCase{"MailMomentHuge", "<key>SNDLOGDATE</key><real>1e300</real>", "SNDLOGDATE", 0, true},
        StoredSettingCase{"MailMomentPastYear9999", "<key>SNDLOGDATE</key><real>253402300800</real>",
                          "SNDLOGDATE", 0, true},
        StoredSettingCase{"MailMomentNegativeHuge", "<key>SNDLOGDATE</key><real>-1e300</real>", "SNDLOGDATE",
                          0, true},
        StoredSettingCase{"MailMomentAsText", "<key>SNDLOGDATE</key><string>soon</string>", "SNDLOGDATE", 0,
                          true},
        StoredSettingCase{"MailMomentOrdinary", "<key>SNDLOGDATE</key><real>1765700000.125</real>",
                          "SNDLOGDATE", 1765700000.125, false},
        StoredSettingCase{"MailMomentLastOfYear9999", "<key>SNDLOGDATE</key><real>253402300799</real>",
                          "SNDLOGDATE", 253402300799.0, false},
        StoredSettingCase{"MailMomentNone", "<key>SNDLOGDATE</key><real>0</real>", "SNDLOGDATE", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

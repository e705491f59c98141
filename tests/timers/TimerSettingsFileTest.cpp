// The timer settings file: Store and Load of every timer kind.
#include "timers/TimerLabel.h"

#include "platform/FolderItem.h"
#include "platform/XmlDocument.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/SystemSounds.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerSimpleClock.h"
#include "timers/TimerTestSupport.h"

#include "support/FileSizeLimit.h"
#include "support/UnreadableFiles.h"
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A stopwatch timer that lifts the protected default end time and attribute word into public view,
// so tests can set them before Store and check them after Load; the tests expect its service
// identifier to be Chronometer.
class Stopwatch : public TimerLabel {
public:
    explicit Stopwatch(QWidget* parent = nullptr) : TimerLabel(parent) {}
    using TimerLabel::pDefaultEndTime;
    using TimerLabel::pTimerAttributes;
};

// Each test gets a fresh temporary folder and an opened stopwatch. The folder and its files are
// removed when QTemporaryDir is destroyed, after the timer member that is declared later.
class SettingsFileTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        // A fatal failure here skips the test body, so no test runs against a folder that does not
        // exist.
        ASSERT_TRUE(folder.isValid());
        watch = openTimer<Stopwatch>();
    }

    // Only names a path inside the temporary folder; tests such as the missing-file one rely on
    // the name not existing until something writes it.
    FolderItemPtr file(const QString& name) const { return FolderItem::fromPath(folder.filePath(name)); }

    // Uses EXPECT rather than ASSERT because a gtest fatal assertion can only be used in a
    // function returning void.
    FolderItemPtr writeFile(const QString& name, const QByteArray& content) const {
        FolderItemPtr target = file(name);
        EXPECT_TRUE(target->writeAll(content));
        return target;
    }

    // The load result is not checked here; tests compare the document element, child names and
    // attributes, or the whole text.
    static XmlDocument read(const FolderItemPtr& source) {
        XmlDocument doc;
        doc.loadFile(*source);
        return doc;
    }

    // The names of an element's children, in order.
    static QStringList childNames(const XmlNode& node) {
        QStringList names;
        for (int i = 0; i < node.childCount(); ++i)
            names.append(node.child(i).name());
        return names;
    }

    // The texts of all messages shown through the test dialogs, in order; an empty list means
    // nothing was reported.
    QStringList messages() const {
        QStringList texts;
        for (const auto& message : TestEnvironment::dialogs().messages)
            texts.append(message.message);
        return texts;
    }

    QTemporaryDir folder;
    std::unique_ptr<Stopwatch> watch;
};

// A stopwatch stored with its defaults gives a TIMERSERVICE root named after the service, holding
// one STATUS with attribute word 0, default time 600 and the ActionNone action, in that order.
TEST_F(SettingsFileTest, DefaultStopwatchFile) {
    const FolderItemPtr target = file("Chronometer.xml");
    ASSERT_TRUE(watch->Store(target, "", ""));

    const XmlDocument doc = read(target);
    const XmlNode service = doc.documentElement();
    EXPECT_EQ(service.name(), "TIMERSERVICE");
    EXPECT_EQ(service.attribute("NAME"), "Chronometer");
    EXPECT_EQ(childNames(service), QStringList{"STATUS"});
    const XmlNode status = service.child(0);
    EXPECT_EQ(childNames(status), (QStringList{"tmrAttributes", "DefaultTime", "ACTION"}));
    EXPECT_EQ(status.child(0).attribute("value"), "0");
    EXPECT_EQ(status.child(1).attribute("value"), "600");
    EXPECT_EQ(status.child(2).attribute("NAME"), "ActionNone");
    EXPECT_TRUE(messages().isEmpty());
}

// Lock and repeat together are expected to read back as attribute word 5. The three stored actions
// go to the recent list, while the fourth, at 120 s, stays the current action and also sets the
// time limit.
TEST_F(SettingsFileTest, RoundTripKeepsEverySetting) {
    watch->lock(true);
    watch->Repeat(true);
    watch->pDefaultEndTime = 123.25;
    watch->Ticker(FolderItem::fromPath(SystemSounds::defaultSoundPath()), 45, true);
    for (double t : {10.0, 20.0, 30.0}) {
        watch->ActionToFire(soundAction(t));
        watch->ActionStore();
    }
    watch->ActionToFire(soundAction(120));
    const FolderItemPtr target = file("Chronometer.xml");
    // The last two Store arguments are not empty here, yet the copy stored with empty ones must
    // give the same text, so those arguments are expected not to appear in the XML.
    ASSERT_TRUE(watch->Store(target, "TEXT", "TVXT"));

    auto copy = openTimer<Stopwatch>();
    copy->Load(target);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(copy->pTimerAttributes, 5u);
    EXPECT_EQ(copy->pDefaultEndTime, 123.25);
    EXPECT_TRUE(copy->Ticker());
    ASSERT_NE(copy->ActionToFire(), nullptr);
    EXPECT_EQ(copy->ActionToFire()->Name(), "PlaySystemSound");
    EXPECT_EQ(copy->ActionToFire()->ActionTime(), 120);
    EXPECT_EQ(copy->ActionToFire()->Parameter("URL").toString(), SystemSounds::defaultSoundPath());
    EXPECT_EQ(copy->TimeLimit(), 120);
    ASSERT_EQ(copy->ActionsListCount(), 3);

    // Stored again, the copy writes the same file.
    const FolderItemPtr again = file("again.xml");
    ASSERT_TRUE(copy->Store(again, "", ""));
    // Compares the parsed documents' text rather than raw bytes.
    EXPECT_EQ(read(again).toString(), read(target).toString());
}

// For each kind, a fresh timer is stored with launch-at-startup set and loaded into a second fresh
// timer of the same kind. The file is named after the kind's own service identifier, which the
// root NAME must repeat. Kinds without an action must load without one.
TEST_F(SettingsFileTest, EveryKindWritesAndReadsItsOwnFile) {
    struct Kind {
        std::function<std::unique_ptr<TimerLabel>()> make;
        const char* serviceID;
    };
    const Kind kinds[] = {
        {[this] { return std::unique_ptr<TimerLabel>(openTimer<Stopwatch>()); }, "Chronometer"},
        {[this] { return std::unique_ptr<TimerLabel>(openTimer<TimerCountDown>()); }, "CountDown"},
        {[this] { return std::unique_ptr<TimerLabel>(openTimer<TimerClock>()); }, "Alarm Clock"},
        {[this] { return std::unique_ptr<TimerLabel>(openTimer<TimerSimpleClock>()); }, "Simple Clock"},
    };
    for (const Kind& kind : kinds) {
        auto timer = kind.make();
        ASSERT_EQ(timer->ServiceID(), kind.serviceID);
        timer->launchAtStartup(true);
        const FolderItemPtr target = file(timer->ServiceID() + ".xml");
        ASSERT_TRUE(timer->Store(target, "", "")) << kind.serviceID;
        EXPECT_EQ(read(target).documentElement().attribute("NAME"), kind.serviceID);

        auto copy = kind.make();
        // The fresh copy starts with the flag off, so a true value after Load can only come from
        // the file.
        EXPECT_FALSE(copy->launchAtStartup());
        copy->Load(target);
        EXPECT_TRUE(copy->launchAtStartup()) << kind.serviceID;
        const ActionPtr written = timer->ActionToFire();
        const ActionPtr loaded = copy->ActionToFire();
        // Either both timers have an action or neither does; only then are name, time and date
        // compared.
        ASSERT_EQ(written == nullptr, loaded == nullptr) << kind.serviceID;
        if (written) {
            EXPECT_EQ(loaded->Name(), written->Name()) << kind.serviceID;
            EXPECT_EQ(loaded->ActionTime(), written->ActionTime()) << kind.serviceID;
            EXPECT_EQ(loaded->ActionDate(), written->ActionDate()) << kind.serviceID;
        }
    }
    EXPECT_TRUE(messages().isEmpty());
}

// The simple clock writes no ACTION and a default time of 0 in its status.
TEST_F(SettingsFileTest, SimpleClockFileHoldsOnlyItsStatus) {
    auto simpleClock = openTimer<TimerSimpleClock>();
    const FolderItemPtr target = file("Simple Clock.xml");
    ASSERT_TRUE(simpleClock->Store(target, "", ""));
    const XmlNode status = read(target).documentElement().child(0);
    EXPECT_EQ(childNames(status), (QStringList{"tmrAttributes", "DefaultTime"}));
    EXPECT_EQ(status.child(1).attribute("value"), "0");
}

// Each case loads a file into a fresh stopwatch and checks the attribute word, the action time and
// the recent-list count. A file with another or no NAME is skipped, leaving 0 and the default 600.
// A different root with a STATUS is still read, giving 4. With two ACTION elements the last one
// wins. Lower-case names are not matched.
TEST_F(SettingsFileTest, ReadingFilesThatAreNotQuiteTheTimersOwn) {
    struct Case {
        const char* name;
        const char* content;
        std::uint32_t attributes;
        double actionTime;
        std::int32_t recent;
    };
    const Case cases[] = {
        {"another timer's file",
         "<TIMERSERVICE NAME=\"CountDown\"><STATUS><tmrAttributes value=\"7\"/></STATUS></TIMERSERVICE>", 0,
         600, 0},
        {"no NAME", "<TIMERSERVICE><STATUS><tmrAttributes value=\"7\"/></STATUS></TIMERSERVICE>", 0, 600, 0},
        {"another root element holding a STATUS",
         "<SOMETHING><STATUS><tmrAttributes value=\"4\"/></STATUS></SOMETHING>", 4, 600, 0},
        {"another root element without settings", "<SOMETHING><OTHER/></SOMETHING>", 0, 600, 0},
        {"attribute word 5",
         "<TIMERSERVICE NAME=\"Chronometer\"><STATUS><tmrAttributes value=\"5\"/></STATUS>"
         "</TIMERSERVICE>",
         5, 600, 0},
        {"two actions: the second wins",
         "<TIMERSERVICE NAME=\"Chronometer\"><STATUS>"
         "<ACTION NAME=\"PlaySystemSound\"><TIME>30</TIME></ACTION>"
         "<ACTION NAME=\"PlaySystemSound\"><TIME>45</TIME></ACTION></STATUS></TIMERSERVICE>",
         0, 45, 0},
        {"twelve recent actions", nullptr, 0, 600, 12},
        {"letter case of the names",
         "<timerservice name=\"chronometer\"><status><TMRATTRIBUTES value=\"2\"/>"
         "</status></timerservice>",
         0, 600, 0},
    };
    // The twelve-action file is built in code; a case with null content selects it, and all twelve
    // entries must be kept.
    QByteArray twelve = "<TIMERSERVICE NAME=\"Chronometer\"><ACTIONSLIST>";
    for (int i = 0; i < 12; ++i)
        twelve += "<ACTION NAME=\"PlaySystemSound\"><TIME>" + QByteArray::number(i + 1) + "</TIME></ACTION>";
    twelve += "</ACTIONSLIST></TIMERSERVICE>";

    for (const Case& c : cases) {
        // A fresh reader per case keeps settings from leaking between cases, while case.xml is
        // written again each time.
        auto reader = openTimer<Stopwatch>();
        reader->Load(writeFile("case.xml", c.content ? QByteArray(c.content) : twelve));
        EXPECT_EQ(reader->pTimerAttributes, c.attributes) << c.name;
        EXPECT_EQ(reader->ActionToFire()->ActionTime(), c.actionTime) << c.name;
        EXPECT_EQ(reader->ActionsListCount(), c.recent) << c.name;
    }
    EXPECT_TRUE(messages().isEmpty());
}

// The held action at 99 s stays at index 0 and the two loaded ones follow it, so index 2 holds the
// one at 2 s.
TEST_F(SettingsFileTest, LoadedRecentActionsComeAfterTheOnesHeld) {
    watch->ActionToFire(soundAction(99));
    watch->ActionStore();
    watch->Load(writeFile("list.xml", "<TIMERSERVICE NAME=\"Chronometer\"><ACTIONSLIST>"
                                      "<ACTION NAME=\"PlaySystemSound\"><TIME>1</TIME></ACTION>"
                                      "<ACTION NAME=\"PlaySystemSound\"><TIME>2</TIME></ACTION>"
                                      "</ACTIONSLIST></TIMERSERVICE>"));
    ASSERT_EQ(watch->ActionsListCount(), 3);
    watch->ActionToFire(0);
    EXPECT_EQ(watch->ActionToFire()->ActionTime(), 99);
    watch->ActionToFire(2);
    EXPECT_EQ(watch->ActionToFire()->ActionTime(), 2);
}

// An unknown ticker kind is reported with code 0 and ends the reading of STATUS. The ticker is
// cleared, and the ACTION after it is not read, so the action held before stays. The attribute
// word read earlier is kept, and the ACTIONSLIST after STATUS is still read.
TEST_F(SettingsFileTest, UnknownTickerKindIsReportedAndEndsTheStatus) {
    watch->Ticker(FolderItem::fromPath(SystemSounds::defaultSoundPath()), 30, true);
    const ActionPtr before = watch->ActionToFire();
    watch->Load(writeFile("ticker.xml", "<TIMERSERVICE NAME=\"Chronometer\"><STATUS>"
                                        "<tmrAttributes value=\"1\"/>"
                                        "<Ticker NAME=\"NoSuchKind\"/>"
                                        "<ACTION NAME=\"PlaySystemSound\"><TIME>45</TIME></ACTION>"
                                        "</STATUS><ACTIONSLIST>"
                                        "<ACTION NAME=\"PlaySystemSound\"><TIME>5</TIME></ACTION>"
                                        "</ACTIONSLIST></TIMERSERVICE>"));
    EXPECT_EQ(messages(), QStringList{"Nil object\nCode: 0"});
    EXPECT_FALSE(watch->Ticker());
    EXPECT_EQ(watch->ActionToFire(), before);
    EXPECT_EQ(watch->pTimerAttributes, 1u);  // read before the failure
    EXPECT_EQ(watch->ActionsListCount(), 1); // the next part of the file is still read
}

// Text that is not XML or is cut short is reported with code 2. Files from the unreadable-file
// support are refused before reading, with code 1. Each case must show exactly one message,
// leaving the reader's action and attribute word unchanged.
TEST_F(SettingsFileTest, FilesThatCannotBeReadAreReported) {
    struct Case {
        const char* name;
        std::function<FolderItemPtr()> make;
        int code;
    };
    std::vector<Case> cases = {
        {"not XML", [this] { return writeFile("bad.xml", "this is not XML"); }, 2},
        {"cut short",
         [this] { return writeFile("short.xml", "<TIMERSERVICE NAME=\"Chronometer\"><STATUS>"); }, 2},
    };
    // What exists but cannot be read as a timer's file: refused before it is read.
    for (const UnreadableFile& bad : unreadableFiles(ReadLimit::kTimerSettings))
        cases.push_back({bad.what,
                         [this, bad, index = cases.size()] {
                             const FolderItemPtr target = file(QString("unreadable%1.xml").arg(index));
                             EXPECT_TRUE(bad.make(target->absolutePath()));
                             return target;
                         },
                         1});
    for (const Case& c : cases) {
        // Clearing the dialogs makes the one-message count hold for each case on its own.
        dialogs().clear();
        auto reader = openTimer<Stopwatch>();
        const ActionPtr before = reader->ActionToFire();
        reader->Load(c.make());
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1) << c.name;
        EXPECT_TRUE(shown[0].endsWith("\nCode: " + QString::number(c.code)))
            << c.name << ": " << shown[0].toStdString();
        // The message must be longer than the bare code suffix, so the failure's own text comes
        // before it.
        EXPECT_GT(shown[0].size(), QString("\nCode: 1").size()) << c.name; // the failure's own message
        EXPECT_EQ(reader->ActionToFire(), before) << c.name;
        EXPECT_EQ(reader->pTimerAttributes, 0u) << c.name;
    }
}

// A missing file and a null item both load nothing and show nothing, so the time limit stays at
// its default 600.
TEST_F(SettingsFileTest, MissingFileIsSkippedSilently) {
    watch->Load(file("nowhere.xml"));
    watch->Load(nullptr);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(watch->TimeLimit(), 600);
}

// Store returns false without a message when the folder is missing or the item is null, and
// creates no file.
TEST_F(SettingsFileTest, StoreIntoAMissingFolderWritesNothingAndShowsNothing) {
    const FolderItemPtr target = file("missing/Chronometer.xml");
    EXPECT_FALSE(watch->Store(target, "", ""));
    EXPECT_FALSE(target->exists());
    EXPECT_FALSE(watch->Store(nullptr, "", ""));
    EXPECT_TRUE(messages().isEmpty());
}

// A control character cannot be carried in XML text, so Store fails, reports code 5 and leaves the
// earlier bytes in place.
TEST_F(SettingsFileTest, FailedStoreKeepsThePreviousFile) {
    const FolderItemPtr target = file("Chronometer.xml");
    ASSERT_TRUE(watch->Store(target, "", ""));
    QByteArray previous;
    ASSERT_TRUE(target->readAll(previous));

    // An identifier that XML cannot carry makes the status part fail: reported, and nothing written.
    watch->timerID = QStringLiteral("bad\x01name");
    EXPECT_FALSE(watch->Store(target, "", ""));
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith("\nCode: 5"));

    QByteArray after;
    ASSERT_TRUE(target->readAll(after));
    EXPECT_EQ(after, previous);
}

TEST_F(SettingsFileTest, FailedWriteKeepsThePreviousFile) {
    const FolderItemPtr target = file("Chronometer.xml");
    ASSERT_TRUE(watch->Store(target, "", ""));
    QByteArray previous;
    ASSERT_TRUE(target->readAll(previous));

    // Locking changes what Store would write, so an unchanged file shows that the write failed.
    watch->lock(true);
    bool stored = true;
    {
        // Nothing larger than a few bytes can be written, for root too.
        const FileSizeLimit limit(16);
        stored = watch->Store(target, "", "");
    }
    EXPECT_FALSE(stored);
    QByteArray after;
    ASSERT_TRUE(target->readAll(after));
    EXPECT_EQ(after, previous);
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace

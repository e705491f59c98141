// The accessories every timer inherits: recent actions, the chime and the status texts.
#include "timers/TimerLabel.h"

#include "platform/FolderItem.h"
#include "timers/ActionNone.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/StopwatchProbe.h"
#include "timers/SystemSounds.h"
#include "timers/TimerTestSupport.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Each test gets a fresh Stopwatch from openTimer and its own temporary folder, so recent-action
// lists and files never carry over from one test to the next.
class AccessoriesTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        // The file tests build every path inside this folder, so they cannot run without it.
        ASSERT_TRUE(folder.isValid());
        watch = openTimer<Stopwatch>();
    }

    // The path only has to lie inside the temporary folder; the file need not exist yet, which
    // lets tests check whether a write created it.
    FolderItemPtr file(const QString& name) const { return FolderItem::fromPath(folder.filePath(name)); }

    // Stores actions with the intervals 1..count as recent actions.
    void storeRecent(int count) {
        // Storing the intervals 1..count makes each recent entry identifiable by its ActionTime
        // when recentIntervals reads the list back.
        for (int i = 1; i <= count; ++i) {
            watch->ActionToFire(soundAction(i));
            watch->ActionStore();
        }
    }

    // Reads the list by selecting each entry with ActionToFire(i), so the timer's current action
    // changes: afterwards it is the last entry.
    std::vector<double> recentIntervals() {
        std::vector<double> times;
        for (std::int32_t i = 0; i < watch->ActionsListCount(); ++i) {
            watch->ActionToFire(i);
            times.push_back(watch->ActionToFire()->ActionTime());
        }
        return times;
    }

    QTemporaryDir folder;
    std::unique_ptr<Stopwatch> watch;
};

// Recent actions ---------------------------------------------------------------------------------

TEST_F(AccessoriesTest, StoringKeepsTheTenNewestCopies) {
    // Eleven stores against a limit of ten: the oldest entry, interval 1, is dropped, and the rest
    // stay in order from oldest to newest.
    storeRecent(11);
    EXPECT_EQ(watch->ActionsListCount(), 10);
    EXPECT_EQ(recentIntervals(), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(AccessoriesTest, StoredEntryIsACopy) {
    auto action = soundAction(30);
    watch->ActionToFire(action);
    watch->ActionStore();
    // The original is changed after it was stored; because the stored entry keeps 30, the list
    // must hold its own copy.
    action->ActionTime(90);
    ASSERT_TRUE(watch->ActionToFire(0));
    // Selecting entry 0 must give back a different object from the one that was stored.
    EXPECT_NE(watch->ActionToFire(), action);
    EXPECT_EQ(watch->ActionToFire()->ActionTime(), 30);
}

TEST_F(AccessoriesTest, ActionNoneAndNoActionAreNotStored) {
    watch->ActionStore(); // the default ActionNone
    watch->ActionToFire(nullptr);
    watch->ActionStore();
    EXPECT_EQ(watch->ActionsListCount(), 0);
}

TEST_F(AccessoriesTest, PickingARecentActionByIndex) {
    storeRecent(3);
    EXPECT_TRUE(watch->ActionToFire(0));
    EXPECT_EQ(watch->ActionToFire()->ActionTime(), 1);
    // Picking a recent action also sets the timer's limit to that action's interval.
    EXPECT_EQ(watch->TimeLimit(), 1);
    // Indexes 3 (equal to the count) and -1 are out of range: both return false and leave the
    // current action and the list as they were.
    EXPECT_FALSE(watch->ActionToFire(3));
    EXPECT_FALSE(watch->ActionToFire(-1));
    EXPECT_EQ(watch->ActionToFire()->ActionTime(), 1);
    EXPECT_EQ(watch->ActionsListCount(), 3);
}

TEST_F(AccessoriesTest, ActionsListAppendsOneLinePerRecentAction) {
    watch->ActionToFire(soundAction(90));
    watch->ActionStore();
    QStringList lines{"kept"};
    watch->ActionsList(lines);
    ASSERT_EQ(lines.size(), 2);
    // The new line goes after the lines already in the list; 90 s is written in every unit, zero
    // parts included: 0 d, 0 h, 1 min, 30 s.
    EXPECT_EQ(lines[1], "After 0 d, 0 h, 1 min, 30 s " + watch->ActionToFire()->ActionDescription());
}

TEST_F(AccessoriesTest, RecentActionsFileRoundTripAppends) {
    storeRecent(3);
    const FolderItemPtr target = file("recent.xml");
    // Reading the file back appends to the list instead of replacing it, so 1, 2, 3 appears twice;
    // six entries stay under the limit of ten.
    ASSERT_TRUE(watch->ActionsListToFile(target, "", ""));
    watch->ActionsListFromFile(target);
    EXPECT_EQ(recentIntervals(), (std::vector<double>{1, 2, 3, 1, 2, 3}));
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(AccessoriesTest, RecentActionsFileWritesNothingWithoutEntriesOrFile) {
    const FolderItemPtr target = file("none.xml");
    // An empty list returns false and creates no file; with one entry stored, a null target and a
    // target in a folder that does not exist also return false.
    EXPECT_FALSE(watch->ActionsListToFile(target, "", ""));
    EXPECT_FALSE(target->exists());
    storeRecent(1);
    EXPECT_FALSE(watch->ActionsListToFile(nullptr, "", ""));
    EXPECT_FALSE(watch->ActionsListToFile(file("missing/recent.xml"), "", ""));
}

TEST_F(AccessoriesTest, RecentActionsFileReading) {
    struct Case {
        const char* name;
        const char* content;
        std::vector<double> expected;
    };
    // The cases show the reader's rules: the root's name is not checked, non-ACTION children are
    // skipped, an unknown NAME stops reading and drops every later entry, and text that is not XML
    // yields nothing.
    const Case cases[] = {
        {"another root", "<OTHER><ACTION NAME=\"PlaySystemSound\"><TIME>5</TIME></ACTION></OTHER>", {5}},
        {"other children skipped",
         "<ACTIONSLIST><X/><ACTION NAME=\"PlaySystemSound\"><TIME>7</TIME></ACTION></ACTIONSLIST>",
         {7}},
        {"unknown kind ends the reading",
         "<ACTIONSLIST><ACTION NAME=\"PlaySystemSound\"><TIME>8</TIME></ACTION><ACTION NAME=\"Nope\"/>"
         "<ACTION NAME=\"PlaySystemSound\"><TIME>9</TIME></ACTION></ACTIONSLIST>",
         {8}},
        {"not XML", "<ACTIONSLIST>", {}},
    };
    for (const Case& c : cases) {
        // A new timer for each case keeps the lists apart, since reading appends to what is
        // already there.
        auto reader = openTimer<Stopwatch>();
        const FolderItemPtr source = file("read.xml");
        ASSERT_TRUE(source->writeAll(QByteArray(c.content)));
        reader->ActionsListFromFile(source);
        std::vector<double> times;
        for (std::int32_t i = 0; i < reader->ActionsListCount(); ++i) {
            reader->ActionToFire(i);
            times.push_back(reader->ActionToFire()->ActionTime());
        }
        EXPECT_EQ(times, c.expected) << c.name;
    }
    EXPECT_TRUE(dialogs().messages.empty()); // reading recent actions reports nothing
}

// Chime ------------------------------------------------------------------------------------------

TEST_F(AccessoriesTest, ChimeSoundsOnItsRhythmFromTheStartWithoutDrift) {
    // At 15 s the chime is due every 900 ticks, so a tick is a sixtieth of a second.
    const FolderItemPtr sound = FolderItem::fromPath(SystemSounds::defaultSoundPath());
    watch->Ticker(sound, 15, true);
    ASSERT_TRUE(watch->Ticker());
    watch->Start();
    const std::int64_t started = clock->ticks();
    std::vector<std::int64_t> chimes;
    sounds->onPlay = [&] { chimes.push_back(clock->ticks()); };

    // Ticks that never meet the chime moments: every chime is noticed late, which must not add up.
    const std::int64_t step = 7;
    // 180000 ticks hold 200 intervals of 900; a step of 7 does not divide 900, so each chime is
    // noticed up to 6 ticks after its moment.
    for (std::int64_t t = 0; t < 200 * 900; t += step)
        tickAfter(*watch, step);

    ASSERT_EQ(chimes.size(), 200u);
    for (std::size_t k = 0; k < chimes.size(); ++k) {
        // Chime k is due at started + (k + 1) * 900, measured from the start rather than from the
        // previous chime, so lateness cannot add up.
        const std::int64_t due = started + static_cast<std::int64_t>(k + 1) * 900;
        EXPECT_GE(chimes[k], due) << "chime " << k;
        EXPECT_LT(chimes[k], due + step) << "chime " << k;
    }
    EXPECT_EQ(sounds->played.front(), SystemSounds::defaultSoundPath());
}

TEST_F(AccessoriesTest, ChimeAfterASleepSoundsOnceAndKeepsItsRhythm) {
    watch->Ticker(FolderItem::fromPath(SystemSounds::defaultSoundPath()), 15, true);
    watch->Start();
    const std::int64_t started = clock->ticks();
    std::vector<std::int64_t> chimes;
    sounds->onPlay = [&] { chimes.push_back(clock->ticks()); };

    // The first chime is due at 900 ticks and heard at 1000. The second call jumps to 10050, past
    // ten moments (1800 through 9900), and must give one chime only.
    tickAfter(*watch, 1000);          // one chime due, noticed 100 ticks late
    tickAfter(*watch, 10 * 900 + 50); // asleep over ten chime moments
    ASSERT_EQ(chimes.size(), 2u);
    // From 10050, 150 steps of 6 reach 10950. The moment 10800 lies on the way, and step 125 lands
    // exactly on it, so the third chime sits exactly on the 900-tick grid.
    for (int i = 0; i < 150; ++i) // 900 ticks more: exactly one chime, on the rhythm
        tickAfter(*watch, 6);
    ASSERT_EQ(chimes.size(), 3u);
    EXPECT_EQ((chimes[2] - started) % 900, 0);
}

// Each interval runs for 300 ticks (5 s). At most one chime a second allows 4 or 5 chimes, at
// least 60 ticks apart. After Stop, the number of sounds played must not grow.
TEST_F(AccessoriesTest, ChimeRingsAtMostOnceASecondWhateverItsIntervalAndNeverWhenStopped) {
    // Intervals a hand-made file or preference can hold: none of them rings on every tick.
    for (const double interval :
         {0.0, -5.0, 0.001, std::nan(""), -std::numeric_limits<double>::infinity(), 1.0}) {
        // whileRunning counts played sounds, so the list is emptied for each interval.
        sounds->played.clear();
        watch->Ticker(FolderItem::fromPath(SystemSounds::defaultSoundPath()), interval, true);
        watch->Start();
        std::vector<std::int64_t> chimes;
        sounds->onPlay = [&] { chimes.push_back(clock->ticks()); };
        // Five seconds of ticks of a tenth of a second.
        for (int i = 0; i < 50; ++i)
            tickAfter(*watch, 6);
        EXPECT_GE(chimes.size(), 4u) << interval;
        EXPECT_LE(chimes.size(), 5u) << interval;
        for (std::size_t i = 1; i < chimes.size(); ++i)
            EXPECT_GE(chimes[i] - chimes[i - 1], 60) << interval;
        watch->Stop();
        const qsizetype whileRunning = sounds->played.size();
        for (int i = 0; i < 20; ++i)
            tickAfter(*watch, 6);
        EXPECT_EQ(sounds->played.size(), whileRunning) << interval;
        // The handler captures this iteration's chimes vector, which goes out of scope at the end
        // of the loop body.
        sounds->onPlay = nullptr;
    }
}

// The first chime is due after 60 ticks. The handler ticks the timer again from inside the sound;
// the 18 ticks it adds do not reach the next second, and a depth of 1 shows that no play began
// while another was still running.
TEST_F(AccessoriesTest, ChimeThatRunsTheEventLoopDoesNotStartAgainInsideItself) {
    watch->Ticker(FolderItem::fromPath(SystemSounds::defaultSoundPath()), 1, true);
    watch->Start();
    int depth = 0;
    int deepest = 0;
    sounds->onPlay = [&] {
        // While the sound plays, time passes and other ticks reach the timer.
        ++depth;
        deepest = std::max(deepest, depth);
        for (int i = 0; i < 3; ++i)
            tickAfter(*watch, 6);
        --depth;
    };
    tickAfter(*watch, 60);
    EXPECT_EQ(sounds->played.size(), 1);
    EXPECT_EQ(deepest, 1);
}

TEST_F(AccessoriesTest, SettingAndClearingTheChime) {
    const FolderItemPtr sound = FolderItem::fromPath(SystemSounds::defaultSoundPath());
    watch->Ticker(sound, 30, true);
    // A null sound with the enabled flag true keeps the chime; a false flag clears it, whatever
    // sound is given.
    watch->Ticker(nullptr, 0, true); // no sound: the chime stays
    EXPECT_TRUE(watch->Ticker());
    watch->Ticker(nullptr, 0, false);
    EXPECT_FALSE(watch->Ticker());
}

// Status texts -----------------------------------------------------------------------------------

TEST_F(AccessoriesTest, ShortDescription) {
    EXPECT_EQ(watch->StatusShortDescription(), "Idle\n");
    watch->Start();
    EXPECT_EQ(watch->StatusShortDescription(), "Running\n"); // an ActionNone adds nothing

    auto action = soundAction(90);
    watch->ActionToFire(action);
    const QString description = action->ActionDescription();
    EXPECT_EQ(watch->StatusShortDescription(), "Running\n\nAfter 0 d, 0 h, 1 min, 30 s\n" + description);

    watch->Repeat(true);
    // 5400 ticks are 90 s: the action fires and, with Repeat on, the text says "Every" instead of
    // "After".
    tickAfter(*watch, 90 * 60); // fires and re-arms one interval further
    EXPECT_EQ(watch->StatusShortDescription(), "Running\n\nEvery 0 d, 0 h, 1 min, 30 s\n" + description);
}

TEST_F(AccessoriesTest, TimeDescriptionNamesOnlyTheNonZeroParts) {
    struct Case {
        std::int32_t seconds;
        const char* expected;
    };
    // 3605 s is 1 h and 5 s; 90061 s is 86400 + 3600 + 60 + 1. Zero parts are left out, but zero
    // as a whole still shows as "0 s".
    const Case cases[] = {
        {5, "Time Elapsed: 5 s\n\n\n"},
        {3605, "Time Elapsed: 1 h, 5 s\n\n\n"},
        {0, "Time Elapsed: 0 s\n\n\n"},
        {90061, "Time Elapsed: 1 d, 1 h, 1 min, 1 s\n\n\n"},
    };
    for (const Case& c : cases) {
        watch->SecondsToTime(c.seconds);
        EXPECT_EQ(watch->StatusTimeDescription(), c.expected) << c.seconds;
    }
}

TEST_F(AccessoriesTest, ActionDescription) {
    EXPECT_EQ(watch->StatusActionDescription(), "No action\n");

    auto action = soundAction(600);
    watch->ActionToFire(action);
    watch->Start();
    // 6000 ticks are 100 s, so 500 s of the 600 s are left, which is 8 min 20 s.
    tickAfter(*watch, 6000); // 100 s: 500 s left
    const Date end(clock->nowSeconds() + 500);
    EXPECT_EQ(watch->StatusActionDescription(), end.longDate() + " at " + end.longTime() + "\n" +
                                                    action->ActionDescription() +
                                                    "\nRemaining: 0 d, 0 h, 8 min, 20 s\n");

    // Idle and past its end moment: the description alone and two line ends.
    watch->Stop();
    watch->ActionToFire(soundAction(60));
    EXPECT_EQ(watch->StatusActionDescription(), action->ActionDescription() + "\n\n");
}

// An action whose sound file is gone is described as not set up, never as an empty line.
TEST_F(AccessoriesTest, AnActionNotSetUpIsDescribedAsSuch) {
    // The sound file named in URL is never created, so the action lacks a usable setting.
    auto action = NewObject<ActionPlaySystemSnd>();
    action->Parameter(QStringLiteral("URL"), Variant(folder.filePath("gone.oga")));
    action->ActionTime(90);
    watch->ActionToFire(action);
    watch->Start();
    const QString shown = "Play Alert Sound is not set up: no alert sound is chosen, or the file is gone.";
    // The short description uses the general "Invalid Action Parameter(s)"; the action description
    // carries the kind's own longer text.
    EXPECT_EQ(watch->StatusShortDescription(),
              "Running\n\nAfter 0 d, 0 h, 1 min, 30 s\nInvalid Action Parameter(s)");
    EXPECT_TRUE(watch->StatusActionDescription().contains("\n" + shown + "\n"))
        << watch->StatusActionDescription().toStdString();
}

TEST_F(AccessoriesTest, StatusBlockHasABoldHeadingAndThreePlainParts) {
    const auto doc = watch->StatusDescription();
    const Date now;
    // The heading stamps the current long date and time, so the expected text is built right after
    // the document is made.
    const QString heading = "Stopwatch-" + now.longDate() + " " + now.longTime();
    EXPECT_EQ(doc->toPlainText(), heading + "\nIdle\nNo action\nTime Elapsed: 0 s\n\n\n");

    const QTextBlock first = doc->firstBlock();
    QTextCursor cursor(first);
    // charFormat reports the character before the cursor, so the cursor moves one character in to
    // read the heading's first character; the same is done below for the first plain block.
    cursor.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    const QTextBlock second = first.next();
    QTextCursor plain(second);
    plain.movePosition(QTextCursor::NextCharacter);
    EXPECT_NE(plain.charFormat().fontWeight(), QFont::Bold);
}

} // namespace

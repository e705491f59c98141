/*
 * Tests the system-sound action: its two extra keys, how "URL" picks the target and the
 * description, how "NTMS" repeats plays at least 61 ticks apart with IsRunning true only during
 * the repeats, and what ends them (ExecuteCancel, a lowered count, the application ending). It
 * also covers unmuting before the first play, failure reports, ring counts brought into range when
 * read, and copies made mid-run. The fixture creates a sound file and an action pointing at it,
 * and collects ActionError reports as "code message". It hooks the player so each play records the
 * tick and whether the action was running, then calls the test's onPlay with the play's number
 * counted from 1.
 */
#include "timers/ActionTestSupport.h"

#include "platform/SystemLog.h"
#include "platform/XmlDocument.h"
#include "timers/ActionNone.h"
#include "timers/ActionPlaySystemSnd.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace actiontest;

namespace {

class ActionPlaySystemSndTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // The file must exist for the target to be found; its content is never played.
        soundFile = FolderItem::fromPath(folder.path() + "/bell.oga");
        soundFile->writeAll("not really audio: the recording player only looks at the name");
        action = NewObject<ActionPlaySystemSnd>();
        action->Parameter("URL", soundFile->absolutePath());
        // Every failure report lands here as "code message", for example "-50 Invalid Action
        // Parameter(s)".
        action->ActionError = [this](std::int32_t code, const QString& message) {
            errors.append(QStringLiteral("%1 %2").arg(code).arg(message));
        };
        // Runs at each play: records the tick and the running state, then lets the test act at
        // that play.
        player->onPlay = [this] {
            playTicks.push_back(clock->ticks());
            runningAtPlay.push_back(action->IsRunning());
            // The number passed is the count of plays so far, so the first play is 1.
            if (onPlay)
                onPlay(static_cast<int>(playTicks.size()));
        };
    }

    QTemporaryDir folder;
    FolderItemPtr soundFile;
    std::shared_ptr<ActionPlaySystemSnd> action;
    QStringList errors;
    std::vector<std::int64_t> playTicks;
    std::vector<bool> runningAtPlay;
    // Set by a test to act at a chosen play, for example cancel at play 1 or lower the count at
    // play 2.
    std::function<void(int play)> onPlay;
};

// Eight common keys come first, then "NTMS" at index 8 and "SPTM" at 9, both Int32 1.
TEST_F(ActionPlaySystemSndTest, NewActionAddsItsTwoKeysAfterTheCommonOnes) {
    const auto fresh = NewObject<ActionPlaySystemSnd>();
    const DictionaryPtr params = fresh->propertiesList();
    ASSERT_EQ(params->count(), 10u);
    EXPECT_EQ(params->keyAt(0).toString(), "NAME");
    EXPECT_EQ(params->keyAt(8).toString(), "NTMS");
    EXPECT_EQ(params->keyAt(9).toString(), "SPTM");
    EXPECT_EQ(params->valueAt(8), Variant(std::int32_t{1}));
    EXPECT_EQ(params->valueAt(8).kind(), VariantKind::Int32);
    EXPECT_EQ(params->valueAt(9), Variant(std::int32_t{1}));
    EXPECT_EQ(params->valueAt(9).kind(), VariantKind::Int32);
    EXPECT_EQ(fresh->Name(), "PlaySystemSound");
    EXPECT_TRUE(fresh->HasGUI());
    EXPECT_FALSE(fresh->IsRunning());
}

// The target is the file named by "URL" when it exists; the description quotes its file name.
TEST_F(ActionPlaySystemSndTest, TargetIsTheExistingFileNamedByUrl) {
    EXPECT_EQ(action->ActionTarget()->absolutePath(), soundFile->absolutePath());
    EXPECT_TRUE(action->IsValid());
    EXPECT_EQ(action->ActionDescription(), "Play system sound \"bell.oga\"");

    // An empty URL and a missing file both give no target, an invalid action and an empty
    // description.
    for (const QString& url : {QString(), folder.path() + "/gone.oga"}) {
        SCOPED_TRACE(url.toStdString());
        action->Parameter("URL", url);
        EXPECT_EQ(action->ActionTarget(), nullptr);
        EXPECT_FALSE(action->IsValid());
        EXPECT_EQ(action->ActionDescription(), "");
    }
}

// The file name itself holds "^0"; it is expected in the description once, not filled in a second
// time.
TEST_F(ActionPlaySystemSndTest, DescriptionInsertsANameHoldingThePlaceholderOnce) {
    const FolderItemPtr odd = FolderItem::fromPath(folder.path() + "/^0.oga");
    odd->writeAll("x");
    action->Parameter("URL", odd->absolutePath());
    EXPECT_EQ(action->ActionDescription(), "Play system sound \"^0.oga\"");
}

// A count of 1, 0 or -3 plays once, and the action is not running at that play.
TEST_F(ActionPlaySystemSndTest, FewerThanTwoPlaysGiveOnePlayWithoutRunning) {
    for (const Variant& plays :
         {Variant(std::int32_t{1}), Variant(std::int32_t{0}), Variant(std::int32_t{-3})}) {
        SCOPED_TRACE(plays.toString().toStdString());
        player->played.clear();
        runningAtPlay.clear();
        // Cancels at each single play; the final run shows these requests were not kept.
        onPlay = [this](int) { action->ExecuteCancel(); };
        action->Parameter("NTMS", plays);
        action->Execute();
        EXPECT_EQ(player->played, QStringList({soundFile->absolutePath()}));
        EXPECT_EQ(runningAtPlay, std::vector<bool>({false}));
        EXPECT_FALSE(action->IsRunning());
    }
    // The cancel requests made while nothing repeated left no trace: the next run repeats fully.
    onPlay = nullptr;
    // The driver moves the clock so the wait between the two plays can end.
    ClockDriver driver(clock);
    player->played.clear();
    action->Parameter("NTMS", std::int32_t{2});
    action->Execute();
    EXPECT_EQ(player->played.size(), 2);
    EXPECT_TRUE(errors.isEmpty());
}

// Three plays give two waits of at least 61 ticks each.
TEST_F(ActionPlaySystemSndTest, RepeatsStartMoreThanSixtyTicksApart) {
    // "NTMS" read back from a timer file is text.
    for (const Variant& plays : {Variant(std::int32_t{3}), Variant("3")}) {
        SCOPED_TRACE(plays.toString().toStdString());
        playTicks.clear();
        runningAtPlay.clear();
        ClockDriver driver(clock);
        action->Parameter("NTMS", plays);
        action->Execute();
        ASSERT_EQ(playTicks.size(), 3u);
        EXPECT_GE(playTicks[1] - playTicks[0], 61);
        EXPECT_GE(playTicks[2] - playTicks[1], 61);
        // false, true, true: the action counts as running only once a repeat is under way, not at
        // the first play.
        EXPECT_EQ(runningAtPlay, std::vector<bool>({false, true, true}));
        EXPECT_FALSE(action->IsRunning());
        EXPECT_TRUE(errors.isEmpty());
    }
}

// Cancels during the first wait, when exactly one play has happened and the action is running.
TEST_F(ActionPlaySystemSndTest, CancelDuringTheWaitEndsTheRepeats) {
    action->Parameter("NTMS", std::int32_t{5});
    ClockDriver driver(clock);
    bool cancelled = false;
    driver.onTick = [&](std::int64_t) {
        if (!cancelled && playTicks.size() == 1 && action->IsRunning()) {
            action->ExecuteCancel();
            cancelled = true;
        }
    };
    action->Execute();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(playTicks.size(), 1u);
    EXPECT_FALSE(action->IsRunning());

    // The request does not outlive the run.
    driver.onTick = nullptr;
    // A fresh run with a count of 2 plays twice, so the cancel was cleared with the run that took
    // it.
    playTicks.clear();
    action->Parameter("NTMS", std::int32_t{2});
    action->Execute();
    EXPECT_EQ(playTicks.size(), 2u);
}

// The count is expected to be read again between plays: lowering it to 2 at play 2 ends the run
// there.
TEST_F(ActionPlaySystemSndTest, LoweringTheCountWhileWaitingEndsTheRepeats) {
    action->Parameter("NTMS", std::int32_t{5});
    onPlay = [this](int play) {
        if (play == 2)
            action->Parameter("NTMS", std::int32_t{2});
    };
    ClockDriver driver(clock);
    action->Execute();
    EXPECT_EQ(playTicks.size(), 2u);
    EXPECT_FALSE(action->IsRunning());
}

// The changes are recorded at play 1, so the unmuting must already have happened by then.
TEST_F(ActionPlaySystemSndTest, AMutedOutputIsUnmutedBeforeTheFirstPlay) {
    audio->mute = 1;
    QStringList atFirstPlay;
    onPlay = [&](int play) {
        if (play == 1)
            atFirstPlay = audioChanges();
    };
    action->Execute();
    EXPECT_EQ(atFirstPlay, QStringList({"setMuteValue 1 0", "setVolume 16777472"}));
}

// Each case fails before anything plays, and the still-muted output is left unchanged, so unmuting
// comes after these checks.
TEST_F(ActionPlaySystemSndTest, FailuresAreReportedWithCodeMinus50AndLeaveTheOutputAlone) {
    audio->mute = 1;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"no target", [this] { action->Parameter("URL", ""); }, "-50 Invalid Action Parameter(s)"},
        {"missing file", [this] { action->Parameter("URL", folder.path() + "/gone.oga"); },
         "-50 Invalid Action Parameter(s)"},
        {"refused by the player", [this] { player->refused.append(soundFile->absolutePath()); },
         "-50 An error occurred while trying to play system sound \"bell.oga\""},
        {"no sound output", [this] { player->soundOutput = false; },
         "-50 There is no sound output on this computer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // Resets what the previous case changed, before this case prepares its own failure.
        player->refused.clear();
        player->soundOutput = true;
        action->Parameter("URL", soundFile->absolutePath());
        c.prepare();
        action->Execute();
        EXPECT_EQ(errors, QStringList({c.expected}));
        EXPECT_TRUE(player->played.isEmpty());
        EXPECT_TRUE(audioChanges().isEmpty());
    }
}

// The copy takes only the source's keys, so "NTMS" is missing, which is reported as invalid
// parameters.
TEST_F(ActionPlaySystemSndTest, AMissingPlayCountIsReportedAndNothingPlays) {
    // A copy of an action without "NTMS" lacks it too.
    const auto none = NewObject<ActionNone>();
    none->Parameter("URL", soundFile->absolutePath());
    const auto copy = NewObject<ActionPlaySystemSnd>(ActionPtr(none));
    QStringList reported;
    copy->ActionError = [&](std::int32_t code, const QString& message) {
        reported.append(QStringLiteral("%1 %2").arg(code).arg(message));
    };
    copy->Execute();
    EXPECT_EQ(reported, QStringList({"-50 Invalid Action Parameter(s)"}));
    EXPECT_TRUE(player->played.isEmpty());
    EXPECT_FALSE(copy->IsRunning());
}

// For this kind, switching the beep on through the setter stores false; a "BEEP" stored directly
// is still read back as true.
TEST_F(ActionPlaySystemSndTest, TheBeepOptionCannotBeSwitchedOnButAStoredOneIsRead) {
    action->playAlertBeforeExec(true);
    EXPECT_EQ(action->Parameter("BEEP"), Variant(false));
    EXPECT_FALSE(action->playAlertBeforeExec());
    action->Parameter("BEEP", true);
    action->playAlertBeforeExec(false);
    EXPECT_TRUE(action->playAlertBeforeExec());
}

// A ring count read from a timer file or the preferences is one the ring-count menu offers (1 to
// 5): anything else is replaced, with a line in the system log, and never used.
TEST_F(ActionPlaySystemSndTest, RingCountsReadFromFilesAreBroughtIntoTheMenusRange) {
    // Counts above 5 become 5, counts below 1 and text with no number become 1, and a fraction is
    // dropped: "2.5" gives 2.
    QStringList logged;
    SystemLog::setWriter([&](const QString& line) { logged << line; });
    struct Case {
        const char* stored;
        std::int32_t rings;
    };
    const Case cases[] = {{"2147483647", 5}, {"6", 5},   {"1e12", 5}, {"99999999999999999999", 5},
                          {"0", 1},          {"-3", 1},  {"ring", 1}, {"2.5", 2},
                          {"nan", 1},        {"inf", 5}, {"-inf", 1}, {"1", 1},
                          {"3", 3},          {"5", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Kept only when the text is exactly the decimal of the result, for example "3" for 3;
        // "2.5" becomes 2 and is logged.
        const bool kept = QString::number(c.rings) == c.stored;
        XmlDocument timerFile;
        timerFile.loadXml(
            QStringLiteral("<ACTION NAME=\"PlaySystemSound\"><NTMS>%1</NTMS></ACTION>").arg(c.stored));
        auto preferences = std::make_shared<Dictionary>();
        preferences->setValue("NAME", QStringLiteral("PlaySystemSound"));
        preferences->setValue("NTMS", QString(c.stored));
        // The two ways a count is read: from a timer file's element, and from a preferences
        // dictionary.
        const std::function<void(ActionPlaySystemSnd&)> reads[] = {
            [&](ActionPlaySystemSnd& read) { read.XmlRead(timerFile.documentElement()); },
            [&](ActionPlaySystemSnd& read) { read.propertiesList(preferences); }};
        for (const auto& readInto : reads) {
            logged.clear();
            const auto read = NewObject<ActionPlaySystemSnd>();
            readInto(*read);
            EXPECT_EQ(read->Parameter("NTMS").toInt32(), c.rings);
            ASSERT_EQ(logged.size(), kept ? 0 : 1);
            if (!kept) {
                // The log line quotes the text as it was stored.
                EXPECT_TRUE(logged.front().contains(QStringLiteral("\"%1\"").arg(c.stored)))
                    << logged.front().toStdString();
            }
        }
    }
    // Restores the default writer before the run below.
    SystemLog::setWriter(nullptr);

    // A count set later rings no more than the menu's most either.
    ClockDriver driver(clock);
    // Set directly rather than read, the largest 32-bit count still gives only five plays.
    action->Parameter("NTMS", std::int32_t{2147483647});
    action->Execute();
    EXPECT_EQ(playTicks.size(), 5u);
    EXPECT_FALSE(action->IsRunning());
}

// The rings stop as the application ends: when a termination signal or the session's end asks
// for it, and when the application was told to quit while they waited (its event loop no longer
// runs then, and the wait must not spin on without it).
TEST_F(ActionPlaySystemSndTest, TheRepeatsStopWhenTheApplicationEnds) {
    // Two ways to end: marking the application as ending, and quitting its event loop.
    const std::function<void()> endings[] = {
        [this] { app->markEnding(); },
        [] { QCoreApplication::quit(); },
    };
    for (std::size_t i = 0; i < std::size(endings); ++i) {
        SCOPED_TRACE(i);
        // A fresh application object for each way to end.
        app.reset();
        app = std::make_unique<ZRKAppBundle>();
        app->open();
        playTicks.clear();
        action->Parameter("NTMS", std::int32_t{5});
        onPlay = [&](int play) {
            if (play == 2)
                endings[i]();
        };
        ClockDriver driver(clock);
        // Run from the application's own event loop, which the quit ends.
        QTimer::singleShot(0, [this] {
            action->Execute();
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        // The ending at play 2 stops the repeats after that play.
        EXPECT_EQ(playTicks.size(), 2u);
        EXPECT_FALSE(action->IsRunning());
        EXPECT_TRUE(app->isEnding());
    }
}

// The copy made at play 2, while the source is running, is expected idle with the same count.
TEST_F(ActionPlaySystemSndTest, ACopyStartsIdle) {
    action->Parameter("NTMS", std::int32_t{3});
    ActionPtr copy;
    onPlay = [&](int play) {
        if (play == 2)
            copy = ActionFactory::NewActionCopy(action);
    };
    ClockDriver driver(clock);
    action->Execute();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsRunning());
    EXPECT_EQ(copy->Parameter("NTMS"), Variant(std::int32_t{3}));
}

} // namespace

#include "timers/TimerLabel.h"

#include "timers/ActionNone.h"
#include "timers/StopwatchProbe.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerManager.h"
#include "timers/TimerTestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class StopwatchTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        watch = openTimer<Stopwatch>();
        events = std::make_unique<TimerEvents>(*watch);
        watch->pTleftReceiver = &timeLeft;
        watch->pHSecondsReceiver = &tenths;
    }

    // Ticks every 100 ms (6 ticks) or every step ticks until the given number of ticks has passed.
    void run(std::int64_t ticks, std::int64_t step = 6) {
        for (std::int64_t done = 0; done < ticks; done += step)
            tickAfter(*watch, step);
    }

    std::unique_ptr<Stopwatch> watch;
    std::unique_ptr<TimerEvents> events;
    StaticText timeLeft;
    StaticText tenths;
};

TEST_F(StopwatchTest, NewStopwatchShowsZeroAndHoldsTheDefaultAction) {
    EXPECT_EQ(watch->text(), "00:00:00");
    const ActionPtr action = watch->ActionToFire();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Name(), "ActionNone");
    EXPECT_EQ(action->ActionTime(), 600);
    EXPECT_EQ(watch->TimeLimit(), 600);
    EXPECT_EQ(watch->ServiceID(), "Chronometer");
    EXPECT_EQ(watch->displayName(), "Stopwatch");
    EXPECT_FALSE(watch->IsRunning());
    EXPECT_FALSE(watch->Repeat());
    EXPECT_TRUE(watch->IsValid());
    EXPECT_TRUE(watch->isResettable());
}

TEST_F(StopwatchTest, OpeningRaisesOpenOnceAfterBuildingTheDefaultsAgain) {
    std::unique_ptr<Stopwatch> fresh(NewControl<Stopwatch>(nullptr));
    TimerEvents freshEvents(*fresh);
    fresh->ActionToFire(freshEvents.recordingAction(30));
    ActionPtr seenAtOpen;
    QObject::connect(fresh.get(), &TimerLabel::Open, [&] { seenAtOpen = fresh->ActionToFire(); });

    fresh->open();
    fresh->open();

    EXPECT_EQ(freshEvents.log, QStringList{"open"});
    ASSERT_NE(seenAtOpen, nullptr);
    EXPECT_EQ(seenAtOpen->Name(), "ActionNone");
    EXPECT_EQ(fresh->TimeLimit(), 600);
}

TEST_F(StopwatchTest, CountSurvivesStopAndStart) {
    watch->Start();
    tickAfter(*watch, 5430); // 90.5 s
    EXPECT_EQ(watch->text(), "00:01:30");
    watch->Stop();
    EXPECT_DOUBLE_EQ(watch->pStoredTime, 90.5);
    EXPECT_EQ(watch->text(), "00:01:30");

    watch->Start();
    tickAfter(*watch, 1800); // 30 s more
    EXPECT_EQ(watch->text(), "00:02:00");
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "start"}));
}

TEST_F(StopwatchTest, FiresOnceWithoutRepeatAndCountsOn) {
    const auto action = events->recordingAction(600);
    std::int64_t firedAt = -1;
    action->onExecute = [&] { firedAt = clock->ticks(); };
    watch->ActionToFire(action);
    watch->Start();
    const std::int64_t started = clock->ticks();

    run(36000 + 600); // 610 s
    EXPECT_EQ(events->log, (QStringList{"start", "timeover", "action"}));
    EXPECT_EQ(firedAt - started, 36000);
    EXPECT_EQ(watch->TimeLimit(), 0);
    EXPECT_EQ(timeLeft.text(), "");
    EXPECT_EQ(watch->text(), "00:10:10");

    run(36000);
    EXPECT_EQ(action->runs, 1);
}

TEST_F(StopwatchTest, RepeatFiresOnEveryIntervalFromTheStartWithoutDrift) {
    const auto action = events->recordingAction(60);
    std::vector<std::int64_t> fired;
    action->onExecute = [&] { fired.push_back(clock->ticks()); };
    watch->ActionToFire(action);
    watch->Repeat(true);
    watch->Start();
    const std::int64_t started = clock->ticks();

    const std::int64_t step = 7; // ticks that do not meet the end moments exactly
    run(3600 * 100 + 3, step);   // 100 intervals of a minute

    ASSERT_EQ(fired.size(), 100u);
    for (std::size_t k = 0; k < fired.size(); ++k) {
        // The first tick at or after k + 1 intervals from the start: lateness never adds up.
        const std::int64_t due = started + static_cast<std::int64_t>(k + 1) * 3600;
        EXPECT_GE(fired[k], due) << "firing " << k;
        EXPECT_LT(fired[k], due + step) << "firing " << k;
    }
    EXPECT_FALSE(events->log.contains("timeover"));
}

TEST_F(StopwatchTest, RepeatAfterAHoldOrASleepFiresOnceThenKeepsItsRhythm) {
    // A hold does not stop the count (the held span counts on resume), and a sleep moves the clock
    // in one step: either way, the interval ends passed meanwhile give one firing, not a burst.
    const std::vector<std::function<void()>> gaps = {
        [&] { clock->advanceTicks(5 * 3600 + 96); },
        [&] {
            watch->Pause();
            run(5 * 3600 + 96);
            watch->Resume();
        },
    };
    for (std::size_t g = 0; g < gaps.size(); ++g) {
        SCOPED_TRACE(g);
        watch->Reset();
        const auto action = events->recordingAction(60);
        std::vector<std::int64_t> fired;
        action->onExecute = [&] { fired.push_back(clock->ticks()); };
        watch->ActionToFire(action);
        watch->Repeat(true);
        watch->Start();
        const std::int64_t started = clock->ticks();

        run(3600 + 1200); // one firing on time
        gaps[g]();
        tickAfter(*watch, 6);
        EXPECT_EQ(fired.size(), 2u); // the missed ends, once
        run(3600);
        ASSERT_EQ(fired.size(), 3u);
        EXPECT_EQ((fired[2] - started) % 3600, 0); // on the grid of the start again
        watch->Stop();
    }
}

TEST_F(StopwatchTest, ActionWithoutIntervalNeverFires) {
    const auto action = events->recordingAction(0);
    watch->ActionToFire(action);
    watch->Start();
    run(6000);
    EXPECT_EQ(action->runs, 0);
    EXPECT_EQ(watch->TimeLimit(), 0);
}

// A repeating "every" runs its action once a second at most, as a chime does, even when its
// action is given a time of 0 while it runs (a time of 0 set before the start means no "every").
TEST_F(StopwatchTest, RepeatRunsTheActionOnceASecondAtMost) {
    const auto action = events->recordingAction(5);
    watch->ActionToFire(action);
    watch->Repeat(true);
    watch->Start();
    tickAfter(*watch, 300);
    EXPECT_EQ(action->runs, 1);
    action->ActionTime(0);
    // Ten ticks a second from 5 s to 13 s: the end at 10 s stands, then one a second.
    for (int i = 0; i < 80; ++i)
        tickAfter(*watch, 6);
    EXPECT_EQ(action->runs, 5);
}

TEST_F(StopwatchTest, ShorterActionOnARunningStopwatchFiresAtTheNextTick) {
    watch->Start();
    tickAfter(*watch, 6000); // 100 s
    const auto action = events->recordingAction(60);
    watch->ActionToFire(action);
    EXPECT_EQ(watch->text(), "00:01:40"); // the count is not changed
    tickAfter(*watch, 6);
    EXPECT_EQ(action->runs, 1);
}

TEST_F(StopwatchTest, ResetStopsARunningStopwatchAndZeroesEverything) {
    watch->Start();
    run(606); // 101 ticks
    EXPECT_EQ(tenths.text(), "1");
    watch->Reset();
    EXPECT_EQ(events->log, (QStringList{"start", "stop"}));
    EXPECT_FALSE(watch->IsRunning());
    EXPECT_EQ(watch->text(), "00:00:00");
    EXPECT_EQ(tenths.text(), "0");
    EXPECT_EQ(timeLeft.text(), "");
    EXPECT_EQ(watch->TimeLimit(), 600);

    watch->Reset();
    EXPECT_EQ(events->log.size(), 2); // an idle stopwatch raises nothing
}

TEST_F(StopwatchTest, DaysDoNotShowUnlessAskedFor) {
    watch->Start();
    tickAfter(*watch, 25 * 3600 * 60);
    EXPECT_EQ(watch->text(), "01:00:00");
    watch->displayDays = true;
    tickAfter(*watch, 6);
    EXPECT_EQ(watch->text(), "01:01:00:00");
}

// The time and its tenths digit are read together, so both must be the same count: whole tenths
// of the time counted, however often or late the display was refreshed.
TEST_F(StopwatchTest, TimeAndTenthsDigitReadTheTimeCounted) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> refreshesAfter; // ticks before each refresh
        std::int64_t unrefreshedTicks;            // ticks between the last refresh and the stop
        const char* running;                      // time.tenths at the last refresh
        const char* stopped;                      // time.tenths once stopped
    };
    const Case cases[] = {
        {"regular refreshes over a second", std::vector<std::int64_t>(11, 6), 0, "00:00:01.1", "00:00:01.1"},
        {"late refreshes", std::vector<std::int64_t>(9, 7), 0, "00:00:01.0", "00:00:01.0"},
        {"one refresh, stopped at 0.97 s", {50}, 8, "00:00:00.8", "00:00:00.9"},
        {"stopped just past a second", std::vector<std::int64_t>(9, 6), 7, "00:00:00.9", "00:00:01.0"},
        {"never refreshed, stopped at 2.5 s", {}, 150, "00:00:00.0", "00:00:02.5"},
    };
    const auto reading = [this] { return (watch->text() + "." + tenths.text()).toStdString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watch->Reset();
        watch->Start();
        for (const std::int64_t ticks : c.refreshesAfter)
            tickAfter(*watch, ticks);
        EXPECT_EQ(reading(), std::string(c.running));
        clock->advanceTicks(c.unrefreshedTicks);
        watch->Stop();
        EXPECT_EQ(reading(), std::string(c.stopped));
    }
}

TEST_F(StopwatchTest, TenthsDigitGoesOnAfterAStopAndOnlyResetClearsIt) {
    watch->Start();
    clock->advanceTicks(27); // 0.45 s
    watch->Stop();
    EXPECT_EQ(tenths.text(), "4");

    watch->Start();
    tickAfter(*watch, 24); // 0.85 s in all
    EXPECT_EQ(tenths.text(), "8");

    watch->Reset();
    EXPECT_EQ(watch->text() + "." + tenths.text(), "00:00:00.0");
    watch->Start();
    tickAfter(*watch, 6);
    EXPECT_EQ(tenths.text(), "1");
}

TEST_F(StopwatchTest, TimeLeftText) {
    struct Case {
        double endTime;
        double secondsLeft;
        const char* expected;
    };
    const Case cases[] = {
        {600, 0.5, "Remaining: \n0 d, 0 h, 0 min, 0 s"},
        {600, 0, ""},
        {600, -3, ""},
        {0, 100, ""}, // no end moment
        {600, 3725.9, "Remaining: \n0 d, 1 h, 2 min, 5 s"},
        {600, 90061, "Remaining: \n1 d, 1 h, 1 min, 1 s"},
    };
    for (const Case& c : cases) {
        watch->pEndTime = c.endTime;
        watch->DisplayExecTimeInfo(c.secondsLeft);
        EXPECT_EQ(timeLeft.text(), c.expected) << c.endTime << " / " << c.secondsLeft;
    }
}

TEST_F(StopwatchTest, TimeLeftTextFollowsTheCount) {
    watch->Start();
    tickAfter(*watch, 60 * 100); // 100 s of 600
    EXPECT_EQ(timeLeft.text(), "Remaining: \n0 d, 0 h, 8 min, 20 s");
}

TEST_F(StopwatchTest, DurationTexts) {
    struct Case {
        std::int32_t seconds;
        const char* longForm;
        const char* shortForm;
    };
    const Case cases[] = {
        {0, "0 d, 0 h, 0 min, 0 s", "00:00:00:00"},     {59, "0 d, 0 h, 0 min, 59 s", "00:00:00:59"},
        {3600, "0 d, 1 h, 0 min, 0 s", "00:01:00:00"},  {86399, "0 d, 23 h, 59 min, 59 s", "00:23:59:59"},
        {90061, "1 d, 1 h, 1 min, 1 s", "01:01:01:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(watch->SecondsToTimeString(c.seconds, true), c.longForm) << c.seconds;
        EXPECT_EQ(watch->SecondsToTimeString(c.seconds, false), c.shortForm) << c.seconds;
    }
}

TEST_F(StopwatchTest, HoldCountsItsSpanAndActsOnce) {
    watch->Start();
    tickAfter(*watch, 600); // 10 s
    watch->Pause();
    watch->Pause();
    EXPECT_EQ(events->log, (QStringList{"start", "stop"}));
    EXPECT_TRUE(watch->pIsPaused);

    clock->advanceTicks(600); // 10 s held
    watch->Resume();
    watch->Resume();
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "start"}));
    tickAfter(*watch, 6);
    EXPECT_EQ(watch->text(), "00:00:20");
}

TEST_F(StopwatchTest, PauseOnAnIdleStopwatchChangesNothing) {
    watch->Start();
    tickAfter(*watch, 600);
    watch->Stop();
    events->log.clear();

    clock->advanceTicks(600);
    watch->Pause();
    EXPECT_TRUE(events->log.isEmpty());
    EXPECT_FALSE(watch->pIsPaused);
    EXPECT_DOUBLE_EQ(watch->pStoredTime, 10.0);

    watch->Resume(); // nothing to resume
    EXPECT_FALSE(watch->IsRunning());
    EXPECT_DOUBLE_EQ(watch->pStoredTime, 10.0);
}

TEST_F(StopwatchTest, AttributeBits) {
    struct Case {
        std::function<void(bool)> set;
        std::function<bool()> get;
        std::uint32_t bit;
    };
    const Case cases[] = {
        {[&](bool v) { watch->lock(v); }, [&] { return watch->lock(); }, 1},
        {[&](bool v) { watch->launchAtStartup(v); }, [&] { return watch->launchAtStartup(); }, 2},
        {[&](bool v) { watch->Repeat(v); }, [&] { return watch->Repeat(); }, 4},
    };
    for (const Case& c : cases) {
        watch->pTimerAttributes = 0;
        c.set(true);
        EXPECT_TRUE(c.get());
        EXPECT_EQ(watch->pTimerAttributes, c.bit);
        c.set(true); // already set: no toggle
        EXPECT_EQ(watch->pTimerAttributes, c.bit);
        c.set(false);
        EXPECT_FALSE(c.get());
        c.set(false);
        EXPECT_EQ(watch->pTimerAttributes, 0u);
    }
}

TEST_F(StopwatchTest, ReceiversAreWrittenWhileSetAndDropOutWhenDestroyed) {
    auto mirror = std::make_unique<StaticText>();
    watch->gMirroredDisplay = mirror.get();
    watch->Start();
    tickAfter(*watch, 65 * 60);
    EXPECT_EQ(mirror->text(), "00:01:05");

    // Another view points the receivers at its own labels and back.
    StaticText otherLeft;
    watch->pTleftReceiver = &otherLeft;
    tickAfter(*watch, 60);
    EXPECT_FALSE(otherLeft.text().isEmpty());
    watch->pTleftReceiver = &timeLeft;

    mirror.reset();
    EXPECT_TRUE(watch->gMirroredDisplay.isNull());
    {
        StaticText gone;
        watch->pHSecondsReceiver = &gone;
    }
    tickAfter(*watch, 6);
    EXPECT_EQ(watch->text(), "00:01:06");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Failures of the actions a timer holds

namespace {

// An action that fails when it runs, and again later when told to, as a blank screen does when the
// user ends it long after the timer's moment.
class FailingAction : public Action {
public:
    using Action::Constructor;
    void Constructor() override { Action::Constructor(); }

    void Execute() override {
        NotifyActionErrorEvent(-50, name + " failed");
        if (duringRun)
            duringRun();
    }
    void failLater() { NotifyActionErrorEvent(-50, name + " failed later"); }

    QString name;
    // Runs inside Execute, after the failure: the event loop that the run lets go on.
    std::function<void()> duringRun;

protected:
    QString actionName() const override { return QStringLiteral("FailingAction"); }
};

std::shared_ptr<FailingAction> failingAction(const QString& name, double seconds) {
    auto action = NewObject<FailingAction>();
    action->name = name;
    action->ActionTime(seconds);
    return action;
}

// What a timer's ActionFailed says, with TimeOver in between.
class HeardFailures : public QObject {
public:
    explicit HeardFailures(TimerLabel& timer) {
        connect(&timer, &TimerLabel::ActionFailed, this,
                [this](const QString& message) { heard << message; });
        connect(&timer, &TimerLabel::TimeOver, this, [this] { heard << QStringLiteral("timeover"); });
    }
    QStringList heard;
};

class TimerActionFailureTest : public TimerFixture {
protected:
    void TearDown() override {
        Action::setDefaultErrorReporter(nullptr);
        TimerFixture::TearDown();
    }
};

} // namespace

// Every kind of timer takes the failures of the action it holds: at its moment (after TimeOver)
// and later, outside any run; once the timer is gone they reach no timer at all.
TEST_F(TimerActionFailureTest, EachTimerKindTakesTheFailuresOfItsActionAtItsMomentAndLater) {
    struct Case {
        const char* kind;
        std::function<std::unique_ptr<TimerLabel>()> open;
        // Gives the action an end two seconds from now.
        std::function<void(Action&)> endInTwoSeconds;
    };
    const auto inTwoSeconds = [](Action& action) { action.ActionTime(2); };
    const std::vector<Case> cases = {
        {"stopwatch", [this] { return std::unique_ptr<TimerLabel>(openTimer<Stopwatch>()); }, inTwoSeconds},
        {"count-down", [this] { return std::unique_ptr<TimerLabel>(openTimer<TimerCountDown>()); },
         inTwoSeconds},
        {"alarm clock", [this] { return std::unique_ptr<TimerLabel>(openTimer<TimerClock>()); },
         [](Action& action) { action.ActionDate(Date().totalSeconds() + 2); }},
    };
    QStringList unheld;
    Action::setDefaultErrorReporter(
        [&unheld](const Action&, std::int32_t, const QString& message) { unheld << message; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        unheld.clear();
        std::unique_ptr<TimerLabel> timer = c.open();
        HeardFailures failures(*timer);
        const auto action = failingAction(QString::fromLatin1(c.kind), 0);
        c.endInTwoSeconds(*action);
        timer->ActionToFire(action);
        timer->Start();
        for (int tick = 0; tick < 25; ++tick)
            tickAfter(*timer, 6);
        EXPECT_EQ(failures.heard, QStringList({"timeover", QString::fromLatin1(c.kind) + " failed"}));

        action->failLater();
        EXPECT_EQ(failures.heard.last(), QString::fromLatin1(c.kind) + " failed later");
        EXPECT_TRUE(unheld.isEmpty());

        timer.reset();
        action->failLater();
        EXPECT_EQ(unheld, QStringList{QString::fromLatin1(c.kind) + " failed later"});
    }
}

// Two windows' timers: while the first one's action lets the event loop run, the second one's
// moment comes and its action fails, and the first one's action reports again (as a blank screen
// ended meanwhile would). Each failure reaches the timer that holds the action, never the other,
// whichever run is going on when it is reported.
TEST_F(TimerActionFailureTest, TwoTimersNeverGetEachOthersFailures) {
    TimerManager firstWindow;
    TimerManager secondWindow;
    const auto first = openTimer<TimerCountDown>();
    const auto second = openTimer<TimerCountDown>();
    firstWindow.Push(first.get());
    secondWindow.Push(second.get());
    HeardFailures firstHeard(*first);
    HeardFailures secondHeard(*second);
    const auto firstAction = failingAction("first", 2);
    const auto secondAction = failingAction("second", 2);
    firstAction->duringRun = [&] { secondWindow.Event_Action(); };
    secondAction->duringRun = [&] { firstAction->failLater(); };
    first->ActionToFire(firstAction);
    second->ActionToFire(secondAction);
    first->Start();
    second->Start();
    clock->advanceTicks(2 * 60 + 6);

    firstWindow.Event_Action();

    EXPECT_EQ(firstHeard.heard, QStringList({"timeover", "first failed", "first failed later"}));
    EXPECT_EQ(secondHeard.heard, QStringList({"timeover", "second failed"}));
}

// The chime is the timer's own, whatever set it (the window's check box, the settings file): its
// failure reaches the timer, once.
TEST_F(TimerActionFailureTest, TheChimeIsTheTimersOwnWhereverItCameFrom) {
    QTemporaryDir folder;
    const FolderItemPtr gone = FolderItem::fromPath(folder.path() + "/gone.oga");
    const auto set = openTimer<Stopwatch>();
    set->Ticker(gone, 1, true);
    const FolderItemPtr settings = FolderItem::fromPath(folder.path() + "/Chronometer.xml");
    ASSERT_TRUE(set->Store(settings, "", ""));
    const auto loaded = openTimer<Stopwatch>();
    loaded->Load(settings);
    ASSERT_TRUE(loaded->Ticker());
    for (Stopwatch* timer : {set.get(), loaded.get()}) {
        HeardFailures failures(*timer);
        timer->Start();
        // Three intervals: a chime that cannot sound says so once, not at every interval.
        for (int interval = 0; interval < 3; ++interval)
            tickAfter(*timer, 66);
        EXPECT_EQ(failures.heard, QStringList{"Invalid Action Parameter(s)"});
    }
}

#include "timers/TimerCountDown.h"

#include "timers/ActionNone.h"
#include "timers/SystemSounds.h"
#include "timers/TimerTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

class CountDown : public TimerCountDown {
public:
    explicit CountDown(QWidget* parent = nullptr) : TimerCountDown(parent) {}
    using TimerCountDown::pDefaultEndTime;
    using TimerCountDown::pEndTime;
    using TimerCountDown::pStoredTime;
    using TimerCountDown::StatusActionDescription;
    using TimerCountDown::StatusTimeDescription;
};

class CountDownTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        countDown = openTimer<CountDown>();
        events = std::make_unique<TimerEvents>(*countDown);
        countDown->pTleftReceiver = &timeLeft;
    }

    // A count-down of the given length with a recording action.
    std::shared_ptr<RecordingAction> useLength(double seconds) {
        auto action = events->recordingAction(seconds);
        countDown->ActionToFire(action);
        events->log.clear();
        return action;
    }

    QString endText(double moment) const {
        const Date date(moment);
        return "Countdown will end at\n" + date.longDate() + " at " + date.longTime();
    }

    std::unique_ptr<CountDown> countDown;
    std::unique_ptr<TimerEvents> events;
    StaticText timeLeft;
};

TEST_F(CountDownTest, NewCountDownPlaysTheSystemSoundAfterOneHour) {
    EXPECT_EQ(countDown->text(), "01:00:00");
    const ActionPtr action = countDown->ActionToFire();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Name(), "PlaySystemSound");
    EXPECT_EQ(action->Parameter("URL").toString(), SystemSounds::defaultSoundPath());
    EXPECT_EQ(action->ActionTime(), 3600);
    EXPECT_EQ(countDown->TimeLimit(), 3600);
    EXPECT_EQ(countDown->pDefaultEndTime, 0);
    EXPECT_EQ(countDown->ServiceID(), "CountDown");
    EXPECT_EQ(countDown->displayName(), "Countdown");
    EXPECT_TRUE(countDown->isResettable());
    EXPECT_TRUE(countDown->IsValid());
}

TEST_F(CountDownTest, WithoutTheSystemSoundTheDefaultActionDoesNothing) {
    TimerDefaultSound::setPath("/nonexistent/complete.oga");
    auto other = openTimer<CountDown>();
    const ActionPtr action = other->ActionToFire();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Name(), "ActionNone");
    EXPECT_EQ(action->ActionTime(), 3600);
    EXPECT_TRUE(other->IsValid());
}

TEST_F(CountDownTest, ShowsWholeSecondsLeftAndEndsAtTheFirstTickAfterItsLength) {
    const auto action = useLength(60);
    countDown->Start();
    struct Step {
        std::int64_t atTicks; // since the start
        const char* shown;
    };
    const Step steps[] = {
        {6, "00:01:00"},  {54, "00:01:00"},   {60, "00:00:59"},
        {66, "00:00:59"}, {3540, "00:00:01"}, {3594, "00:00:01"},
    };
    std::int64_t at = 0;
    for (const Step& step : steps) {
        tickAfter(*countDown, step.atTicks - at);
        at = step.atTicks;
        EXPECT_EQ(countDown->text(), step.shown) << step.atTicks;
        EXPECT_EQ(action->runs, 0);
    }
    tickAfter(*countDown, 3600 - at);
    EXPECT_EQ(action->runs, 1);
}

TEST_F(CountDownTest, StopKeepsTheFractionAndStartGoesOnFromIt) {
    const auto action = useLength(60);
    countDown->Start();
    tickAfter(*countDown, 624); // 10.4 s
    clock->advanceTicks(6);     // 10.5 s
    countDown->Stop();
    EXPECT_DOUBLE_EQ(countDown->pStoredTime, 49.5);
    EXPECT_EQ(countDown->text(), "00:00:50");

    countDown->Start();
    tickAfter(*countDown, 6);
    EXPECT_EQ(countDown->text(), "00:00:49");
    tickAfter(*countDown, 49 * 60 - 6);
    EXPECT_EQ(countDown->text(), "00:00:00"); // half a second is left
    EXPECT_EQ(action->runs, 0);
    tickAfter(*countDown, 54);
    EXPECT_EQ(action->runs, 0);
    tickAfter(*countDown, 6); // 50 whole seconds since the new start
    EXPECT_EQ(action->runs, 1);
}

TEST_F(CountDownTest, EndWithoutRepeat) {
    const auto action = useLength(60);
    QString shownDuringAction;
    bool runningDuringAction = true;
    action->onExecute = [&] {
        shownDuringAction = countDown->text();
        runningDuringAction = countDown->IsRunning();
    };
    countDown->Start();
    tickAfter(*countDown, 1800);
    EXPECT_FALSE(timeLeft.text().isEmpty());
    tickAfter(*countDown, 1800);

    EXPECT_EQ(events->log, (QStringList{"start", "stop", "timeover", "action"}));
    EXPECT_EQ(shownDuringAction, "00:01:00");
    EXPECT_FALSE(runningDuringAction);
    EXPECT_FALSE(countDown->IsRunning());
    EXPECT_EQ(countDown->text(), "00:01:00");
    EXPECT_EQ(timeLeft.text(), "");
}

TEST_F(CountDownTest, EndWithRepeatStartsAgainAfterTheAction) {
    const auto action = useLength(60);
    countDown->Repeat(true);
    countDown->Start();
    tickAfter(*countDown, 3600);
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "action", "start"}));
    EXPECT_TRUE(countDown->IsRunning());

    tickAfter(*countDown, 60);
    EXPECT_EQ(countDown->text(), "00:00:59");
    tickAfter(*countDown, 3540);
    EXPECT_EQ(action->runs, 2);
}

TEST_F(CountDownTest, RepeatingCyclesKeepTheirLengthWhateverTickNoticesTheirEnd) {
    // Ticks of a nominal period with a jitter of up to ± jitter ticks, from a fixed seed.
    struct Case {
        double length;       // seconds
        std::int64_t period; // ticks
        std::int64_t jitter; // ticks
        int cycles;
    };
    const Case cases[] = {
        {1, 6, 2, 600},   // 1 s cycles, a tick every 100 ms ± 33 ms
        {1, 1, 0, 600},   // a tick at every tick: no lateness at all
        {60, 7, 3, 60},   // one-minute cycles for an hour, ticks off their grid
        {5, 60, 20, 120}, // ticks as slow as a second ± a third
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s, ticks " << c.period << "±" << c.jitter);
        if (countDown->IsRunning())
            countDown->Stop();
        const auto action = useLength(c.length);
        std::vector<std::int64_t> fired;
        action->onExecute = [&] { fired.push_back(clock->ticks()); };
        countDown->Repeat(true);
        countDown->Start();
        const std::int64_t started = clock->ticks();
        const auto cycleTicks = static_cast<std::int64_t>(c.length * 60);
        const std::int64_t until = started + c.cycles * cycleTicks;
        std::uint32_t seed = 12345;
        std::int64_t longestStep = 0;
        while (clock->ticks() < until) {
            seed = seed * 1664525u + 1013904223u;
            const std::int64_t wobble =
                c.jitter == 0 ? 0 : static_cast<std::int64_t>(seed >> 16) % (2 * c.jitter + 1) - c.jitter;
            const std::int64_t step = std::max<std::int64_t>(1, c.period + wobble);
            longestStep = std::max(longestStep, step);
            tickAfter(*countDown, step);
        }

        // Every cycle ended on the grid of the start, noticed less than one tick late.
        ASSERT_EQ(fired.size(), static_cast<std::size_t>(c.cycles));
        for (std::size_t k = 0; k < fired.size(); ++k) {
            const std::int64_t due = started + static_cast<std::int64_t>(k + 1) * cycleTicks;
            ASSERT_GE(fired[k], due) << "cycle " << k;
            ASSERT_LT(fired[k], due + longestStep) << "cycle " << k;
        }
        EXPECT_TRUE(countDown->IsRunning());
    }
}

TEST_F(CountDownTest, RepeatingAfterASleepEndsOnceAndTakesUpTheRunningCycle) {
    const auto action = useLength(10);
    std::vector<std::int64_t> fired;
    action->onExecute = [&] { fired.push_back(clock->ticks()); };
    countDown->Repeat(true);
    countDown->Start();
    const std::int64_t started = clock->ticks();
    for (int i = 0; i < 250; ++i) // 25 s: two cycles
        tickAfter(*countDown, 6);
    ASSERT_EQ(fired.size(), 2u);

    // Asleep from 25 s to 125.05 s: the cycles that ended at 30 … 120 s give one end, at waking.
    tickAfter(*countDown, 6003);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[2], started + 7503);
    EXPECT_TRUE(countDown->IsRunning());
    tickAfter(*countDown, 3);
    EXPECT_EQ(countDown->text(), "00:00:05"); // the cycle of 120 … 130 s runs
    while (clock->ticks() < started + 130 * 60 + 30)
        tickAfter(*countDown, 3);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[3], started + 130 * 60);
}

TEST_F(CountDownTest, RepeatingAfterAHoldEndsLaterByTheHoldOnlyAndKeepsTheLength) {
    const auto action = useLength(10);
    std::vector<std::int64_t> fired;
    action->onExecute = [&] { fired.push_back(clock->ticks()); };
    countDown->Repeat(true);
    countDown->Start();
    const std::int64_t started = clock->ticks();
    tickAfter(*countDown, 240); // 4 s into the first cycle
    countDown->Pause();
    for (int i = 0; i < 300; ++i) // held for 30 s: three lengths, nothing ends
        tickAfter(*countDown, 6);
    EXPECT_TRUE(fired.empty());
    countDown->Resume();
    for (int i = 0; i < 200; ++i) // 20 s
        tickAfter(*countDown, 6);
    // The held cycle ends 6 s after the resume, the next one a length later.
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0], started + (4 + 30 + 6) * 60);
    EXPECT_EQ(fired[1], started + (4 + 30 + 16) * 60);
}

// A count-down of length 0 ends at its first tick. Repeating, it does not end again at every tick
// (its action on every tick of the timers, 45 to 50 times a second): a cycle lasts a second at
// least, as a chime's interval does, and keeps its grid.
TEST_F(CountDownTest, LengthZeroRepeatsOnceASecondNotAtEveryTick) {
    const auto action = useLength(0);
    countDown->Start();
    tickAfter(*countDown, 6);
    EXPECT_EQ(action->runs, 1);
    EXPECT_FALSE(countDown->IsRunning());

    std::vector<std::int64_t> fired;
    action->onExecute = [&] { fired.push_back(clock->ticks()); };
    countDown->Repeat(true);
    countDown->Start();
    const std::int64_t started = clock->ticks();
    // A tick at every tick for three seconds.
    for (int i = 0; i < 180; ++i)
        tickAfter(*countDown, 1);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{started + 1, started + 60, started + 120, started + 180}));
    ASSERT_TRUE(countDown->EndTick());
    EXPECT_EQ(*countDown->EndTick(), started + 240) << "the timers' wake-up comes a second later too";
    countDown->Stop();
    tickAfter(*countDown, 60);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(CountDownTest, DaysDoNotShow) {
    useLength(25 * 3600);
    EXPECT_EQ(countDown->text(), "01:00:00");
}

TEST_F(CountDownTest, NewActionOnARunningCountDownStopsItAtTheNewLength) {
    countDown->Start();
    tickAfter(*countDown, 600);
    countDown->ActionToFire(events->recordingAction(300));
    EXPECT_EQ(events->log, (QStringList{"start", "stop"}));
    EXPECT_FALSE(countDown->IsRunning());
    EXPECT_EQ(countDown->text(), "00:05:00");
    EXPECT_EQ(timeLeft.text(), "");
}

TEST_F(CountDownTest, TimeLeftShowsTheEndMomentThatNeverMovesEarlier) {
    // The wall clock is 0.6 s past a whole second, so whole seconds of ticks and the clock disagree.
    clock->setNowSeconds(kStartSeconds + 0.6);
    useLength(3600);
    countDown->Start();
    const double startedAt = clock->nowSeconds();

    tickAfter(*countDown, 30); // 0.5 s: 3600 whole seconds left, yet the end is start + 3600
    const QString first = timeLeft.text();
    EXPECT_EQ(first, endText(startedAt + 3600));
    tickAfter(*countDown, 30); // 1.0 s: 3599 s left
    EXPECT_EQ(timeLeft.text(), first);
    // Read a hair earlier than the ticks, the wall clock gives an earlier moment: the shown one stays.
    clock->advanceTicks(6);
    clock->setNowSeconds(clock->nowSeconds() - 0.001);
    countDown->Update();
    EXPECT_EQ(timeLeft.text(), first);

    countDown->Reset();
    EXPECT_EQ(timeLeft.text(), "");
    countDown->ActionToFire(events->recordingAction(300));
    countDown->Start();
    const double restartedAt = clock->nowSeconds();
    tickAfter(*countDown, 6);
    EXPECT_EQ(timeLeft.text(), endText(restartedAt + 0.1 + 300));
}

// "Countdown will end at" names the second in which the count-down ends, which its window logs as
// the time it is over, wherever the start falls within a second.
TEST_F(CountDownTest, TheEndMomentShownIsTheSecondTheCountDownEndsIn) {
    struct Case {
        double startFraction; // of a second, on the wall clock
        double length;
    };
    for (const Case& c : {Case{0.05, 10}, Case{0.3, 10}, Case{0.6, 61}, Case{0.95, 10}, Case{0.5, 1}}) {
        SCOPED_TRACE(std::to_string(c.startFraction) + " + " + std::to_string(c.length));
        clock->setNowSeconds(kStartSeconds + c.startFraction);
        const auto action = useLength(c.length);
        QString shownLast;
        double endedAt = 0;
        action->onExecute = [&] { endedAt = clock->nowSeconds(); };
        countDown->Start();
        // Every 100 ms, as the timer manager ticks; the end itself comes at its own tick.
        while (action->runs == 0) {
            tickAfter(*countDown, 6);
            if (countDown->IsRunning()) {
                EXPECT_FALSE(timeLeft.text().isEmpty());
                if (!shownLast.isEmpty()) {
                    EXPECT_EQ(timeLeft.text(), shownLast) << "the end moment moved";
                }
                shownLast = timeLeft.text();
            }
        }
        EXPECT_EQ(shownLast, endText(endedAt));
    }
}

TEST_F(CountDownTest, TwoCountDownsShowTheirOwnEndMoments) {
    auto other = openTimer<CountDown>();
    StaticText otherLeft;
    other->pTleftReceiver = &otherLeft;
    countDown->ActionToFire(events->recordingAction(600));
    other->ActionToFire(events->recordingAction(60));
    countDown->Start();
    other->Start();
    const double startedAt = clock->nowSeconds();
    clock->advanceTicks(6);
    countDown->Update();
    other->Update();
    EXPECT_EQ(timeLeft.text(), endText(startedAt + 0.1 + 600));
    EXPECT_EQ(otherLeft.text(), endText(startedAt + 0.1 + 60));
}

TEST_F(CountDownTest, HoldDoesNotCountItsSpan) {
    useLength(60);
    countDown->Resume();
    EXPECT_TRUE(events->log.isEmpty());

    countDown->Start();
    tickAfter(*countDown, 600); // 10 s
    countDown->Pause();
    const double left = countDown->pStoredTime;
    clock->advanceTicks(600);
    countDown->Resume();
    EXPECT_DOUBLE_EQ(countDown->pStoredTime, left);
    tickAfter(*countDown, 6);
    EXPECT_EQ(countDown->text(), "00:00:50");
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "start"}));
}

TEST_F(CountDownTest, PauseOnAnIdleCountDownChangesNothing) {
    useLength(60);
    clock->advanceTicks(600);
    countDown->Pause();
    EXPECT_TRUE(events->log.isEmpty());
    EXPECT_DOUBLE_EQ(countDown->pStoredTime, 60);
    countDown->Resume();
    EXPECT_FALSE(countDown->IsRunning());
}

TEST_F(CountDownTest, StatusTexts) {
    EXPECT_EQ(countDown->StatusShortDescription(),
              "Idle\n\nAt the end of countdown\n" + countDown->ActionToFire()->ActionDescription());

    countDown->ActionToFire(NewObject<ActionNone>());
    EXPECT_EQ(countDown->StatusShortDescription(), "Idle\n");

    useLength(90);
    countDown->Start();
    EXPECT_EQ(countDown->StatusShortDescription(), "Running\n\nAt the end of countdown\nRecorded action");
    tickAfter(*countDown, 600); // 10 s: 80 s left
    EXPECT_EQ(countDown->StatusActionDescription(),
              endText(clock->nowSeconds() + 80).mid(QString("Countdown will end at\n").size()) +
                  "\nRecorded action\n");
    EXPECT_EQ(countDown->StatusTimeDescription(), "Remaining: 1 min, 20 s\n\n\n");

    countDown->ActionToFire(nullptr);
    EXPECT_EQ(countDown->StatusActionDescription(), "No action\n");
    EXPECT_EQ(countDown->TimeLimit(), 0);
}

// A count-down whose action lacks its settings says so where its action is described, rather
// than showing an empty line: in one line under its end in the window's status, in full (the
// kind's own text when it has one) in the log's status.
TEST_F(CountDownTest, AnActionNotSetUpIsDescribedAsSuch) {
    // Lacks its settings and has no text of its own for it.
    class UnsetAction : public RecordingAction {
    public:
        bool IsValid() override { return false; }
        QString ActionDescription() override { return {}; }
    };
    auto goneSound = NewObject<ActionPlaySystemSnd>();
    goneSound->Parameter(QStringLiteral("URL"), Variant(TestEnvironment::homePath() + "/gone.oga"));
    auto unset = NewObject<UnsetAction>();
    struct Case {
        ActionPtr action;
        QString shown;
    };
    const Case cases[] = {
        {goneSound, "Play Alert Sound is not set up: no alert sound is chosen, or the file is gone."},
        {unset, "Invalid Action Parameter(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        c.action->ActionTime(90);
        countDown->ActionToFire(c.action);
        EXPECT_EQ(countDown->StatusShortDescription(),
                  "Idle\n\nAt the end of countdown\nInvalid Action Parameter(s)");
        EXPECT_TRUE(countDown->StatusActionDescription().endsWith("\n" + c.shown + "\n"))
            << countDown->StatusActionDescription().toStdString();
    }
}

} // namespace

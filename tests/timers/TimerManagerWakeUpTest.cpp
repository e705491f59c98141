// The manager's wake-up at the nearest end moment of a running count-down or alarm clock, driven by
// the manual clock: the wake-up is armed only when an end comes before the next periodic tick, for
// the time up to the start of the end tick, and it fires the timer then, never earlier.
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerManager.h"
#include "timers/TimerTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

class WakeUpTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        countDown = openTimer<TimerCountDown>();
        alarm = openTimer<TimerClock>();
        stopwatch = openTimer<TimerLabel>();
        countDownEvents = std::make_unique<TimerEvents>(*countDown);
        alarmEvents = std::make_unique<TimerEvents>(*alarm);
        manager.Period(100);
        manager.Push(stopwatch.get());
        manager.Push(countDown.get());
        manager.Push(alarm.get());
        manager.Mode(TimerManager::kModeMultiple);
    }

    // A periodic tick after the clock moved on by the given ticks.
    void tickAfter(std::int64_t ticks) {
        clock->advanceTicks(ticks);
        manager.Event_Action();
    }

    std::unique_ptr<TimerCountDown> countDown;
    std::unique_ptr<TimerClock> alarm;
    std::unique_ptr<TimerLabel> stopwatch;
    std::unique_ptr<TimerEvents> countDownEvents;
    std::unique_ptr<TimerEvents> alarmEvents;
    TimerManager manager;
};

TEST_F(WakeUpTest, NoWakeUpWhileNothingEndsBeforeTheNextTick) {
    countDown->ActionToFire(countDownEvents->recordingAction(3));
    tickAfter(1);
    EXPECT_FALSE(manager.endWakeUpDelay()) << "idle timers have no end";
    countDown->Start();
    stopwatch->Start();
    tickAfter(6);
    EXPECT_FALSE(manager.endWakeUpDelay()) << "the end is almost 3 s away";
}

TEST_F(WakeUpTest, CountDownFiresAtTheWakeUpNotAtTheNextTick) {
    auto action = countDownEvents->recordingAction(3);
    countDown->ActionToFire(action);
    countDown->Start();
    countDownEvents->log.clear();
    // Periodic ticks every 6 clock ticks (100 ms) up to 2.95 s: the end tick is 180 ticks away.
    for (int i = 0; i < 29; ++i)
        tickAfter(6);
    ASSERT_EQ(action->runs, 0);
    // 174 ticks gone: the end is 6 ticks (100 ms) away, exactly one period: armed for 100 ms.
    ASSERT_TRUE(manager.endWakeUpDelay());
    EXPECT_EQ(*manager.endWakeUpDelay(), 100);

    // The wake-up comes on time: the count-down ends and its action runs.
    clock->advanceTicks(6);
    manager.Event_EndWakeUp();
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(countDownEvents->log, QStringList({"stop", "timeover", "action"}));
    EXPECT_FALSE(manager.endWakeUpDelay()) << "nothing else ends";
}

TEST_F(WakeUpTest, AWakeUpThatComesEarlyFiresNothingAndArmsAgain) {
    auto action = countDownEvents->recordingAction(1);
    countDown->ActionToFire(action);
    countDown->Start();
    tickAfter(57); // 3 ticks (50 ms) before the end
    ASSERT_TRUE(manager.endWakeUpDelay());
    EXPECT_EQ(*manager.endWakeUpDelay(), 50);
    clock->advanceTicks(2);
    manager.Event_EndWakeUp();
    EXPECT_EQ(action->runs, 0) << "never early";
    ASSERT_TRUE(manager.endWakeUpDelay());
    EXPECT_EQ(*manager.endWakeUpDelay(), 17) << "one tick rounded up to whole milliseconds";
    clock->advanceTicks(1);
    manager.Event_EndWakeUp();
    EXPECT_EQ(action->runs, 1);
}

TEST_F(WakeUpTest, WakeUpUpdatesOnlyTheTimersThatEnd) {
    auto action = countDownEvents->recordingAction(1);
    countDown->ActionToFire(action);
    stopwatch->Start();
    countDown->Start();
    tickAfter(57);
    const QString stopwatchText = stopwatch->text();
    clock->advanceTicks(3);
    manager.Event_EndWakeUp();
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(stopwatch->text(), stopwatchText) << "the display keeps its periodic rhythm";
}

TEST_F(WakeUpTest, AlarmWakesAtItsMomentRoundedUpToTheNextTick) {
    alarm->Start();
    // The moment lies 2.5 ticks after the clock read at the start.
    auto action = alarmEvents->recordingAlarm(kStartSeconds + 2.5 / 60.0 + 1.0);
    alarm->ActionToFire(action);
    alarm->Start();
    ASSERT_TRUE(alarm->EndTick());
    EXPECT_EQ(*alarm->EndTick(), kStartTicks + 63);
    tickAfter(57);
    ASSERT_TRUE(manager.endWakeUpDelay());
    EXPECT_EQ(*manager.endWakeUpDelay(), 100);
    clock->advanceTicks(5);
    manager.Event_EndWakeUp();
    EXPECT_EQ(action->runs, 0);
    clock->advanceTicks(1);
    manager.Event_EndWakeUp();
    EXPECT_EQ(action->runs, 1);
}

TEST_F(WakeUpTest, StoppedManagerArmsNothing) {
    countDown->ActionToFire(countDownEvents->recordingAction(1));
    countDown->Start();
    clock->advanceTicks(57);
    manager.Mode(TimerManager::kModeOff);
    manager.Event_Action();
    EXPECT_FALSE(manager.endWakeUpDelay());
}

// Where the end lies against the next tick: only an end within the period arms the wake-up, and
// an end further than an int of milliseconds ahead arms nothing either (no wake-up that fires at
// once, again and again).
struct EndCase {
    const char* name;
    bool alarmClock; // else a count-down
    double secondsAhead;
    std::int64_t ticksGone;
    std::optional<int> delay;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class WakeUpBoundaryTest : public WakeUpTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WakeUpBoundaryTest, ArmsOnlyForAnEndWithinTheNextTick) {
    const EndCase& c = GetParam();
    if (c.alarmClock) {
        alarm->Start();
        alarm->ActionToFire(alarmEvents->recordingAlarm(kStartSeconds + c.secondsAhead));
        alarm->Start();
    } else {
        countDown->ActionToFire(countDownEvents->recordingAction(c.secondsAhead));
        countDown->Start();
    }
    tickAfter(c.ticksGone);
    EXPECT_EQ(manager.endWakeUpDelay(), c.delay);
    // A tick later a far end still arms nothing: it never turns into a wake-up that fires at once.
    if (c.secondsAhead > 60) {
        tickAfter(6);
        EXPECT_FALSE(manager.endWakeUpDelay());
    }
}

constexpr double kDay = 24 * 60 * 60;

INSTANTIATE_TEST_SUITE_P(
    Ends, WakeUpBoundaryTest,
    ::testing::Values(EndCase{"CountDownOnePeriodAhead", false, 1, 54, 100},
                      EndCase{"CountDownWithinThePeriod", false, 1, 57, 50},
                      EndCase{"CountDownOneTickPastThePeriod", false, 1, 53, std::nullopt},
                      // INT_MAX ms is 24.86 days: one second below and one above it.
                      EndCase{"CountDownJustBelowIntMilliseconds", false, 2147483, 0, std::nullopt},
                      EndCase{"CountDownJustAboveIntMilliseconds", false, 2147484, 0, std::nullopt},
                      EndCase{"CountDownFortyDaysAhead", false, 40 * kDay, 0, std::nullopt},
                      EndCase{"AlarmFortyDaysAhead", true, 40 * kDay, 0, std::nullopt},
                      EndCase{"AlarmYearsAhead", true, 30 * 365 * kDay, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(EndTick, CountDownEndsAtWholeSecondsOfItsRemainingTime) {
    // Its Update counts whole seconds since the start, so a remaining 2.4 s ends after 3 s.
    auto app = std::make_unique<ZRKAppBundle>();
    app->open();
    auto clock = std::make_shared<ManualClock>(600, 0.0);
    Clock::setCurrent(clock);
    std::unique_ptr<TimerCountDown> countDown(NewControl<TimerCountDown>(nullptr));
    countDown->open();
    auto action = NewObject<RecordingAction>();
    action->ActionTime(3);
    countDown->ActionToFire(action);
    EXPECT_FALSE(countDown->EndTick());
    countDown->Start();
    clock->advanceTicks(36); // 0.6 s
    countDown->Stop();
    EXPECT_FALSE(countDown->EndTick());
    countDown->Start();
    ASSERT_TRUE(countDown->EndTick());
    EXPECT_EQ(*countDown->EndTick(), 636 + 180);
    Clock::setCurrent(nullptr);
}

} // namespace

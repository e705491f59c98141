/*
 * Tests for the simple clock, which has a fixed identity, no action and no defaults, and shows the
 * manual clock's local time only while it runs with its display enabled. SimpleClock exposes the
 * protected time fields, so a test can check the hour, minute and second behind the text. The
 * fixture opens one clock per test and logs its start and stop signals through TimerEvents. The
 * tests also check that action, repeat, lock and recent-action settings are ignored or kept empty,
 * and that Pause and Resume map to stop and start.
 */
#include "timers/TimerSimpleClock.h"

#include "timers/ActionNone.h"
#include "timers/TimerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Opens the protected default end time and the hour, minute and second fields to the tests; it
// adds no behaviour of its own.
class SimpleClock : public TimerSimpleClock {
public:
    explicit SimpleClock(QWidget* parent = nullptr) : TimerSimpleClock(parent) {}
    using TimerSimpleClock::pDefaultEndTime;
    using TimerSimpleClock::pHour;
    using TimerSimpleClock::pMinute;
    using TimerSimpleClock::pSecond;
};

class SimpleClockTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        simpleClock = openTimer<SimpleClock>();
        events = std::make_unique<TimerEvents>(*simpleClock);
    }

    std::unique_ptr<SimpleClock> simpleClock;
    std::unique_ptr<TimerEvents> events;
};

TEST_F(SimpleClockTest, IdentityWithoutActionOrDefaults) {
    EXPECT_EQ(simpleClock->ServiceID(), "Simple Clock");
    EXPECT_EQ(simpleClock->displayName(), "Clock");
    EXPECT_EQ(simpleClock->ActionToFire(), nullptr);
    EXPECT_EQ(simpleClock->pDefaultEndTime, 0);
    EXPECT_EQ(simpleClock->text(), "");
    EXPECT_FALSE(simpleClock->isResettable());
    EXPECT_TRUE(simpleClock->IsValid());
}

// tickAfter moves the manual clock by ticks at 60 per second, so two updates of 60 ticks put the
// clock two seconds past its start moment.
TEST_F(SimpleClockTest, ShowsTheTimeOnlyWhileRunningAndEnabled) {
    simpleClock->Update();
    EXPECT_EQ(simpleClock->text(), "");

    simpleClock->Start();
    EXPECT_EQ(events->log, QStringList{"start"});
    tickAfter(*simpleClock, 60);
    EXPECT_EQ(simpleClock->text(), ""); // display not enabled
    EXPECT_EQ(simpleClock->pHour, 0);

    simpleClock->DisplayEnabled(true);
    EXPECT_TRUE(simpleClock->DisplayEnabled());
    EXPECT_EQ(simpleClock->text(), ""); // only the next update shows it
    tickAfter(*simpleClock, 60);
    EXPECT_EQ(simpleClock->text(), Date(kStartSeconds + 2).longTime());
    // The start moment reads 12:00:00 local, so two seconds later the fields hold 12, 0 and 2,
    // matching the long time text.
    EXPECT_EQ(simpleClock->pHour, 12);
    EXPECT_EQ(simpleClock->pMinute, 0);
    EXPECT_EQ(simpleClock->pSecond, 2);

    simpleClock->Stop();
    EXPECT_EQ(events->log, (QStringList{"start", "stop"}));
    // After Stop, a further 10 s (600 ticks) and an update leave both the text and the fields at
    // their last shown values.
    tickAfter(*simpleClock, 600);
    EXPECT_EQ(simpleClock->text(), Date(kStartSeconds + 2).longTime());
    EXPECT_EQ(simpleClock->pSecond, 2);
}

TEST_F(SimpleClockTest, MirrorShowsTheSameTime) {
    StaticText mirror;
    simpleClock->gMirroredDisplay = &mirror;
    simpleClock->DisplayEnabled(true);
    simpleClock->Start();
    for (int i = 0; i < 3; ++i) {
        // Each step is 66 ticks (1.1 s), so the shown second moves by one or two; the mirror must
        // match the clock after every update, not only the first.
        tickAfter(*simpleClock, 6 * 11);
        EXPECT_EQ(mirror.text(), simpleClock->text());
    }
}

// Setting an action is dropped, so ActionToFire stays null and the clock stays valid; only the
// launch-at-startup flag is kept among the settings tried.
TEST_F(SimpleClockTest, IgnoresActionsRepeatLockAndRecentActions) {
    auto action = NewObject<ActionNone>();
    action->ActionTime(60);
    simpleClock->ActionToFire(action);
    EXPECT_EQ(simpleClock->ActionToFire(), nullptr);
    EXPECT_TRUE(simpleClock->IsValid());

    simpleClock->Repeat(true);
    EXPECT_FALSE(simpleClock->Repeat());
    simpleClock->lock(true);
    EXPECT_FALSE(simpleClock->lock());
    simpleClock->launchAtStartup(true);
    EXPECT_TRUE(simpleClock->launchAtStartup());

    simpleClock->ActionStore();
    EXPECT_EQ(simpleClock->ActionsListCount(), 0);
    EXPECT_FALSE(simpleClock->ActionToFire(0));
    QStringList lines{"one", "two"};
    // ActionsList must leave the caller's lines as they were, adding no recent actions.
    simpleClock->ActionsList(lines);
    EXPECT_EQ(lines, (QStringList{"one", "two"}));
}

// Pause before any Start logs nothing; after Start, Pause logs a stop and Resume logs a start.
TEST_F(SimpleClockTest, PauseAndResumeStopAndStartIt) {
    simpleClock->Pause();
    EXPECT_TRUE(events->log.isEmpty());
    simpleClock->Start();
    simpleClock->Pause();
    EXPECT_FALSE(simpleClock->IsRunning());
    simpleClock->Resume();
    EXPECT_TRUE(simpleClock->IsRunning());
    simpleClock->Reset(); // holders never reset the clock; it does nothing
    EXPECT_TRUE(simpleClock->IsRunning());
    EXPECT_EQ(events->log, (QStringList{"start", "stop", "start"}));
}

} // namespace

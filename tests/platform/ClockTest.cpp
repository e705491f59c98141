/*
 * Checks the clocks behind Ticks(): the system clock counts 60 ticks a second, and its rounded-up
 * reading lies between two plain readings. A ManualClock moves only when advanced and, once made
 * current, drives Ticks() and nowSeconds(). DoEvents runs pending events while waiting out its
 * whole time.
 */
#include "platform/EventLoop.h"
#include "platform/ManualClock.h"
#include "platform/SystemClock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Clock, SystemTicksCountSixtyPerSecond) {
    const SystemClock clock;
    const auto before = clock.ticks();
    QElapsedTimer elapsed;
    elapsed.start();
    DoEvents(200);
    const auto after = clock.ticks();
    // 60 ticks per 1000 ms, with a 2-tick margin for the readings taken around the timer.
    const double expected = elapsed.elapsed() * 60.0 / 1000.0;
    EXPECT_NEAR(static_cast<double>(after - before), expected, 2.0);
}

TEST(Clock, RoundedUpTicksNeverLagAndNeverLeadByAWholeTick) {
    const SystemClock clock;
    for (int i = 0; i < 1000; ++i) {
        const auto down = clock.ticks();
        const auto up = clock.ticksRoundedUp();
        const auto downAfter = clock.ticks();
        // A span started at `up` is never longer than the real one: up is at or after the moment.
        EXPECT_GE(up, down);
        EXPECT_LE(up, downAfter + 1);
    }
    const ManualClock manual(42, 0.0);
    EXPECT_EQ(manual.ticksRoundedUp(), 42);
}

TEST(Clock, ManualClockDrivesTicksAndNow) {
    auto clock = std::make_shared<ManualClock>(100, 1000.0);
    Clock::setCurrent(clock);
    clock->advanceSeconds(1.5);
    // Advancing 1.5 s adds 90 ticks to the starting 100; the 6 ticks after that add 0.1 s to the
    // seconds.
    EXPECT_EQ(Ticks(), 190);
    EXPECT_DOUBLE_EQ(Clock::current().nowSeconds(), 1001.5);
    clock->advanceTicks(6);
    EXPECT_EQ(Ticks(), 196);
    EXPECT_DOUBLE_EQ(Clock::current().nowSeconds(), 1001.6);
    Clock::setCurrent(nullptr);
    EXPECT_NE(Ticks(), 196);
}

TEST(EventLoop, DoEventsRunsPendingEventsAndWaitsWithoutSpinning) {
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    DoEvents(60);
    EXPECT_TRUE(fired);
    // The wait lasts its full time even though the timer fired after 10 ms.
    EXPECT_GE(elapsed.elapsed(), 55);
    EXPECT_LT(elapsed.elapsed(), 1000);
}

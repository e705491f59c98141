#pragma once

#include "platform/Clock.h"
#include "platform/EventWait.h"

// A clock that only moves when told to; for tests. A move wakes the waits that sleep on the event
// loop, as their deadline timers would in real time, so that they look at the clock again.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t ticks = 0, double nowSeconds = 0.0) : mTicks(ticks), mNow(nowSeconds) {}

    std::int64_t ticks() const override { return mTicks; }
    double nowSeconds() const override { return mNow; }

    void setTicks(std::int64_t ticks) {
        mTicks = ticks;
        EventWait::wakeAll();
    }
    void setNowSeconds(double seconds) { mNow = seconds; }
    // Moves both the tick counter and the wall clock forward by the given number of ticks.
    void advanceTicks(std::int64_t ticks) {
        mTicks += ticks;
        mNow += static_cast<double>(ticks) / 60.0;
        EventWait::wakeAll();
    }
    void advanceSeconds(double seconds) {
        mTicks += static_cast<std::int64_t>(seconds * 60.0);
        mNow += seconds;
        EventWait::wakeAll();
    }

private:
    std::int64_t mTicks;
    double mNow;
};

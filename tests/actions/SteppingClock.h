#pragma once

#include "platform/Clock.h"

#include <cstdint>

// A clock that moves one tick each time it is read, so that a test sees whether and how often code
// reads the time.
class SteppingClock final : public Clock {
public:
    std::int64_t ticks() const override { return ++mTicks; }
    double nowSeconds() const override { return 0; }
    mutable std::int64_t mTicks = 0;
};

#pragma once

#include "platform/Clock.h"

// Ticks from CLOCK_BOOTTIME (time asleep counts), moments from the real-time clock.
class SystemClock final : public Clock {
public:
    std::int64_t ticks() const override;
    std::int64_t ticksRoundedUp() const override;
    double preciseTicks() const override;
    double nowSeconds() const override;
};

/*
 * Reads tick counts at 60 per second from the boot-time clock and wall-clock seconds from the
 * real-time clock, each call reading its clock afresh.
 */
#include "platform/SystemClock.h"

#include <ctime>

std::int64_t SystemClock::ticks() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Whole ticks since boot: 60 per second, rounded down so that a tick is never early.
    return static_cast<std::int64_t>(ts.tv_sec) * 60 +
           static_cast<std::int64_t>(ts.tv_nsec) * 60 / 1000000000;
}

std::int64_t SystemClock::ticksRoundedUp() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const std::int64_t scaled = static_cast<std::int64_t>(ts.tv_nsec) * 60;
    // Rounded up: a tv_nsec of 1 gives (60 + 999999999) / 1000000000 = 1 extra tick, while exactly
    // 0 ns adds none.
    return static_cast<std::int64_t>(ts.tv_sec) * 60 + (scaled + 999999999) / 1000000000;
}

double SystemClock::preciseTicks() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 60.0 + static_cast<double>(ts.tv_nsec) * 60.0 / 1e9;
}

double SystemClock::nowSeconds() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

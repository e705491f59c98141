/*
 * Each free function asks for the clock installed at the moment of the call, so a clock set with
 * setCurrent applies to every later read; SystemClock serves when none is installed.
 */
#include "platform/Clock.h"

#include "platform/InstalledService.h"
#include "platform/SystemClock.h"

const Clock& Clock::current() {
    return InstalledService<const Clock, SystemClock>::get();
}

void Clock::setCurrent(std::shared_ptr<const Clock> clock) {
    InstalledService<const Clock, SystemClock>::set(std::move(clock));
}

std::int64_t Ticks() {
    return Clock::current().ticks();
}

std::int64_t TicksRoundedUp() {
    return Clock::current().ticksRoundedUp();
}

double PreciseTicks() {
    return Clock::current().preciseTicks();
}

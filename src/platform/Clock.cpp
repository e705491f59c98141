#include "platform/Clock.h"

#include "platform/InstalledService.h"
#include "platform/SystemClock.h"

namespace {
using Installed = InstalledService<const Clock, SystemClock>;
} // namespace

const Clock& Clock::current() {
    return Installed::get();
}

void Clock::setCurrent(std::shared_ptr<const Clock> clock) {
    Installed::set(std::move(clock));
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

#include "platform/Clock.h"

#include "platform/SystemClock.h"

namespace {
std::shared_ptr<const Clock>& installedClock() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
} // namespace

const Clock& Clock::current() {
    return *installedClock();
}

void Clock::setCurrent(std::shared_ptr<const Clock> clock) {
    installedClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::int64_t Ticks() {
    return Clock::current().ticks();
}

std::int64_t TicksRoundedUp() {
    return Clock::current().ticksRoundedUp();
}

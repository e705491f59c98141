/*
 * Keeps one process-wide companions object. setCurrent installs or clears it, and current returns
 * it or, while none is installed, a static default instance, so callers always get a reference.
 */
#include "windows/timer/TimerWindowCompanions.h"

namespace {
std::shared_ptr<TimerWindowCompanions>& installed() {
    static std::shared_ptr<TimerWindowCompanions> companions;
    return companions;
}
} // namespace

TimerWindowCompanions& TimerWindowCompanions::current() {
    static TimerWindowCompanions none;
    const std::shared_ptr<TimerWindowCompanions>& companions = installed();
    return companions ? *companions : none;
}

void TimerWindowCompanions::setCurrent(std::shared_ptr<TimerWindowCompanions> companions) {
    installed() = std::move(companions);
}

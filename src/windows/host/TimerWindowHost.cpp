#include "windows/host/TimerWindowHost.h"

#include "platform/InstalledService.h"

namespace {
// Until the application installs itself, a host that grants nothing answers.
using InstalledHost = InstalledService<TimerWindowHost, TimerWindowHost>;
} // namespace

TimerWindowHost& TimerWindowHost::current() {
    return InstalledHost::get();
}

void TimerWindowHost::setCurrent(std::shared_ptr<TimerWindowHost> host) {
    InstalledHost::set(std::move(host));
}

#include "windows/host/TimerWindowHost.h"

namespace {
std::shared_ptr<TimerWindowHost>& installedHost() {
    static std::shared_ptr<TimerWindowHost> host;
    return host;
}
} // namespace

TimerWindowHost& TimerWindowHost::current() {
    static TimerWindowHost none;
    const std::shared_ptr<TimerWindowHost>& host = installedHost();
    return host ? *host : none;
}

void TimerWindowHost::setCurrent(std::shared_ptr<TimerWindowHost> host) {
    installedHost() = std::move(host);
}

#include "windows/host/SettingsWindowHost.h"

namespace {
std::shared_ptr<SettingsWindowHost>& installedHost() {
    static std::shared_ptr<SettingsWindowHost> host;
    return host;
}
} // namespace

SettingsWindowHost* SettingsWindowHost::current() {
    return installedHost().get();
}

void SettingsWindowHost::setCurrent(std::shared_ptr<SettingsWindowHost> host) {
    installedHost() = std::move(host);
}

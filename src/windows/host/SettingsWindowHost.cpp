/*
 * Keeps the installed settings host in a function-local static; current() hands out a non-owning
 * pointer, nil until setCurrent installs one.
 */
#include "windows/host/SettingsWindowHost.h"

namespace {
std::shared_ptr<SettingsWindowHost>& installedSettingsHost() {
    static std::shared_ptr<SettingsWindowHost> host;
    return host;
}
} // namespace

SettingsWindowHost* SettingsWindowHost::current() {
    return installedSettingsHost().get();
}

void SettingsWindowHost::setCurrent(std::shared_ptr<SettingsWindowHost> host) {
    installedSettingsHost() = std::move(host);
}

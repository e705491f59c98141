/*
 * Holds the installed settings behind a shared pointer; current falls back to one static default
 * object.
 */
#include "timers/MailLogSettings.h"

namespace {
std::shared_ptr<const MailLogSettings>& installedSettings() {
    static std::shared_ptr<const MailLogSettings> settings;
    return settings;
}
} // namespace

const MailLogSettings& MailLogSettings::current() {
    static const MailLogSettings defaults;
    const auto& settings = installedSettings();
    // The reference points into the installed object, so it stays valid only while something still
    // owns that object.
    return settings ? *settings : defaults;
}

void MailLogSettings::setCurrent(std::shared_ptr<const MailLogSettings> settings) {
    installedSettings() = std::move(settings);
}

#include "timers/MailLogSettings.h"

namespace {
std::shared_ptr<const MailLogSettings>& installed() {
    static std::shared_ptr<const MailLogSettings> settings;
    return settings;
}
} // namespace

const MailLogSettings& MailLogSettings::current() {
    static const MailLogSettings defaults;
    const auto& settings = installed();
    return settings ? *settings : defaults;
}

void MailLogSettings::setCurrent(std::shared_ptr<const MailLogSettings> settings) {
    installed() = std::move(settings);
}

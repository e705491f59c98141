#pragma once

#include "timers/MailLogSettings.h"

#include <memory>

class AppPreferences;

// The timer manager's log-mail settings read from the application's preferences ("sendEvtLog",
// "sendEvtLogRate"), live at each call. While the preferences are gone the defaults apply.
class AppPreferencesMailLogSettings : public MailLogSettings {
public:
    explicit AppPreferencesMailLogSettings(std::weak_ptr<const AppPreferences> preferences);

    bool eventLogSend() const override;
    double eventLogSendRate() const override;

private:
    std::weak_ptr<const AppPreferences> mPreferences;
};

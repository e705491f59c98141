#pragma once

#include "windows/timer/TimerWindowCompanions.h"

#include <functional>

class App;

// The real windows a timer window opens: the action setup sheet, the combined-action editor, the
// full-screen and iconized windows and the quit alert. Installed by the application at start-up.
class AppTimerWindowCompanions : public TimerWindowCompanions {
public:
    explicit AppTimerWindowCompanions(App& app) : mApp(app) {}

    // The action setup sheet, which the program installs (its library sits above this one).
    std::function<void(const DictionaryPtr& editor, Window* parent)> actionSetup;
    void ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent) override;

private:
    [[maybe_unused]] App& mApp;
};

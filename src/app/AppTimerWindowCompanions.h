#pragma once

#include "windows/host/TimerWindowCompanions.h"

#include <functional>

class App;

// The real windows a timer window opens: the action setup sheet, the combined-action editor, the
// full-screen and iconized windows and the quit alert. Installed by the application at start-up.
class AppTimerWindowCompanions : public TimerWindowCompanions {
public:
    explicit AppTimerWindowCompanions(App& app) : mApp(app) {}

    // The action setup sheet, which the program installs (its library sits above this one): the
    // sheet modal within parent, on the action of the timer window container.
    std::function<void(const DictionaryPtr& editor, Window* parent, Window* container)> actionSetup;
    void ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent) override;
    void ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent, Window* container) override;
    // The combined-action editor, a new one for each edit.
    void ActionsComboEntryPoint(const DictionaryPtr& editor, Window* source) override;
    // The quit alert with its "Don't ask me again".
    void AlertQuitDisplay(const DictionaryPtr& editor) override;
    void Iconize(Window* owner, TimerServiceInterface* timer, std::int32_t x, std::int32_t y) override;
    bool IsIconizedWindow(const Window* window) const override;
    // The full-screen window: opened on the timer (nil closes it), and told of stopped timers.
    void FullScreenDisplay(TimerServiceInterface* timer) override;
    void FullScreenTimerStopped(TimerLabel* timer) override;

private:
    [[maybe_unused]] App& mApp;
};

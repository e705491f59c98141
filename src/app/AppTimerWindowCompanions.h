#pragma once

#include "windows/timer/TimerWindowCompanions.h"

class App;

// The real windows a timer window opens: the action setup sheet, the combined-action editor, the
// full-screen and iconized windows and the quit alert. Installed by the application at start-up.
class AppTimerWindowCompanions : public TimerWindowCompanions {
public:
    explicit AppTimerWindowCompanions(App& app) : mApp(app) {}

    void Iconize(MainWindow* owner, TimerServiceInterface* timer, std::int32_t x, std::int32_t y) override;
    bool IsIconizedWindow(const Window* window) const override;

private:
    [[maybe_unused]] App& mApp;
};

#pragma once

#include "windows/timer/TimerWindowCompanions.h"

class App;

// The real windows a timer window opens: the action setup sheet, the combined-action editor, the
// full-screen and iconized windows and the quit alert. Installed by the application at start-up.
class AppTimerWindowCompanions : public TimerWindowCompanions {
public:
    explicit AppTimerWindowCompanions(App& app) : mApp(app) {}

    // The full-screen window: opened on the timer (nil closes it), and told of stopped timers.
    void FullScreenDisplay(TimerServiceInterface* timer) override;
    void FullScreenTimerStopped(TimerLabel* timer) override;

private:
    [[maybe_unused]] App& mApp;
};

#pragma once

#include "windows/timer/TimerWindowCompanions.h"

class App;

// The real windows a timer window opens: the action setup sheet, the combined-action editor, the
// full-screen and iconized windows and the quit alert. Installed by the application at start-up.
class AppTimerWindowCompanions : public TimerWindowCompanions {
public:
    explicit AppTimerWindowCompanions(App& app) : mApp(app) {}

private:
    [[maybe_unused]] App& mApp;
};

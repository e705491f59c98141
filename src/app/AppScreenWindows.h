#pragma once

#include "timers/ScreenWindows.h"

// The application's screen windows for the actions: the full-screen window shows the timer that
// the full-screen-clock action passes; the blank screen is the base's (its presenter). Installed by
// the application at start-up.
class AppScreenWindows : public ScreenWindows {
public:
    bool FullScreenWindowDisplay(TimerServiceInterface* timer) override;
};

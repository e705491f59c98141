#pragma once

#include "timers/ScreenWindows.h"

// The application's screen windows for the actions: the full-screen window shows the timer that
// the full-screen-clock action passes. Installed by the application at start-up.
class AppScreenWindows : public ScreenWindows {
public:
    bool FullScreenWindowDisplay(TimerServiceInterface* timer) override;
    bool BlankScreenWindowDisplay(std::int32_t volume) override;
};

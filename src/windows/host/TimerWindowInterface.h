#pragma once

#include <cstdint>

class TimerManager;

// What the windows of other parts (the iconized window, the full-screen window) ask of a timer
// window, found among the application's windows by this interface: its timers and where its
// iconized window was last put. The rest they need (title, showing it again) is every window's.
class TimerWindowInterface {
public:
    virtual ~TimerWindowInterface() = default;

    // The window's timer manager, holding its timers in the order of registration.
    virtual TimerManager* timerController() const = 0;
    // Keeps (x, y) as the place of the window's iconized window in the window's document.
    virtual void MAINWD_IconizedCoord(std::int32_t x, std::int32_t y) = 0;
};

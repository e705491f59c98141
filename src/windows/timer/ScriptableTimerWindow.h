#pragma once

#include <cstdint>

// What other programs may do with the timer a timer window shows: start, stop and reset it (each
// through the window's own path, with its lock and validity checks), show another timer page, read
// and set its target time, show it full screen.
class ScriptableTimerWindow {
public:
    virtual ~ScriptableTimerWindow() = default;

    virtual void TMCNT_Start() = 0;
    virtual void TMCNT_Stop() = 0;
    virtual void TMCNT_Reset() = 0;
    // Pages 0 stopwatch, 1 count-down, 2 alarm clock, 3 clock.
    virtual void TMCNT_SelectTimer(std::int32_t page) = 0;
    // The target time in seconds: the duration of the stopwatch and the count-down, the alarm's
    // moment (seconds since 1970); 0 for the clock.
    virtual std::int32_t TMCNT_TimerStopTime() = 0;
    // Sets it; false when the timer on show is locked or seconds is negative, and then nothing
    // changed.
    virtual bool TMCNT_TimerStopTime(std::int32_t seconds) = 0;
    virtual void TMCNT_FullScreenMode() = 0;
};

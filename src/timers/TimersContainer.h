#pragma once

#include <QString>

class TimerSimpleClock;

// What a window that holds timers offers the actions that belong to it. The timer window
// implements it; an action reaches its window only through it.
class TimersContainer {
public:
    virtual ~TimersContainer() = default;

    // Writes the status of the timer on show as a new entry at the top of the window's event log
    // and returns that status as plain text.
    virtual QString TMCNT_LogAndGet() = 0;
    // The whole event log as text; changes nothing.
    virtual QString TMCNT_LogAndGetAll() = 0;
    // The window's simple clock; nullptr when it has none.
    virtual TimerSimpleClock* TMCNT_SimpleClockInstance() = 0;
};

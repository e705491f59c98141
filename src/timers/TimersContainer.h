#pragma once

#include <QString>

class TimerSimpleClock;

// What a window that holds timers offers the actions and action editors that belong to it, without
// their knowing the window's class. The interface keeps no state. The timer window answers with its
// event log and its simple clock; the draggable window base answers "", "" and nullptr, which is
// also what every other container answers, and callers take those as "nothing to log, nothing to
// mail, no clock". No operation reports a failure.
//
// Lines of the returned texts end with the platform's line end; callers that need line feeds
// convert them.
class TimersContainer {
public:
    virtual ~TimersContainer() = default;

    // Writes the status of the timer on show as one new entry at the top of the window's event log
    // and returns that status as plain text.
    virtual QString TMCNT_LogAndGet() = 0;
    // The whole event log as plain text, newest entry first; changes nothing, so two calls in a row
    // return the same text.
    virtual QString TMCNT_LogAndGetAll() = 0;
    // The simple clock the window shows on its clock page, the same object for the window's whole
    // life; nullptr when the window has none.
    virtual TimerSimpleClock* TMCNT_SimpleClockInstance() = 0;
};

#pragma once

#include <QString>
#include <memory>

class TimerSimpleClock;

// What a window that holds timers offers the actions and action editors that belong to it, without
// their knowing the window's class. The interface keeps no state. The timer window answers with its
// event log and its simple clock; the draggable window base answers "", "" and nullptr, which is
// also what every other container answers, and callers take those as "nothing to log, nothing to
// mail, no clock". No operation reports a failure.
//
// Lines of the returned texts end with the platform's line end; callers that need line feeds
// convert them.
//
// Holders that do not own a container (an action of a timer window) watch its lifetime, a token
// that goes with the container, so that they never reach a window that is gone.
class TimersContainer {
public:
    TimersContainer() = default;
    TimersContainer(const TimersContainer&) = delete;
    TimersContainer& operator=(const TimersContainer&) = delete;
    virtual ~TimersContainer() = default;

    // Expires when this container is destroyed.
    std::weak_ptr<const void> lifetime() const { return mLifetime; }

    // Writes the status of the timer on show as one new entry at the top of the window's event log
    // and returns that status as plain text.
    virtual QString TMCNT_LogAndGet() = 0;
    // The whole event log as plain text, newest entry first; changes nothing, so two calls in a row
    // return the same text.
    virtual QString TMCNT_LogAndGetAll() = 0;
    // The simple clock the window shows on its clock page, the same object for the window's whole
    // life; nullptr when the window has none.
    virtual TimerSimpleClock* TMCNT_SimpleClockInstance() = 0;

private:
    std::shared_ptr<const int> mLifetime = std::make_shared<const int>(0);
};

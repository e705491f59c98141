#pragma once

#include "platform/EventLoop.h"

#include <cstdint>
#include <functional>

class QEventLoop;

// A wait on the event loop that sleeps between its questions instead of polling: the windows,
// timers and menus keep working, and the process takes next to no time of its own while it waits.
// done is asked at the start, again each time the wait is woken: by wake (the caller connects it to
// what may change the answer, such as a bus signal), by the application marked ending, and by a
// manual clock that a test moves on; and once a second besides, for a change that nothing signals.
// Qt's quit ends it, and so does a call-off of the run it waits in (CancellableRun), which wakes it.
// Use waitWithEvents where nothing can tell when the answer changes.
class EventWait {
public:
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Waits until done answers true, `ticks` ticks (60 a second) or more have passed since the start,
    // the application quits, or the run it waits in is called off; answers what came first. A quit
    // or a call-off ends the wait at once, as waitWithEvents does.
    WaitEnd run(std::int64_t ticks, const std::function<bool()>& done);

    // done is asked again: at once when the wait sleeps, else before it sleeps next.
    void wake();

    // Wakes every wait under way: the application is ending, or a manual clock moved.
    static void wakeAll();

private:
    enum class Slept { Woken, TimeUp, Quit };
    // Sleeps until woken, for up to `ticks` ticks (and never longer than a second, see the source),
    // or until the application quits.
    Slept sleep(std::int64_t ticks);

    QEventLoop* mLoop = nullptr;
    bool mWoken = false;
};

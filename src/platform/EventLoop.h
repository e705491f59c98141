#pragma once

#include <cstdint>
#include <functional>

// Lets the event loop run for up to the given number of milliseconds, then returns. Used where an
// action waits without freezing the windows; never a busy spin. Answers false when no event loop
// would run because the application has been told to quit: Qt's loops then return at once, and a
// caller that waits in a loop must end its wait instead of spinning.
bool DoEvents(int milliseconds = 0);

// Whether the current application object is ending (a quit without questions, or a quit that a
// wait on the event loop ran into); false when there is none. What would start or go on from here
// (a wait, a document handed over) does not.
bool applicationEnding();

// How a wait on the event loop ended. CalledOff: the run the wait belongs to (CancellableRun) was
// called off by whoever holds it (its window closed, its action replaced).
enum class WaitEnd { Done, TimeUp, Quitting, CalledOff };

// The one way code waits for something while the windows, timers and menus keep working: passes
// of up to 10 ms of the event loop (through the application object when there is one), until done
// answers true (asked before each pass), `ticks` ticks (60 a second) or more have passed since the
// start, the application quits, or the run it waits in is called off (CancellableRun). A quit, like
// a run called off, ends the wait at once: one told to quit runs no event
// loop any more, so a wait that went on would spin a core until its limit; one ending without
// questions wants nothing to hold it up. Answers what came first.
WaitEnd waitWithEvents(std::int64_t ticks, const std::function<bool()>& done = {});

#pragma once

// The moments of something that repeats at a fixed period from a first moment: first, first +
// period, first + 2 × period … A repeat is scheduled on this grid rather than from the moment a tick
// noticed the previous end, so no cycle grows by the lateness of its tick and the rhythm does not
// drift. After a long gap (the machine slept, an action held the event loop) the grid steps over
// the missed moments at once: one late firing, no burst of catch-up firings.
class RepeatGrid {
public:
    // Nothing that repeats an action (a chime, a repeating count-down, a stopwatch's "every") runs
    // it more often than once a second, whatever a file, the bus or a field asked for: a shorter
    // period would run it on every tick of the timers.
    static constexpr double kShortestSeconds = 1.0;
    // The period in seconds a repeat keeps: at least kShortestSeconds (NaN included), longer ones as
    // they are.
    static double periodSeconds(double seconds);

    // The last moment of the grid at or before now (first itself when now is before it). A period
    // that is not positive has no grid: the answer is now, so a repeat counts from the present.
    static double lastAtOrBefore(double first, double period, double now);
};

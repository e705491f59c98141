#pragma once

#include <QString>
#include <cstdint>

// How a timer window lays itself out, as its document keeps it: what reading the document gives
// the window to apply, and what the window gives the document to save.
struct TimerWindowLayout {
    QString title;
    // The place and size; placed: the document's bounds are valid, so the window may go there.
    bool placed = false;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The timer page on show: 0 stopwatch, 1 count-down, 2 alarm clock, 3 clock.
    std::int32_t page = 0;
    bool logShown = false;
    // The target column of each setter (0 hours, 2 minutes, 4 seconds; the date's columns alike).
    std::int32_t chronometerSelection = 0;
    std::int32_t countDownSelection = 0;
    std::int32_t alarmTimeSelection = 0;
    std::int32_t alarmDateSelection = 0;
    // When the event log is mailed next (Date seconds); 0 means none.
    double nextMailMoment = 0;
};

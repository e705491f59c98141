#pragma once

// The seconds between two chimes of a running timer, as the preferences' interval fields can set
// them: from one second up to 24:59:59 (hours step up to 24, minutes and seconds to 59). A chime
// never rings more often than once a second, whatever a file or a caller asks for, as nothing that
// repeats an action does (RepeatGrid::periodSeconds).
class ChimeInterval {
public:
    static constexpr int kShortestSeconds = 1;
    static constexpr int kLongestSeconds = 24 * 3600 + 59 * 60 + 59;

    // The interval a chime waits: at least the shortest (NaN included), longer ones as they are.
    static double playable(double seconds);
};

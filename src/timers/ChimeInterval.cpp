#include "timers/ChimeInterval.h"

#include "timers/RepeatGrid.h"

#include <cmath>

bool ChimeInterval::isSettable(double seconds) {
    return seconds >= kShortestSeconds && seconds <= kLongestSeconds && std::floor(seconds) == seconds;
}

double ChimeInterval::playable(double seconds) {
    return RepeatGrid::periodSeconds(seconds);
}

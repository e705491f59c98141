#include "timers/ChimeInterval.h"

#include <cmath>

bool ChimeInterval::isSettable(double seconds) {
    return seconds >= kShortestSeconds && seconds <= kLongestSeconds && std::floor(seconds) == seconds;
}

double ChimeInterval::playable(double seconds) {
    return std::isnan(seconds) || seconds < kShortestSeconds ? double(kShortestSeconds) : seconds;
}

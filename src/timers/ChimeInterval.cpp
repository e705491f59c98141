/*
 * Chime intervals follow the repeat grid's shortest period: 0.5 becomes 1.
 */
#include "timers/ChimeInterval.h"

#include "timers/RepeatGrid.h"

double ChimeInterval::playable(double seconds) {
    return RepeatGrid::periodSeconds(seconds);
}

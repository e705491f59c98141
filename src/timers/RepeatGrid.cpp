#include "timers/RepeatGrid.h"

#include <cmath>

double RepeatGrid::periodSeconds(double seconds) {
    return std::isnan(seconds) || seconds < kShortestSeconds ? kShortestSeconds : seconds;
}

double RepeatGrid::lastAtOrBefore(double first, double period, double now) {
    if (!(period > 0))
        return now;
    if (now <= first)
        return first;
    const double steps = std::floor((now - first) / period);
    const double moment = first + steps * period;
    // Rounding of the division must not give a moment after now.
    return moment > now ? moment - period : moment;
}

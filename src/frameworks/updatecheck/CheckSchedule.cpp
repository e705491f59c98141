#include "frameworks/updatecheck/CheckSchedule.h"

#include <algorithm>
#include <cmath>

namespace UpdateCheck {

std::optional<qint64> CheckSchedule::delayMs(std::optional<double> lastCheck, double intervalSeconds,
                                             double now) {
    if (!(intervalSeconds > 0) || !std::isfinite(intervalSeconds))
        return std::nullopt;
    // A last check in the future (the clock was put back) counts as none.
    if (!lastCheck || !std::isfinite(*lastCheck) || *lastCheck > now)
        return 0;
    const double waitSeconds = *lastCheck + intervalSeconds - now;
    if (waitSeconds <= 0)
        return 0;
    return std::min<qint64>(static_cast<qint64>(std::ceil(waitSeconds * 1000.0)), kLongestWait);
}

} // namespace UpdateCheck

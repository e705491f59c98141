#pragma once

#include <QtGlobal>
#include <optional>

namespace UpdateCheck {

// When the next automatic check is due: an interval after the last check, at once when there was
// none or it is overdue. Times are seconds since 1970 (UTC).
class CheckSchedule {
public:
    // Milliseconds from now until the check, 0 for at once, never more than kLongestWait (a
    // longer wait is taken in steps, each asking again). Nothing for an interval of 0 or less.
    static std::optional<qint64> delayMs(std::optional<double> lastCheck, double intervalSeconds, double now);

    static constexpr qint64 kLongestWait = 24LL * 60 * 60 * 1000;
};

} // namespace UpdateCheck

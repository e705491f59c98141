#include "platform/NumberRange.h"

#include <cmath>
#include <limits>

namespace {
// 2^31 and 2^63: the first doubles above every 32-bit and 64-bit integer. The lower ends -2^31
// and -2^63 are doubles exactly, so "value >= -2^n && value < 2^n" after cutting is the test that
// the cast is defined.
constexpr double kTwoTo31 = 2147483648.0;
constexpr double kRangeTwoTo63 = 9223372036854775808.0;
} // namespace

std::optional<std::int32_t> NumberRange::toInt32(double value) {
    const double whole = std::trunc(value); // NaN stays NaN and fails both comparisons
    if (!(whole >= -kTwoTo31 && whole < kTwoTo31))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::optional<std::int64_t> NumberRange::toInt64(double value) {
    const double whole = std::trunc(value);
    if (!(whole >= -kRangeTwoTo63 && whole < kRangeTwoTo63))
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

std::int32_t NumberRange::toInt32OrZero(double value) {
    return toInt32(value).value_or(0);
}

std::int64_t NumberRange::toInt64OrZero(double value) {
    return toInt64(value).value_or(0);
}

std::int64_t NumberRange::saturatedInt64(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= kRangeTwoTo63)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -kRangeTwoTo63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::optional<double> NumberRange::dateSeconds(double seconds) {
    if (!(seconds >= kFirstDateSeconds && seconds < kLastDateSeconds + 1.0))
        return std::nullopt;
    return seconds;
}

double NumberRange::dateSecondsOrZero(double seconds) {
    return dateSeconds(seconds).value_or(0.0);
}

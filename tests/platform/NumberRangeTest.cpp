/*
 * Checks NumberRange's conversions from double. The whole-number casts cut toward zero and give
 * nothing outside int32 or int64, and their OrZero forms turn that nothing into 0. A saturating
 * int64 cast pins out-of-range values to the ends instead. A date-seconds check has its own
 * bounds, and the last test shows how Date displays a moment that check refuses.
 */
#include "platform/NumberRange.h"

#include "platform/Date.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {
// Every conversion here refuses NaN and infinities, except saturatedInt64, which pins infinities
// to the ends and reads NaN as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One input with the int32 and int64 results it should give; an empty optional means that type
// refuses the value, so its OrZero form must give 0.
struct IntegerCase {
    double value;
    std::optional<std::int32_t> int32;
    std::optional<std::int64_t> int64;
};

TEST(NumberRangeTest, WholeNumbersAreCutTowardZeroAndRefusedOutsideTheirType) {
    // -2147483648.9 cuts to -2147483648, the int32 minimum, so it fits, while -2147483649.0 does
    // not; 9223372036854775808.0 is one past the int64 maximum and is refused, but its negative is
    // exactly the minimum and fits.
    const IntegerCase cases[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {2147483647.0, 2147483647, 2147483647LL},
        {2147483647.9, 2147483647, 2147483647LL},
        {2147483648.0, std::nullopt, 2147483648LL},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min(), -2147483648LL},
        {-2147483648.9, std::numeric_limits<std::int32_t>::min(), -2147483648LL},
        {-2147483649.0, std::nullopt, -2147483649LL},
        {1e15, std::nullopt, 1000000000000000LL},
        {9e18, std::nullopt, 9000000000000000000LL},
        {9223372036854775808.0, std::nullopt, std::nullopt},
        {-9223372036854775808.0, std::nullopt, std::numeric_limits<std::int64_t>::min()},
        {1e300, std::nullopt, std::nullopt},
        {-1e300, std::nullopt, std::nullopt},
        {kInfinity, std::nullopt, std::nullopt},
        {-kInfinity, std::nullopt, std::nullopt},
        {kNaN, std::nullopt, std::nullopt},
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(NumberRange::toInt32(c.value), c.int32) << c.value;
        EXPECT_EQ(NumberRange::toInt64(c.value), c.int64) << c.value;
        EXPECT_EQ(NumberRange::toInt32OrZero(c.value), c.int32.value_or(0)) << c.value;
        EXPECT_EQ(NumberRange::toInt64OrZero(c.value), c.int64.value_or(0)) << c.value;
    }
}

TEST(NumberRangeTest, SaturationHoldsTheEndsAndReadsNaNAsZero) {
    EXPECT_EQ(NumberRange::saturatedInt64(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(NumberRange::saturatedInt64(-kInfinity), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(NumberRange::saturatedInt64(kNaN), 0);
    // The cut is still toward zero here: -7.5 gives -7, not -8.
    EXPECT_EQ(NumberRange::saturatedInt64(-7.5), -7);
}

TEST(NumberRangeTest, DatesAreTheYearsOneToNineThousandNineHundredNinetyNine) {
    EXPECT_EQ(NumberRange::dateSeconds(0.0), 0.0);
    EXPECT_EQ(NumberRange::dateSeconds(NumberRange::kFirstDateSeconds), NumberRange::kFirstDateSeconds);
    // Half a second past kLastDateSeconds is still admitted, while a whole second past it is
    // refused below.
    EXPECT_EQ(NumberRange::dateSeconds(NumberRange::kLastDateSeconds + 0.5),
              NumberRange::kLastDateSeconds + 0.5);
    for (const double outside : {NumberRange::kFirstDateSeconds - 1.0, NumberRange::kLastDateSeconds + 1.0,
                                 1e300, -1e300, kInfinity, -kInfinity, kNaN}) {
        EXPECT_EQ(NumberRange::dateSeconds(outside), std::nullopt) << outside;
        EXPECT_EQ(NumberRange::dateSecondsOrZero(outside), 0.0) << outside;
    }
}

TEST(NumberRangeTest, MomentsOutsideTheCalendarShowAsTheStartOf1970) {
    const Date epoch(0.0);
    // 9e18 converts to int64 in the first test, yet here it must still show as 1970, so the date
    // bounds apply and not just the integer range.
    for (const double outside : {1e300, -1e300, kInfinity, kNaN, 9e18}) {
        const Date date(outside);
        EXPECT_EQ(date.sqlDateTime(), epoch.sqlDateTime()) << outside;
        EXPECT_EQ(date.year(), epoch.year()) << outside;
        EXPECT_FALSE(date.longDate().isEmpty()) << outside;
    }
    EXPECT_EQ(Date(NumberRange::kLastDateSeconds - 86400.0).year(), 9999);
}
} // namespace

/*
 * Converts the stored integer or double to the kind asked for, reporting whether the conversion
 * was exact, and compares and hashes numbers by mathematical value across kinds. exactInteger is
 * the shared test: a double counts as an integer only when it is finite, whole and within the
 * 64-bit range.
 */
#include "platform/CFNumber.h"

#include "platform/NumberRange.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

// 2^63: the first double above every 64-bit integer.
constexpr double kTwoTo63 = 9223372036854775808.0;

// The double as a 64-bit integer when it is one exactly.
bool exactInteger(double value, std::int64_t& integer) {
    // The upper bound is exclusive because 2^63 does not fit in int64, while -2^63 does.
    if (!std::isfinite(value) || value != std::trunc(value) || value < -kTwoTo63 || value >= kTwoTo63)
        return false;
    integer = static_cast<std::int64_t>(value);
    return true;
}

} // namespace

bool CFNumber::toInt64(std::int64_t& value) const {
    if (!isFloat()) {
        value = mInteger;
        return true;
    }
    if (exactInteger(mDouble, value))
        return true;
    // Inexact, such as 2.5 or NaN: a saturated value is stored and false is returned.
    value = NumberRange::saturatedInt64(mDouble);
    return false;
}

bool CFNumber::toInt32(std::int32_t& value) const {
    std::int64_t wide = 0;
    const bool exact = toInt64(wide);
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // Clamped to the 32-bit range: 3000000000 gives 2147483647 and false.
    value = static_cast<std::int32_t>(wide < low ? low : (wide > high ? high : wide));
    return exact && wide >= low && wide <= high;
}

bool CFNumber::toDouble(double& value) const {
    if (isFloat()) {
        value = mDouble;
        return true;
    }
    value = static_cast<double>(mInteger);
    std::int64_t back = 0;
    // Round trip: 2^53 + 1 becomes 2^53 as a double, converts back unequal, and gives false.
    return exactInteger(value, back) && back == mInteger;
}

bool CFNumber::equals(const CFObject& other) const {
    const auto& number = static_cast<const CFNumber&>(other);
    if (!isFloat() && !number.isFloat())
        return mInteger == number.mInteger;
    if (isFloat() && number.isFloat())
        return mDouble == number.mDouble;
    const std::int64_t integer = isFloat() ? number.mInteger : mInteger;
    const double real = isFloat() ? mDouble : number.mDouble;
    std::int64_t converted = 0;
    // Mixed kinds: 1 and 1.0 are equal; 0.5 fails exactInteger and so equals no integer.
    return exactInteger(real, converted) && converted == integer;
}

CFHashCode CFNumber::hash() const {
    // Integral values hash as integers, so that equal numbers of different kinds hash alike.
    std::int64_t integer = mInteger;
    // Example: 2.0 hashes as the integer 2, like 32-bit or 64-bit 2, while 2.5 uses the double
    // hash.
    if (isFloat() && !exactInteger(mDouble, integer))
        return std::hash<double>()(mDouble);
    return std::hash<std::int64_t>()(integer);
}

#pragma once

#include <cstdint>
#include <optional>

// The one place where a number read from a file (a double: text, a stored real, seconds) becomes a
// whole number or a moment. A cast of a double that does not fit the target is undefined
// behaviour in C++, and files can hold anything: NaN, infinities, 1e300. Every such conversion
// goes through here, so that each reader only decides what an unusable number means for it
// (refuse the file, or read the field's zero).
class NumberRange {
public:
    // The whole number that value holds, cut toward zero; nullopt for NaN, infinities and values
    // outside the type's range.
    static std::optional<std::int32_t> toInt32(double value);
    static std::optional<std::int64_t> toInt64(double value);
    // Same, with 0 for what does not fit.
    static std::int32_t toInt32OrZero(double value);
    static std::int64_t toInt64OrZero(double value);
    // Cut toward zero and held at the type's ends; NaN is 0. For values whose meaning survives the
    // clamping (a wider number assigned to a narrower one).
    static std::int64_t saturatedInt64(double value);

    // Seconds since 1970 that name a moment of the years 1 to 9999, the calendar the texts of a
    // date can show; nullopt for anything else (NaN and infinities included).
    static std::optional<double> dateSeconds(double seconds);
    // Same, with 0 (the start of 1970) for what does not fit.
    static double dateSecondsOrZero(double seconds);

    // The first and last second of the years 1 to 9999, in seconds since 1970 (UTC).
    static constexpr double kFirstDateSeconds = -62135596800.0;
    static constexpr double kLastDateSeconds = 253402300799.0;
};

#pragma once

#include <cstddef>
#include <cstdint>

// Basic types of the Core Foundation-like object layer (see CoreFoundation.h).

// A reference to an object of the layer: a positive handle from the registry; 0 means none.
using CFTypeRef = std::int32_t;
// The kind of an object; 0 stands for no kind.
using CFTypeID = std::uint32_t;
// Counts, lengths and indexes.
using CFIndex = std::int64_t;
using CFHashCode = std::size_t;
// Numeric text encoding identifiers.
using CFStringEncoding = std::uint32_t;
// One UTF-16 code unit.
using UniChar = std::uint16_t;
// Bit sets of options.
using CFOptionFlags = std::uint32_t;
// A moment as seconds since 2001-01-01 00:00:00 UTC.
using CFAbsoluteTime = double;

// Seconds from 1970-01-01 00:00:00 UTC (the platform's Date) to the origin of CFAbsoluteTime.
inline constexpr double kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

struct CFRange {
    CFIndex location = 0;
    CFIndex length = 0;
};

inline constexpr CFRange CFRangeMake(CFIndex location, CFIndex length) {
    return CFRange{location, length};
}

// The "not found" and "cannot tell" answer of index and size functions.
inline constexpr CFIndex kCFNotFound = -1;

inline constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;
inline constexpr CFStringEncoding kCFStringEncodingInvalidId = 0xFFFFFFFF;

// The type identifier of each kind of object: fixed, distinct and never 0. A new kind takes the
// next free value.
enum class CFKind : CFTypeID {
    String = 1,
    URL = 2,
    Data = 3,
    Boolean = 4,
    Number = 5,
    Array = 6,
    Dictionary = 7,
    Bundle = 8,
    Date = 9,
};

inline constexpr CFTypeID toTypeID(CFKind kind) {
    return static_cast<CFTypeID>(kind);
}

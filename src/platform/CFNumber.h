#pragma once

#include "platform/CFObject.h"

#include <cstdint>

// The kinds of number the layer stores.
enum CFNumberType : std::int32_t {
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat64Type = 6,
};

// An immutable number of one kind. Numbers are equal when their values are mathematically equal,
// whatever their kinds (32-bit 1, 64-bit 1 and 1.0 are equal).
class CFNumber final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::Number);
    static inline const QString kTypeName = QStringLiteral("CFNumber");

    explicit CFNumber(std::int32_t value) : mType(kCFNumberSInt32Type), mInteger(value) {}
    explicit CFNumber(std::int64_t value) : mType(kCFNumberSInt64Type), mInteger(value) {}
    explicit CFNumber(double value) : mType(kCFNumberFloat64Type), mDouble(value) {}

    CFNumberType type() const { return mType; }
    bool isFloat() const { return mType == kCFNumberFloat64Type; }

    // The value converted to the kind asked for; false when the conversion loses something (out of
    // range, a fraction, not a number), with the nearest value (NaN gives 0) stored all the same.
    bool toInt32(std::int32_t& value) const;
    bool toInt64(std::int64_t& value) const;
    bool toDouble(double& value) const;

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;

private:
    CFNumberType mType;
    std::int64_t mInteger = 0;
    double mDouble = 0.0;
};

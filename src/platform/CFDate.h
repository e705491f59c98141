#pragma once

#include "platform/CFObject.h"

// An immutable moment, held as seconds since 2001-01-01 00:00:00 UTC. Equal when the moments are
// equal.
class CFDate final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::Date);
    static inline const QString kTypeName = QStringLiteral("CFDate");

    explicit CFDate(CFAbsoluteTime at) : mTime(at) {}

    // A new date with retain count 1, owned by the caller.
    static CFTypeRef create(CFAbsoluteTime at);

    CFAbsoluteTime absoluteTime() const { return mTime; }

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;

private:
    CFAbsoluteTime mTime;
};

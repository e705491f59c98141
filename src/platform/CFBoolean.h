#pragma once

#include "platform/CFObject.h"

// One of the two shared Boolean constants. They are created once and never destroyed.
class CFBoolean final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::Boolean);
    static inline const QString kTypeName = QStringLiteral("CFBoolean");

    explicit CFBoolean(bool value) : mValue(value) {}

    // The shared constant for value; the same reference on every call, not owned by the caller.
    static CFTypeRef constant(bool value);

    bool value() const { return mValue; }

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override { return mValue ? 1 : 0; }

private:
    bool mValue;
};

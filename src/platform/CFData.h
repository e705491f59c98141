#pragma once

#include "platform/CFObject.h"

#include <QByteArray>

// An immutable block of bytes. Equal when the bytes are equal.
class CFData final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::Data);
    static inline const QString kTypeName = QStringLiteral("CFData");

    explicit CFData(QByteArray bytes) : mBytes(std::move(bytes)) {}

    // A new data object with retain count 1, owned by the caller.
    static CFTypeRef create(const QByteArray& bytes);

    const QByteArray& bytes() const { return mBytes; }

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;

private:
    QByteArray mBytes;
};

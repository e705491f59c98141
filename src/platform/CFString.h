#pragma once

#include "platform/CFObject.h"

#include <QString>

// An immutable text, held as UTF-16 code units. Equal when the code units are equal.
class CFString final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::String);
    static inline const QString kTypeName = QStringLiteral("CFString");

    explicit CFString(QString text) : mText(std::move(text)) {}

    // A new string with retain count 1, owned by the caller.
    static CFTypeRef create(const QString& text);

    const QString& text() const { return mText; }

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;

private:
    QString mText;
};

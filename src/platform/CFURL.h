#pragma once

#include "platform/CFObject.h"

#include <QString>
#include <QUrl>

// An immutable URL: its text, kept as it was given, and an optional base URL against which a
// relative text is resolved. It holds a retain on its string object and on its base URL.
// Two URLs are equal when their texts are equal and their bases are equal (or both absent).
class CFURL final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::URL);
    static inline const QString kTypeName = QStringLiteral("CFURL");

    // Takes over one retain on string and on base (0: none).
    CFURL(CFTypeRef string, QString text, CFTypeRef base);
    ~CFURL() override;

    // Whether text is a URL the layer accepts: not empty, and valid under strict parsing.
    static bool isValidText(const QString& text);
    // A new URL made from text, with retain count 1, owned by the caller; 0 when the text is not
    // a valid URL. base: a live URL reference, or 0 for none; it is dropped for an absolute text.
    static CFTypeRef create(const QString& text, CFTypeRef base = 0);
    // The same with the text of a string object, which the URL keeps (retained) as its string.
    static CFTypeRef createWithString(CFTypeRef string, CFTypeRef base = 0);

    CFTypeRef string() const { return mString; }
    const QString& text() const { return mText; }
    CFTypeRef base() const { return mBase; }
    // The URL resolved against its base (and that base against its own).
    QUrl absoluteUrl() const;

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override;

private:
    CFTypeRef mString;
    QString mText;
    CFTypeRef mBase;
};

#pragma once

#include "platform/CFBase.h"
#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Conversions between the framework's values and the reference-counted object layer, and two small
// services: unique identifiers for document packages and the extension of a file name.
namespace ZRK_LibHeader {

// Gives up a reference only while its retain count is above 1: the last reference to an object is
// never given up through this function. Nothing for a reference of 0 or below.
void CFReleaseObject(CFTypeRef ref);
// Adds a reference and returns ref; 0 for a reference of 0 or below.
CFTypeRef CFRetainObject(CFTypeRef ref);
// The object's type identifier; 0 for a reference of 0 or below.
CFTypeID CFObjectTypeID(CFTypeRef ref);
// A new URL made from the text (no base), owned by the caller; 0 for "" and a text that is no URL.
CFTypeRef NatStringToCFURL(const QString& text);
// The text as UTF-16 code units in the processor's byte order; nil for "".
MemoryBlockPtr NatStringToUnicodeString(const QString& text);
// The string's text; "" for 0, an empty string, or a string that can't be converted.
QString CFStringToNatString(CFTypeRef string);
// The URL's text; "" for a reference of 0 or below. The URL's retain count is left as it was.
QString CFURLToNatString(CFTypeRef url);
// Length in UTF-16 code units; 0 for reference 0 and for "".
CFIndex CFStringLength(CFTypeRef string);
CFIndex CFStringLength(const QString& text);
// Equality of two objects; false on any failure.
bool CFEqualObjects(CFTypeRef a, CFTypeRef b);
// The shared true or false object, not owned by the caller.
CFTypeRef NatBooleanToCFBoolean(bool value);
// true when the object is a string; false for 0.
bool IsACFString(CFTypeRef ref);
// A new string from the bytes in the given encoding (without one: the invalid encoding, which the
// layer refuses), owned by the caller; 0 when refused.
CFTypeRef NatStringToCFString(const QByteArray& bytes, std::optional<CFStringEncoding> encoding);
// A new string holding the text (UTF-8), owned by the caller.
CFTypeRef NatStringToCFString(const QString& text);
// A copy of the data's bytes; nil for empty data.
MemoryBlockPtr CFDataToMemoryBlock(CFTypeRef data);

// The picture encoded as JPEG, in memory.
QByteArray pictureToString(const Picture& picture);

// A new unique identifier "YYYYMMDDhhmmss.NNNNNN.NNNNNN": the local date and time, then two draws
// from 1 to 100000 of one properly seeded generator for the whole process.
QString createUID();
// The identifier form for a given moment and two draws.
QString formatUID(const Date& moment, int firstDraw, int secondDraw);

// The text after the last "." of the item's name; "" when the name holds no "." or ends in one.
QString fileExtension(const FolderItem& item);
QString fileExtension(const QString& name);

} // namespace ZRK_LibHeader

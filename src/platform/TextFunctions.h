#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Text helpers with the semantics the system's texts rely on, whatever the user's locale.

// Replaces the first occurrence of find (the "^0"/"^1" placeholders are replaced once each).
QString Replace(const QString& source, const QString& find, const QString& replacement);
QString ReplaceAll(const QString& source, const QString& find, const QString& replacement);

// The number at the start of the text (after leading blanks): sign, digits, a "." fraction and an
// exponent; 0 when the text starts with no number. "3.9x" gives 3.9, "abc" gives 0.
double Val(const QString& text);

// The shortest text that reads back as exactly the same number, with "." as decimal point.
QString Str(double value);
QString Str(float value);
QString Str(std::int64_t value);
QString Str(std::int32_t value);

// "True"/"False"; reading is case-insensitive and anything else is false.
QString BooleanText(bool value);
bool BooleanFromText(const QString& text);

// Whole number padded with leading zeros to at least the given number of digits ("000" → 045).
QString ZeroPadded(std::int64_t value, int digits);

// Blanks and tabs trimmed from both ends.
QString Trim(const QString& text);
// The index-th field (1-based) of text split at separator; "" past the last field.
QString NthField(const QString& text, const QString& separator, int index);
int CountFields(const QString& text, const QString& separator);

// Base64 broken into lines of lineLength characters (0: one line) joined by a line feed;
// the decoder skips line breaks and other white space.
QString EncodeBase64(const QByteArray& bytes, int lineLength = 76);
QByteArray DecodeBase64(const QString& text);

#pragma once

#include <QByteArray>
#include <QString>

// Mac OS Roman, the one-byte text encoding of the previous version's preference file. Its lower half
// is ASCII; the upper half is the Mac's own table.
namespace MacRomanText {

QString toUnicode(const QByteArray& bytes);
// Characters that Mac OS Roman has no byte for become "?" (one per character, surrogate pairs
// included).
QByteArray fromUnicode(const QString& text);

} // namespace MacRomanText

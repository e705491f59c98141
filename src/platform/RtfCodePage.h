#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code pages of RTF text: the document's ANSI code page (\ansicpg, Windows-1252 unless
// named), the code page a font's character set implies, and the bytes of \'hh escapes.
class RtfCodePage {
public:
    static constexpr int kWindows1252 = 1252;

    // The Windows-1252 byte of a character; -1 when the code page has none.
    static int windows1252Byte(char16_t character);
    // The code page of a font character set (\fcharset); 0 when the set names none (use the
    // document's own).
    static int ofCharset(int charset);
    // The bytes as text of that code page. Code pages the system cannot decode are read as
    // Windows-1252, so that no text is lost.
    static QString decode(const QByteArray& bytes, int codePage);
};

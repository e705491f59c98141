/*
 * Turns the bytes of RTF text into characters by a code page, handing code pages other than
 * Windows-1252 to a QStringDecoder by name and falling back to its own Windows-1252 table when the
 * system lacks the code page or the bytes do not decode. It also maps RTF font character sets to
 * code pages and characters back to Windows-1252 bytes.
 */
#include "platform/RtfCodePage.h"

#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 0x80-0x9F; the rest of the code page is Latin-1. 0 marks a byte without character.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One character per byte: bytes 0x80 to 0x9F go through the table and its empty entries become
// U+FFFD, and every other byte is taken as the code point of the same value, so byte 0xE9 gives
// U+00E9.
QString decode1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 && b < 0xA0)
            text += QChar(kHigh1252[b - 0x80] ? kHigh1252[b - 0x80] : char16_t(0xFFFD));
        else
            text += QChar(b);
    }
    return text;
}

// The listed code pages have names of their own; any other goes to the decoder as "windows-" and
// its number, so 1251 asks for "windows-1251".
QByteArray decoderName(int codePage) {
    switch (codePage) {
    case 10000:
        return "macintosh";
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 874:
        return "windows-874";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

// The byte equals the character below 0x80 and from 0xA0 to 0xFF; otherwise a character found at
// index i of the table gives 0x80 + i, and anything not found gives -1.
int RtfCodePage::windows1252Byte(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return character;
    for (std::size_t i = 0; i < kHigh1252.size(); ++i)
        if (kHigh1252[i] != 0 && kHigh1252[i] == character)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Unlisted character sets give 0, so the caller reads that font's bytes with the document's code
// page; 204, for example, gives 1251.
int RtfCodePage::ofCharset(int charset) {
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

// A code page of 0 or less means none was named. When the decoder's name is unknown to the system,
// or the bytes hold an invalid sequence, the whole input is read as Windows-1252 instead, so each
// byte still gives one character.
QString RtfCodePage::decode(const QByteArray& bytes, int codePage) {
    if (codePage == kWindows1252 || codePage <= 0)
        return decode1252(bytes);
    QStringDecoder decoder(decoderName(codePage).constData());
    if (!decoder.isValid())
        return decode1252(bytes);
    QString text = decoder(bytes);
    return decoder.hasError() ? decode1252(bytes) : text;
}

/*
 * Reads a ".strings" table from raw bytes in two stages: decode picks the encoding from a
 * byte-order mark and turns the bytes into text, reporting bad encoding with a line number where
 * it can, then StringsParser reads entries from that text into the table's hash. The parser keeps
 * one position and one line counter that every consumed character passes through, so each error
 * message carries the line where the fault was seen. The first error stops everything and no
 * partial table is returned.
 */
#include "platform/StringsTable.h"

#include <QStringDecoder>
#include <utility>

namespace {

// Only ASCII letters and digits count, so an unquoted word ends at any other letter such as "é",
// which must then be quoted.
bool isWordCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'.' || u == u'-' || u == u'$' || u == u':' || u == u'/';
}

// The digit's value 0 to 15, or -1 for anything else, which readCodeUnit takes as an error.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString atLine(int line, const QString& message) {
    return QStringLiteral("line %1: %2").arg(line).arg(message);
}

// Decodes UTF-16 code units by hand so that an odd byte or a broken surrogate pair is reported with
// its line instead of being replaced silently.
std::optional<QString> decodeUtf16(const QByteArray& bytes, bool bigEndian, QString& error) {
    // An odd byte count is refused before any unit is read, and this message carries no line
    // number.
    if (bytes.size() % 2 != 0) {
        error = QStringLiteral("the UTF-16 text ends in the middle of a character");
        return std::nullopt;
    }
    QString text;
    text.reserve(bytes.size() / 2);
    int line = 1;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Two bytes make one unit: 0x41 0x00 read little-endian, or 0x00 0x41 read big-endian,
        // both give U+0041.
        const char16_t unit = bigEndian ? char16_t((first << 8) | second) : char16_t((second << 8) | first);
        const QChar c(unit);
        // The previous appended unit decides: a high surrogate must be followed at once by a low
        // one, and a low one must follow a high one. After a complete pair the last unit is low,
        // so a second low unit is refused.
        const bool pairedLow = c.isLowSurrogate() && !text.isEmpty() && text.back().isHighSurrogate();
        const bool brokenPair = !text.isEmpty() && text.back().isHighSurrogate() && !c.isLowSurrogate();
        if (brokenPair || (c.isLowSurrogate() && !pairedLow)) {
            error = atLine(line, QStringLiteral("invalid UTF-16 text (unpaired surrogate)"));
            return std::nullopt;
        }
        // Only a line feed advances the count here, so a "\r\n" end counts once.
        if (unit == u'\n')
            ++line;
        text.append(c);
    }
    // A high surrogate as the very last unit never met its partner inside the loop.
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        error = atLine(line, QStringLiteral("invalid UTF-16 text (unpaired surrogate)"));
        return std::nullopt;
    }
    return text;
}

std::optional<QString> decodeUtf8(const QByteArray& bytes, QString& error) {
    // The byte-order mark has already been taken off; a second one is text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // The whole text is decoded in one go; the per-line pass below runs only to find the line to
    // report.
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    // A line feed byte never occurs inside a UTF-8 sequence, so each line can be checked on its own.
    const QList<QByteArray> lines = bytes.split('\n');
    // Lines are numbered from 1; with "\r\n" ends the carriage return stays at the end of each
    // piece, which does not change whether it decodes.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringDecoder lineDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        // decode() only converts when its result is taken as a string.
        const QString decoded = lineDecoder.decode(lines[i]);
        if (lineDecoder.hasError()) {
            error = atLine(static_cast<int>(i + 1), QStringLiteral("invalid UTF-8 text"));
            return std::nullopt;
        }
    }
    // When no single line is found at fault, the message has no line number.
    error = QStringLiteral("invalid UTF-8 text");
    return std::nullopt;
}

std::optional<QString> decode(const QByteArray& bytes, QString& error) {
    // The marks are tested in turn; bytes without a mark are read as UTF-8, so a UTF-16 table
    // needs its mark to be read as UTF-16.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeUtf8(bytes.mid(3), error);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeUtf16(bytes.mid(2), false, error);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeUtf16(bytes.mid(2), true, error);
    return decodeUtf8(bytes, error);
}

// A recursive-descent reader over the decoded text. Every step either consumes at least one
// character or stops with an error, so no input can make it loop.
class StringsParser {
public:
    explicit StringsParser(QString text) : mText(std::move(text)) {}

    // Each round reads one entry: key = value; or key; alone. Example: `a = "b"; x;` stores a→"b"
    // and x→"x". Reaching the end between entries succeeds, so an empty or comment-only text gives
    // an empty table.
    bool parse(QHash<QString, QString>& entries) {
        for (;;) {
            if (!skipSpaceAndComments())
                return false;
            if (atEnd())
                return true;
            QString key;
            if (!readToken(key, QStringLiteral("a key")))
                return false;
            // A missing separator is reported on the line where the token before it ends.
            const int keyEndLine = mLine;
            if (!skipSpaceAndComments())
                return false;
            QString value;
            // At the end of the text peek gives a null character, so this falls through to the
            // error naming "the end of the text".
            if (peek() == u'=') {
                advance();
                if (!skipSpaceAndComments() || !readToken(value, QStringLiteral("a value")))
                    return false;
                const int valueEndLine = mLine;
                if (!skipSpaceAndComments())
                    return false;
                if (peek() != u';')
                    return fail(
                        valueEndLine,
                        QStringLiteral("expected \";\" after the value, found %1").arg(describeCurrent()));
            } else if (peek() == u';') {
                // A key on its own stands for itself.
                value = key;
            } else {
                return fail(
                    keyEndLine,
                    QStringLiteral("expected \"=\" or \";\" after the key, found %1").arg(describeCurrent()));
            }
            // Both accepted branches stop on the ";", which is consumed here.
            advance();
            // insert replaces the value of a key already seen, so the later entry wins.
            entries.insert(key, value);
        }
    }

    const QString& error() const { return mError; }

private:
    bool atEnd() const { return mPos >= mText.size(); }

    // Past the end this returns QChar(), which matches none of the characters the parser tests
    // for, so callers may peek without checking atEnd first.
    QChar peek(qsizetype ahead = 0) const {
        return mPos + ahead < mText.size() ? mText.at(mPos + ahead) : QChar();
    }

    // Callers only call this when not at the end. A "\r" directly followed by "\n" is not counted
    // itself; the "\n" after it counts, so "\r\n" ends exactly one line.
    void advance() {
        const QChar c = mText.at(mPos++);
        // "\n", "\r\n" and a lone "\r" each end one line.
        if (c == u'\n' || (c == u'\r' && peek() != u'\n'))
            ++mLine;
    }

    bool fail(int line, const QString& message) {
        mError = atLine(line, message);
        return false;
    }

    // Visible characters are shown quoted; others by code: a tab gives "U+0009", and toUpper makes
    // U+00a0 read "U+00A0".
    QString describeCurrent() const {
        if (atEnd())
            return QStringLiteral("the end of the text");
        const QChar c = peek();
        if (c.isPrint() && !c.isSpace())
            return QStringLiteral("\"%1\"").arg(c);
        return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }

    // Spaces, line ends and comments between tokens.
    bool skipSpaceAndComments() {
        // A line comment stops before its line end, leaving that character to the space branch,
        // whose advance counts the line.
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                advance();
            } else if (c == u'/' && peek(1) == u'/') {
                while (!atEnd() && peek() != u'\n' && peek() != u'\r')
                    advance();
            } else if (c == u'/' && peek(1) == u'*') {
                // An unterminated block comment is reported at the line where it opened, not at
                // the end of the text.
                const int startLine = mLine;
                advance();
                advance();
                for (;;) {
                    if (atEnd())
                        return fail(startLine, QStringLiteral("unterminated comment"));
                    if (peek() == u'*' && peek(1) == u'/') {
                        advance();
                        advance();
                        break;
                    }
                    advance();
                }
            } else {
                break;
            }
        }
        return true;
    }

    // The token is appended to, so callers pass an empty string. A quoted token may be empty (""),
    // an unquoted one always has at least one character.
    bool readToken(QString& token, const QString& what) {
        if (peek() == u'"')
            return readQuoted(token);
        if (atEnd() || !isWordCharacter(peek()))
            return fail(mLine, QStringLiteral("expected %1, found %2").arg(what, describeCurrent()));
        while (!atEnd() && isWordCharacter(peek())) {
            token.append(peek());
            advance();
        }
        return true;
    }

    // Raw line breaks inside quotes are kept as they stand; an unterminated string is reported at
    // the line where its quote opened.
    bool readQuoted(QString& token) {
        const int startLine = mLine;
        advance();
        for (;;) {
            if (atEnd())
                return fail(startLine, QStringLiteral("unterminated string"));
            const QChar c = peek();
            if (c == u'"') {
                advance();
                return true;
            }
            if (c == u'\\') {
                if (!readEscape(token, startLine))
                    return false;
            } else {
                token.append(c);
                advance();
            }
        }
    }

    // Four hexadecimal digits after "\u" or "\U".
    bool readCodeUnit(char16_t& unit) {
        const int line = mLine;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = atEnd() ? -1 : hexValue(peek());
            if (digit < 0)
                return fail(line, QStringLiteral("\\u needs four hexadecimal digits"));
            value = value * 16 + static_cast<unsigned>(digit);
            advance();
        }
        unit = static_cast<char16_t>(value);
        return true;
    }

    // line marks the backslash for escape errors; stringLine marks the opening quote for an
    // unterminated string.
    bool readEscape(QString& token, int stringLine) {
        const int line = mLine;
        advance();
        if (atEnd())
            return fail(stringLine, QStringLiteral("unterminated string"));
        const QChar c = peek();
        advance();
        switch (c.unicode()) {
        case u'"':
        case u'\\':
            token.append(c);
            return true;
        case u'n':
            token.append(u'\n');
            return true;
        case u't':
            token.append(u'\t');
            return true;
        case u'r':
            token.append(u'\r');
            return true;
        case u'u':
        case u'U':
            break;
        default:
            return fail(line, QStringLiteral("unknown escape \\%1").arg(c));
        }
        char16_t unit = 0;
        if (!readCodeUnit(unit))
            return false;
        // A low surrogate cannot start a character, so one met on its own is refused.
        if (QChar::isLowSurrogate(unit))
            return fail(line, QStringLiteral("unpaired surrogate in a \\u escape"));
        if (QChar::isHighSurrogate(unit)) {
            // A character beyond the basic plane is written as two escapes, high then low.
            char16_t low = 0;
            if (peek() != u'\\' || (peek(1) != u'u' && peek(1) != u'U'))
                return fail(line, QStringLiteral("unpaired surrogate in a \\u escape"));
            advance();
            advance();
            if (!readCodeUnit(low))
                return false;
            if (!QChar::isLowSurrogate(low))
                return fail(line, QStringLiteral("unpaired surrogate in a \\u escape"));
            token.append(QChar(unit));
            token.append(QChar(low));
            return true;
        }
        token.append(QChar(unit));
        return true;
    }

    QString mText;
    qsizetype mPos = 0;
    int mLine = 1;
    QString mError;
};

} // namespace

// Decoding errors and parse errors both end up in the same message; on success errorMessage is
// left untouched. The parser fills the table's hash directly, and a table that failed partway is
// dropped.
std::optional<StringsTable> StringsTable::parse(const QByteArray& bytes, QString* errorMessage) {
    QString error;
    std::optional<QString> text = decode(bytes, error);
    if (text) {
        StringsParser parser(std::move(*text));
        StringsTable table;
        if (parser.parse(table.mEntries))
            return table;
        error = parser.error();
    }
    if (errorMessage)
        *errorMessage = error;
    return std::nullopt;
}

// An entry whose value is empty still returns an engaged optional holding "", so absence and
// emptiness stay apart.
std::optional<QString> StringsTable::value(const QString& key) const {
    const auto found = mEntries.constFind(key);
    if (found == mEntries.constEnd())
        return std::nullopt;
    return *found;
}

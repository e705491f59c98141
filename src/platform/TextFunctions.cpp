/*
 * Locale-independent text helpers with no shared state: substring replacement, number reading and
 * writing, True/False text, zero padding, blank trimming, 1-based fields and line-wrapped Base64.
 * Numbers pass through std::from_chars and std::to_chars, which ignore the locale, so "." is
 * always the decimal point.
 */
#include "platform/TextFunctions.h"

#include <QStringList>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString Replace(const QString& source, const QString& find, const QString& replacement) {
    // An empty find would match at position 0, so the source comes back unchanged instead.
    if (find.isEmpty())
        return source;
    const qsizetype at = source.indexOf(find);
    if (at < 0)
        return source;
    QString result = source;
    result.replace(at, find.size(), replacement);
    return result;
}

QString ReplaceAll(const QString& source, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return source;
    QString result = source;
    return result.replace(find, replacement);
}

double Val(const QString& text) {
    const std::string s = text.toStdString();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    // The number's text begins at the sign, so the parsed span keeps it: "  -3.9e2x" scans
    // "-3.9e2" and gives -390.
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or "." with no digit around it reads as 0, as text with no number does.
    if (digits == 0)
        return 0.0;
    // An exponent only counts when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // In "5e" or "5e+" no digit follows, so i stays just after the 5 and the value is 5.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                ++j;
            i = j;
        }
    }
    std::string number = s.substr(start, i - start);
    // std::from_chars accepts a leading '-' but not '+', so the plus is dropped.
    if (!number.empty() && number[0] == '+')
        number.erase(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // When from_chars reports the value out of range, HUGE_VAL with the text's sign is returned
    // instead of the untouched 0.
    if (result.ec == std::errc::result_out_of_range)
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return value;
}

QString Str(double value) {
    char buffer[64];
    // With no format argument, to_chars writes the shortest form that reads back exactly; 64 bytes
    // hold any double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString Str(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString Str(std::int64_t value) {
    return QString::number(static_cast<qlonglong>(value));
}

QString Str(std::int32_t value) {
    return QString::number(value);
}

QString BooleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool BooleanFromText(const QString& text) {
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString ZeroPadded(std::int64_t value, int digits) {
    // Padding goes on the magnitude, with the sign in front of it: -45 with 4 digits gives
    // "-0045".
    const QString number = QString::number(value < 0 ? -value : value);
    const QString padded =
        number.size() < digits ? QString(digits - number.size(), QLatin1Char('0')) + number : number;
    return value < 0 ? QLatin1Char('-') + padded : padded;
}

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces and tabs count as blanks, unlike QString::trimmed.
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString NthField(const QString& text, const QString& separator, int index) {
    if (index < 1 || separator.isEmpty())
        return {};
    // split keeps empty fields, so "a,,b" has field 2 "" and field 3 "b".
    const QStringList fields = text.split(separator);
    return index <= fields.size() ? fields[index - 1] : QString();
}

int CountFields(const QString& text, const QString& separator) {
    if (separator.isEmpty())
        return text.isEmpty() ? 0 : 1;
    // An empty text still counts as one field, because split returns one empty string.
    return static_cast<int>(text.split(separator).size());
}

QString EncodeBase64(const QByteArray& bytes, int lineLength) {
    const QString encoded = QString::fromLatin1(bytes.toBase64());
    if (lineLength <= 0 || encoded.size() <= lineLength)
        return encoded;
    QString result;
    // Room for every character plus one line feed per line: 100 characters at 76 become 76, a line
    // feed, then 24.
    result.reserve(encoded.size() + encoded.size() / lineLength + 1);
    for (qsizetype at = 0; at < encoded.size(); at += lineLength) {
        if (at > 0)
            result += QLatin1Char('\n');
        result += encoded.mid(at, lineLength);
    }
    return result;
}

QByteArray DecodeBase64(const QString& text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            compact += static_cast<char>(c.unicode());
    return QByteArray::fromBase64(compact);
}

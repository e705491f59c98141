/*
 * Formats a double with a pattern by splitting the pattern into a literal prefix, one number run
 * and a literal suffix. Format finds the run, literal unescapes the text around it, and
 * formatNumber turns the run's placeholder counts into digits.
 */
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {
bool isPatternChar(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Literal text with "\x" escapes resolved.
QString literal(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A trailing backslash with nothing after it is kept as a backslash.
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

QString formatNumber(double value, const QString& run) {
    const qsizetype point = run.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? run : run.left(point);
    const QString fraction = point < 0 ? QString() : run.mid(point + 1);
    const int minWhole = static_cast<int>(whole.count(QLatin1Char('0')));
    const int maxFraction =
        static_cast<int>(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    const int minFraction = static_cast<int>(fraction.count(QLatin1Char('0')));
    const bool grouped = whole.contains(QLatin1Char(','));

    const bool negative = value < 0;
    // Fixed notation rounds to the most fraction digits the run allows, and zeros beyond the count
    // of 0s are chopped next: "0.0#" with 2.5 gives "2.50", then "2.5".
    QString digits = QString::number(std::fabs(value), 'f', maxFraction);
    QString intPart = digits;
    QString fracPart;
    if (const qsizetype dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        intPart = digits.left(dot);
        fracPart = digits.mid(dot + 1);
    }
    while (fracPart.size() > minFraction && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // With no 0 before the point, a zero whole part disappears: "#.00" with 0.5 gives ".50".
    if (intPart == QLatin1String("0") && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(QLatin1Char('0'));
    if (grouped) {
        // Commas go in from the right, every three digits: "1234567" becomes "1,234,567".
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, QLatin1Char(','));
    }
    QString text = intPart;
    if (!fracPart.isEmpty())
        text += QLatin1Char('.') + fracPart;
    // A negative value that rounds to zero, such as -0.001 with "0.0", shows "0.0" without a
    // minus.
    const bool allZero = std::all_of(text.cbegin(), text.cend(),
                                     [](QChar c) { return !c.isDigit() || c == QLatin1Char('0'); });
    return (negative && !allZero ? QStringLiteral("-") : QString()) + text;
}
} // namespace

QString Format(double value, const QString& pattern) {
    // Find the first run of number characters that holds a digit placeholder, skipping escapes.
    qsizetype start = -1;
    qsizetype end = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')) {
            start = i;
            // Extends the run back over adjacent pattern characters, stopping at one that a
            // backslash escapes.
            while (start > 0 && isPatternChar(pattern[start - 1]) &&
                   (start < 2 || pattern[start - 2] != QLatin1Char('\\')))
                --start;
            end = i;
            while (end < pattern.size() && isPatternChar(pattern[end]))
                ++end;
            // A point or comma that ends the run without digits after it is punctuation.
            while (end - 1 > i &&
                   (pattern[end - 1] == QLatin1Char('.') || pattern[end - 1] == QLatin1Char(',')))
                --end;
            break;
        }
    }
    // A pattern with no 0 or # shows no number, only its unescaped text.
    if (start < 0)
        return literal(pattern);
    return literal(pattern.left(start)) + formatNumber(value, pattern.mid(start, end - start)) +
           literal(pattern.mid(end));
}

/*
 * Compares dotted versions numerically part by part, counting a missing part as 0.
 */
#include "frameworks/updatecheck/VersionNumber.h"

#include <QStringList>
#include <algorithm>

namespace UpdateCheck {

namespace {
// The number of the part's leading digits (0 for none); very long ones saturate.
qulonglong partValue(const QString& part) {
    qulonglong value = 0;
    for (const QChar c : part.trimmed()) {
        // isDigit also accepts non-ASCII digits, so the code-point test keeps only '0' to '9';
        // "3rc1" is worth 3.
        if (!c.isDigit() || c.unicode() > '9')
            break;
        const qulonglong digit = c.unicode() - '0';
        // Saturates at the largest qulonglong instead of wrapping around.
        if (value > (~0ULL - digit) / 10)
            return ~0ULL;
        value = value * 10 + digit;
    }
    return value;
}
} // namespace

int VersionNumber::compare(const QString& a, const QString& b) {
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const qsizetype parts = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < parts; ++i) {
        const qulonglong x = i < left.size() ? partValue(left[i]) : 0;
        const qulonglong y = i < right.size() ? partValue(right[i]) : 0;
        // "1.10" against "1.9" compares 10 with 9 and returns 1.
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace UpdateCheck

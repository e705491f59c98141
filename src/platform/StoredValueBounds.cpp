/*
 * Checks the values a store read from its file against per-key bounds and replaces the ones
 * refused. apply walks the bounds in order: numberIn turns each stored value into a double (NaN
 * when it holds none), takes judges that number against the bound, and on refusal the bound's
 * fallback supplies the replacement while rangeText describes the bound for the log line. Keys
 * without a bound are never touched.
 */
#include "platform/StoredValueBounds.h"

#include "platform/SystemLog.h"
#include "platform/TextFunctions.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// A refused value goes to the system log no longer than this: a file can hold any text there.
constexpr qsizetype kLoggedValueLength = 40;
} // namespace

StoredValueBounds::StoredValueBounds(QString store, std::vector<Bound> bounds)
    : mStore(std::move(store)), mBounds(std::move(bounds)) {}

double StoredValueBounds::numberIn(const Variant& value) {
    switch (value.kind()) {
    case VariantKind::Int32:
    case VariantKind::Int64:
    case VariantKind::Single:
    case VariantKind::Double:
    case VariantKind::Currency:
        return value.toDouble();
    case VariantKind::String: {
        bool isNumber = false;
        const double number = value.toString().trimmed().toDouble(&isNumber);
        return isNumber ? number : std::numeric_limits<double>::quiet_NaN();
    }
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

bool StoredValueBounds::takes(const Bound& bound, double number) const {
    // NaN fails isfinite, so a value that held no number is refused by every bound. Example with
    // lowest 1, highest 10, whole: 3.5 passes the range but fails the trunc test; 11 fails the
    // range.
    if (!std::isfinite(number) || number < bound.lowest || number > bound.highest)
        return false;
    if (bound.whole && number != std::trunc(number))
        return false;
    // The offered list is compared by exact double equality: a stored 2 or "2" matches an offered
    // 2.0, but 2.0000001 does not.
    return bound.offered.empty() ||
           std::find(bound.offered.begin(), bound.offered.end(), number) != bound.offered.end();
}

QString StoredValueBounds::rangeText(const Bound& bound) const {
    if (!bound.offered.empty()) {
        QStringList offered;
        for (const double number : bound.offered)
            offered << Str(number);
        return QStringLiteral("one of ") + offered.join(QStringLiteral(", "));
    }
    return QStringLiteral("%1 from %2 to %3")
        .arg(bound.whole ? QStringLiteral("a whole number") : QStringLiteral("a number"), Str(bound.lowest),
             Str(bound.highest));
}

void StoredValueBounds::apply(Dictionary& values) const {
    for (const Bound& bound : mBounds) {
        // A missing key is the store's own business: its getter knows its default.
        if (!values.hasKey(bound.key))
            continue;
        const Variant stored = values.value(bound.key);
        const double number = numberIn(stored);
        if (takes(bound, number))
            continue;
        // Each bound that can refuse a value needs a fallback: an empty std::function throws
        // std::bad_function_call when called.
        const Variant kept = bound.fallback(number);
        // The value as it was stored: a NaN reads "nan", a text stays the text.
        const QString storedText = stored.toString();
        SystemLog::write(QStringLiteral("%1: \"%2\" \"%3\" is not %4; %5 instead.")
                             .arg(mStore, bound.key, storedText.left(kLoggedValueLength), rangeText(bound),
                                  kept.toString()));
        values.setValue(bound.key, kept);
    }
}

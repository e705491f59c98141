#include "platform/Variant.h"

#include "platform/Dictionary.h"
#include "platform/MemoryBlock.h"
#include "platform/NumberRange.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextFunctions.h"
#include "platform/VariantArray.h"

#include <cmath>
#include <limits>

Variant::Variant(std::shared_ptr<Dictionary> value) {
    // A null pointer leaves the Variant Nil, so isObject never sees an empty reference.
    if (value)
        mValue = std::move(value);
}
Variant::Variant(std::shared_ptr<MemoryBlock> value) {
    if (value)
        mValue = std::move(value);
}
Variant::Variant(std::shared_ptr<Picture> value) {
    if (value)
        mValue = std::move(value);
}
Variant::Variant(std::shared_ptr<VariantArray> value) {
    if (value)
        mValue = std::move(value);
}
Variant::Variant(std::shared_ptr<Object> value) {
    // An Object that is really one of the kinds with their own slot is kept in that slot.
    if (!value)
        return;
    // dynamic_pointer_cast finds the real type, so a Dictionary passed as Object still reports
    // kind Dictionary and toDictionary finds it.
    if (auto d = std::dynamic_pointer_cast<Dictionary>(value))
        mValue = std::move(d);
    else if (auto m = std::dynamic_pointer_cast<MemoryBlock>(value))
        mValue = std::move(m);
    else if (auto p = std::dynamic_pointer_cast<Picture>(value))
        mValue = std::move(p);
    else if (auto a = std::dynamic_pointer_cast<VariantArray>(value))
        mValue = std::move(a);
    else
        mValue = std::move(value);
}

VariantKind Variant::kind() const {
    // Each case number is the position of an alternative in Storage, so the two lists must keep
    // the same order.
    switch (mValue.index()) {
    case 0:
        return VariantKind::Nil;
    case 1:
        return VariantKind::Int32;
    case 2:
        return VariantKind::Int64;
    case 3:
        return VariantKind::Single;
    case 4:
        return VariantKind::Double;
    case 5:
        return VariantKind::Currency;
    case 6:
        return VariantKind::Boolean;
    case 7:
        return VariantKind::String;
    case 8:
        return VariantKind::Color;
    case 9:
        return VariantKind::Date;
    case 10:
        return VariantKind::MemoryBlock;
    case 11:
        return VariantKind::Picture;
    case 12:
        return VariantKind::Dictionary;
    case 13:
        return VariantKind::Object;
    default:
        return VariantKind::Array;
    }
}

bool Variant::isNumeric() const {
    switch (kind()) {
    case VariantKind::Int32:
    case VariantKind::Int64:
    case VariantKind::Single:
    case VariantKind::Double:
    case VariantKind::Currency:
        return true;
    default:
        return false;
    }
}

bool Variant::isObject() const {
    // Indexes 10 and up are the five shared-pointer alternatives, all placed after the scalars in
    // Storage.
    return mValue.index() >= 10;
}

namespace {
std::int64_t clampToInt64(double value) {
    return NumberRange::saturatedInt64(value); // cuts toward zero
}
} // namespace

double Variant::toDouble() const {
    switch (kind()) {
    case VariantKind::Int32:
        return std::get<std::int32_t>(mValue);
    case VariantKind::Int64:
        return static_cast<double>(std::get<std::int64_t>(mValue));
    case VariantKind::Single:
        return std::get<float>(mValue);
    case VariantKind::Double:
        return std::get<double>(mValue);
    case VariantKind::Currency:
        // Currency counts ten-thousandths: 12345 gives 1.2345.
        return static_cast<double>(std::get<Currency>(mValue).tenThousandths) / 10000.0;
    case VariantKind::Boolean:
        return std::get<bool>(mValue) ? 1.0 : 0.0;
    case VariantKind::String:
        return Val(std::get<QString>(mValue));
    case VariantKind::Date:
        return std::get<Date>(mValue).totalSeconds();
    case VariantKind::Color: {
        // Packs the channels as one integer: red 1, green 2, blue 3 gives 65536 + 512 + 3 = 66051.
        const Color c = std::get<Color>(mValue);
        return static_cast<double>((c.red << 16) | (c.green << 8) | c.blue);
    }
    default:
        return 0.0;
    }
}

std::int64_t Variant::toInt64() const {
    switch (kind()) {
    case VariantKind::Int32:
        return std::get<std::int32_t>(mValue);
    case VariantKind::Int64:
        return std::get<std::int64_t>(mValue);
    default:
        return clampToInt64(toDouble());
    }
}

std::int32_t Variant::toInt32() const {
    // Wider values wrap to 32 bits, as an integer assignment does.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(toInt64())));
}

bool Variant::toBool() const {
    switch (kind()) {
    case VariantKind::Boolean:
        return std::get<bool>(mValue);
    case VariantKind::String:
        return BooleanFromText(std::get<QString>(mValue));
    case VariantKind::Nil:
        return false;
    default:
        return isObject() ? true : toDouble() != 0.0;
    }
}

QString Variant::toString() const {
    switch (kind()) {
    case VariantKind::Nil:
        return {};
    case VariantKind::Int32:
        return Str(std::get<std::int32_t>(mValue));
    case VariantKind::Int64:
        return Str(std::get<std::int64_t>(mValue));
    case VariantKind::Single:
        return Str(std::get<float>(mValue));
    case VariantKind::Double:
        return Str(std::get<double>(mValue));
    case VariantKind::Currency: {
        const std::int64_t v = std::get<Currency>(mValue).tenThousandths;
        // v / 10000 cuts toward zero, giving the whole part with its sign; the fraction is taken
        // from the magnitude.
        QString text = QString::number(v / 10000);
        const std::int64_t fraction = (v < 0 ? -v : v) % 10000;
        if (fraction != 0) {
            QString digits = ZeroPadded(fraction, 4);
            // Trailing zeros go: a fraction of 2500 pads to "2500" and becomes "25", so -12500
            // prints "-1.25".
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            // Between -1 and 0 the whole part is 0 and has no sign, so it is written as "-0":
            // -5000 prints "-0.5".
            if (v < 0 && v / 10000 == 0)
                text = QStringLiteral("-0");
            text += QLatin1Char('.') + digits;
        }
        return text;
    }
    case VariantKind::Boolean:
        return BooleanText(std::get<bool>(mValue));
    case VariantKind::String:
        return std::get<QString>(mValue);
    case VariantKind::Color: {
        const Color c = std::get<Color>(mValue);
        // arg writes lower-case hex, and toUpper raises the prefix along with the digits, so the
        // prefix is lowered back: red 255, green 0, blue 16 gives "&h00FF0010".
        return QStringLiteral("&h00%1%2%3")
            .arg(c.red, 2, 16, QLatin1Char('0'))
            .arg(c.green, 2, 16, QLatin1Char('0'))
            .arg(c.blue, 2, 16, QLatin1Char('0'))
            .toUpper()
            .replace(QStringLiteral("&H"), QStringLiteral("&h"));
    }
    case VariantKind::Date:
        return std::get<Date>(mValue).sqlDateTime();
    default:
        return {};
    }
}

Date Variant::toDate() const {
    if (const auto* date = std::get_if<Date>(&mValue))
        return *date;
    throw TypeMismatchException(QStringLiteral("The value is not a date"));
}

std::shared_ptr<Dictionary> Variant::toDictionary() const {
    const auto* p = std::get_if<std::shared_ptr<Dictionary>>(&mValue);
    return p ? *p : nullptr;
}
std::shared_ptr<MemoryBlock> Variant::toMemoryBlock() const {
    const auto* p = std::get_if<std::shared_ptr<MemoryBlock>>(&mValue);
    return p ? *p : nullptr;
}
std::shared_ptr<Picture> Variant::toPicture() const {
    const auto* p = std::get_if<std::shared_ptr<Picture>>(&mValue);
    return p ? *p : nullptr;
}
std::shared_ptr<VariantArray> Variant::toArray() const {
    const auto* p = std::get_if<std::shared_ptr<VariantArray>>(&mValue);
    return p ? *p : nullptr;
}
std::shared_ptr<Object> Variant::toObject() const {
    // Each reference alternative is cast up to Object; scalars and Nil give nullptr.
    return std::visit(
        [](const auto& v) -> std::shared_ptr<Object> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::shared_ptr<Object>>)
                return v;
            else if constexpr (std::is_same_v<T, std::shared_ptr<Dictionary>> ||
                               std::is_same_v<T, std::shared_ptr<MemoryBlock>> ||
                               std::is_same_v<T, std::shared_ptr<Picture>> ||
                               std::is_same_v<T, std::shared_ptr<VariantArray>>)
                return std::static_pointer_cast<Object>(v);
            else
                return nullptr;
        },
        mValue);
}

bool operator==(const Variant& a, const Variant& b) {
    const VariantKind ka = a.kind();
    const VariantKind kb = b.kind();
    // Nil equals only Nil.
    if (ka == VariantKind::Nil || kb == VariantKind::Nil)
        return ka == kb;
    if (a.isNumeric() && b.isNumeric()) {
        const bool integers = (ka == VariantKind::Int32 || ka == VariantKind::Int64) &&
                              (kb == VariantKind::Int32 || kb == VariantKind::Int64);
        return integers ? a.toInt64() == b.toInt64() : a.toDouble() == b.toDouble();
    }
    // A scalar's toObject is nullptr and a stored reference never is, so an object never equals a
    // scalar, and two objects are equal only when they share one pointer.
    if (a.isObject() || b.isObject())
        return a.toObject() == b.toObject();
    // Only pairs of scalars that are not both numbers remain; different kinds differ here, so
    // String "5" never equals Int32 5 and true never equals 1.
    return a.mValue == b.mValue;
}

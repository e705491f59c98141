/*
 * Reads and writes the XML property-list format by walking an XML document tree. Reading goes down
 * from the root element through readValue, which dispatches on the element name and builds
 * registry objects. Each new object is held in an Owned guard, so a ParseError thrown at any depth
 * unwinds, releases everything built so far, and only the finished root reaches the caller.
 * Writing walks the object tree from the root through writeValue and appends elements. A value the
 * format cannot carry throws WriteError, which write turns into nullopt. Both directions cap
 * nesting at kMaximumNestingDepth.
 */
#include "platform/CFPropertyListXml.h"

#include "platform/CFArray.h"
#include "platform/CFBoolean.h"
#include "platform/CFData.h"
#include "platform/CFDate.h"
#include "platform/CFDictionary.h"
#include "platform/CFNumber.h"
#include "platform/CFRegistry.h"
#include "platform/CFString.h"
#include "platform/NestingLimit.h"
#include "platform/NumberRange.h"
#include "platform/TextFunctions.h"
#include "platform/XmlDocument.h"

#include <QDateTime>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString kPlist = QStringLiteral("plist");
const QString kDocumentType = QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");
const QString kDateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");

// One retain of a new object, given up when the holder goes unless it was handed on.
class Owned {
public:
    explicit Owned(CFTypeRef reference = 0) : mReference(reference) {}
    Owned(Owned&& other) noexcept : mReference(std::exchange(other.mReference, 0)) {}
    // The swap hands this guard's old reference to other, which releases it when other goes.
    Owned& operator=(Owned&& other) noexcept {
        std::swap(mReference, other.mReference);
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // It uses releaseIfAlive, which is noexcept, so a guard destroyed while a ParseError unwinds
    // cannot throw a second exception.
    ~Owned() {
        if (mReference)
            CFRegistry::releaseIfAlive(mReference);
    }

    CFTypeRef get() const { return mReference; }
    // The retain leaves with the returned reference, and the guard then releases nothing.
    CFTypeRef take() { return std::exchange(mReference, 0); }

private:
    CFTypeRef mReference;
};

struct ParseError {
    QString message;
};

// Parse failures travel as this exception up to read, which turns the message into its error
// result.
[[noreturn]] void fail(const QString& message) {
    throw ParseError{message};
}

// Only element children are refused; other kinds of child node pass without error.
QString elementText(const XmlNode& element) {
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.type() == XmlNodeType::Element)
            fail(QStringLiteral("<%1> holds the element <%2>, where only text may stand")
                     .arg(element.name(), child.name()));
    }
    return element.textContent();
}

void requireEmpty(const XmlNode& element) {
    if (!elementText(element).trimmed().isEmpty())
        fail(QStringLiteral("<%1> must be empty").arg(element.name()));
}

// The element children of a container; text that is not white space is refused.
std::vector<XmlNode> childElements(const XmlNode& element) {
    std::vector<XmlNode> children;
    // Text made only of white space, such as indentation, is skipped. Nodes other than elements
    // and text are passed over.
    for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.type() == XmlNodeType::Element)
            children.push_back(child);
        else if (child.type() == XmlNodeType::Text && !child.value().trimmed().isEmpty())
            fail(QStringLiteral("Unexpected text \"%1\" in <%2>")
                     .arg(child.value().trimmed(), element.name()));
    }
    return children;
}

// toLongLong fails both on text that is not base 10 and on overflow past 64 bits, so both give the
// same error. For example, "42" becomes a 32-bit number and "3000000000" a 64-bit one.
Owned readInteger(const XmlNode& element) {
    const QString text = elementText(element).trimmed();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok)
        fail(QStringLiteral("<integer> holds \"%1\", not a whole number in range").arg(text));
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return Owned(CFRegistry::add(std::make_shared<CFNumber>(static_cast<std::int32_t>(value))));
    return Owned(CFRegistry::add(std::make_shared<CFNumber>(static_cast<std::int64_t>(value))));
}

Owned readReal(const XmlNode& element) {
    const QString text = elementText(element).trimmed();
    const QString lower = text.toLower();
    double value = 0.0;
    if (lower == QLatin1String("nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (lower == QLatin1String("+infinity") || lower == QLatin1String("infinity") ||
               lower == QLatin1String("+inf") || lower == QLatin1String("inf")) {
        value = std::numeric_limits<double>::infinity();
    } else if (lower == QLatin1String("-infinity") || lower == QLatin1String("-inf")) {
        value = -std::numeric_limits<double>::infinity();
    } else {
        // Characters outside Latin-1 become '?', which the parse below refuses.
        const QByteArray bytes = text.toLatin1();
        const char* first = bytes.constData();
        const char* last = first + bytes.size();
        // std::from_chars takes no leading '+', so one is dropped: "+1.5" reads as 1.5, while
        // "++1" still fails.
        if (first != last && *first == '+')
            ++first;
        const auto result = std::from_chars(first, last, value);
        // The whole text must be consumed and the result must be finite. "1.5x" stops early and
        // "1e999" is out of range, so both are refused; the named infinities are accepted only by
        // the branches above.
        if (bytes.isEmpty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
            fail(QStringLiteral("<real> holds \"%1\", not a number").arg(text));
    }
    return Owned(CFRegistry::add(std::make_shared<CFNumber>(value)));
}

Owned readDate(const XmlNode& element) {
    const QString text = elementText(element).trimmed();
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        fail(QStringLiteral("<date> holds \"%1\", not a date").arg(text));
    // A time with no zone designator is taken as UTC rather than local time, keeping its fields; a
    // text with an offset keeps its moment.
    if (moment.timeSpec() == Qt::LocalTime)
        moment = QDateTime(moment.date(), moment.time(), QTimeZone::utc());
    // Milliseconds since 1970 become fractional seconds, then move to the layer's reference epoch
    // by subtracting the constant.
    const double since1970 = static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0;
    return Owned(CFDate::create(since1970 - kCFAbsoluteTimeIntervalSince1970));
}

Owned readData(const XmlNode& element) {
    QByteArray compact;
    // White space anywhere, including the line breaks of wrapped Base64, is dropped before
    // decoding.
    for (const QChar c : elementText(element)) {
        if (c.isSpace())
            continue;
        // This is refused here because casting a wider character to char would turn it into an
        // unrelated byte.
        if (c.unicode() > 0x7F)
            fail(QStringLiteral("<data> holds characters that are not Base64"));
        compact += static_cast<char>(c.unicode());
    }
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        fail(QStringLiteral("<data> holds characters that are not Base64"));
    return Owned(CFData::create(*decoded));
}

Owned readValue(const XmlNode& element, bool mutableContainers, int depth);

Owned readArray(const XmlNode& element, bool mutableContainers, int depth) {
    // held keeps one retain per child until CFArray::create has run, then gives it up. If a later
    // child throws, the children read so far are released while unwinding.
    std::vector<Owned> held;
    std::vector<CFTypeRef> values;
    for (const XmlNode& child : childElements(element)) {
        held.push_back(readValue(child, mutableContainers, depth + 1));
        values.push_back(held.back().get());
    }
    return Owned(CFArray::create(values, mutableContainers));
}

Owned readDictionary(const XmlNode& element, bool mutableContainers, int depth) {
    std::vector<Owned> held;
    std::vector<CFTypeRef> keys;
    std::vector<CFTypeRef> values;
    const std::vector<XmlNode> children = childElements(element);
    // Children are taken in pairs, key then value. For example, key, string, key gives one entry,
    // and then the key at index 2 has no partner and fails. Key text is not trimmed.
    for (std::size_t i = 0; i < children.size(); i += 2) {
        if (children[i].name() != QLatin1String("key"))
            fail(QStringLiteral("<dict> holds <%1> where a <key> belongs").arg(children[i].name()));
        // The key string is held before its value is checked, so a missing or bad value still
        // releases it.
        held.emplace_back(CFString::create(elementText(children[i])));
        keys.push_back(held.back().get());
        if (i + 1 >= children.size())
            fail(QStringLiteral("The key \"%1\" has no value").arg(elementText(children[i])));
        held.push_back(readValue(children[i + 1], mutableContainers, depth + 1));
        values.push_back(held.back().get());
    }
    return Owned(CFDictionary::create(keys, values, mutableContainers));
}

Owned readValue(const XmlNode& element, bool mutableContainers, int depth) {
    // The document itself is refused deeper than this; the values count their own levels too, as
    // they are read by recursion.
    if (depth > kMaximumNestingDepth)
        fail(
            QStringLiteral("The property list is nested more than %1 levels deep").arg(kMaximumNestingDepth));
    const QString name = element.name();
    // String text is kept as written, white space included, unlike the trimmed numbers and dates.
    if (name == QLatin1String("string"))
        return Owned(CFString::create(elementText(element)));
    if (name == QLatin1String("integer"))
        return readInteger(element);
    if (name == QLatin1String("real"))
        return readReal(element);
    if (name == QLatin1String("true") || name == QLatin1String("false")) {
        requireEmpty(element);
        const CFTypeRef constant = CFBoolean::constant(name == QLatin1String("true"));
        // The shared constant gets its own retain, so the Owned guard, or whoever takes the
        // reference, has one to give back.
        CFRegistry::retain(constant);
        return Owned(constant);
    }
    if (name == QLatin1String("date"))
        return readDate(element);
    if (name == QLatin1String("data"))
        return readData(element);
    if (name == QLatin1String("array"))
        return readArray(element, mutableContainers, depth);
    if (name == QLatin1String("dict"))
        return readDictionary(element, mutableContainers, depth);
    fail(QStringLiteral("Unknown element <%1>").arg(name));
}

// ---- Writing

struct WriteError {};

// The words for NaN and the infinities are among those readReal accepts.
QString realText(double value) {
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    return Str(value);
}

// depth: how deep the value's element stands in the document ("plist" is 1). A tree that would
// stand deeper than the readers go is not written: it could not be read back.
void writeValue(XmlNode& parent, CFTypeRef reference, std::set<CFTypeRef>& path, int depth) {
    // write puts the root value at 2, so an array inside it stands at 3; the first level past
    // kMaximumNestingDepth abandons the whole write.
    if (depth > kMaximumNestingDepth)
        throw WriteError{};
    // object is not null below, because get raises for a reference that is not alive.
    const std::shared_ptr<CFObject> object = CFRegistry::get(reference);
    switch (static_cast<CFKind>(object->typeID())) {
    case CFKind::String:
        parent.appendTextElement(QStringLiteral("string"), static_cast<const CFString&>(*object).text());
        return;
    case CFKind::Number: {
        const auto& number = static_cast<const CFNumber&>(*object);
        // Integers of either width go out through 64 bits; reading chooses the width again by
        // range.
        if (number.isFloat()) {
            double value = 0.0;
            number.toDouble(value);
            parent.appendTextElement(QStringLiteral("real"), realText(value));
        } else {
            std::int64_t value = 0;
            number.toInt64(value);
            parent.appendTextElement(QStringLiteral("integer"), Str(value));
        }
        return;
    }
    case CFKind::Boolean:
        parent.appendElement(static_cast<const CFBoolean&>(*object).value() ? QStringLiteral("true")
                                                                            : QStringLiteral("false"));
        return;
    case CFKind::Date: {
        const double since1970 =
            static_cast<const CFDate&>(*object).absoluteTime() + kCFAbsoluteTimeIntervalSince1970;
        const std::optional<double> seconds = NumberRange::dateSeconds(since1970);
        if (!seconds) // no text of the format names that moment
            throw WriteError{};
        const QDateTime moment =
            QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(*seconds)), QTimeZone::utc());
        parent.appendTextElement(QStringLiteral("date"), moment.toString(kDateFormat));
        return;
    }
    case CFKind::Data:
        parent.appendTextElement(QStringLiteral("data"),
                                 EncodeBase64(static_cast<const CFData&>(*object).bytes()));
        return;
    case CFKind::Array:
    case CFKind::Dictionary: {
        // path holds only the containers on the current branch. A container inside itself fails
        // this insert, but one container shared by two siblings is written twice, because its
        // entry is erased on the way out.
        if (!path.insert(reference).second)
            throw WriteError{};
        if (object->typeID() == CFArray::kTypeID) {
            XmlNode array = parent.appendElement(QStringLiteral("array"));
            for (const CFTypeRef value : static_cast<const CFArray&>(*object).values())
                writeValue(array, value, path, depth + 1);
        } else {
            const auto& dictionary = static_cast<const CFDictionary&>(*object);
            XmlNode dict = parent.appendElement(QStringLiteral("dict"));
            // Keys and values come back as parallel vectors in the dictionary's order, paired by
            // index.
            const std::vector<CFTypeRef> keys = dictionary.keys();
            const std::vector<CFTypeRef> values = dictionary.values();
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const std::shared_ptr<CFObject> key = CFRegistry::find(keys[i]);
                // A key that is dead or is not a string has no key element, so the whole tree is
                // refused.
                if (!key || key->typeID() != CFString::kTypeID)
                    throw WriteError{};
                dict.appendTextElement(QStringLiteral("key"), static_cast<const CFString&>(*key).text());
                writeValue(dict, values[i], path, depth + 1);
            }
        }
        path.erase(reference);
        return;
    }
    default:
        throw WriteError{};
    }
}

} // namespace

CFTypeRef CFPropertyListXml::read(const QByteArray& bytes, bool mutableContainers, QString* errorMessage) {
    try {
        XmlDocument document;
        document.loadBytes(bytes);
        const XmlNode root = document.documentElement();
        if (root.isNull() || root.name() != kPlist)
            fail(QStringLiteral("The document is not a property list: its root element is not <plist>"));
        // White space around the value is allowed, and the version attribute is not checked.
        const std::vector<XmlNode> values = childElements(root);
        if (values.size() != 1)
            fail(QStringLiteral("<plist> must hold exactly one value, not %1").arg(values.size()));
        // take hands the root's retain to the caller; on any throw, the guards have already
        // released what was built.
        return readValue(values.front(), mutableContainers, 1).take();
    } catch (const ParseError& error) {
        if (errorMessage)
            *errorMessage = error.message;
    } catch (const XmlException& error) {
        if (errorMessage)
            *errorMessage = error.message();
    }
    return 0;
}

std::optional<QByteArray> CFPropertyListXml::write(CFTypeRef root) {
    // This raises for a dead root before any document is built.
    CFRegistry::get(root);
    XmlDocument document;
    XmlNode plist = document.appendChild(document.createElement(kPlist));
    plist.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    std::set<CFTypeRef> path;
    try {
        writeValue(plist, root, path, 2);
    } catch (const WriteError&) {
        return std::nullopt;
    } catch (const XmlDomException&) {
        return std::nullopt;
    }
    // Our serializer writes the declaration; the document type line of the format follows it.
    QString text = document.toString();
    // For example, text that starts "<?xml ...?>\n<plist" gets the document type line inserted
    // after that first line break; with no line break, the line is appended at the end.
    const qsizetype declarationEnd = text.indexOf(QLatin1Char('\n'));
    text.insert(declarationEnd < 0 ? text.size() : declarationEnd + 1, kDocumentType + QLatin1Char('\n'));
    return text.toUtf8();
}

#include "foundation/BaseXmlPlistParser.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/Date.h"
#include "platform/MemoryBlock.h"
#include "platform/NestingLimit.h"
#include "platform/NumberRange.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextFunctions.h"
#include "platform/XmlDocument.h"
#include "platform/XmlException.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
const QString kPlist = QStringLiteral("plist");
const QString kVersion = QStringLiteral("version");
const QString kDict = QStringLiteral("dict");
const QString kArray = QStringLiteral("array");
const QString kKey = QStringLiteral("key");
const QString kString = QStringLiteral("string");
const QString kInteger = QStringLiteral("integer");
const QString kReal = QStringLiteral("real");
const QString kDate = QStringLiteral("date");
const QString kData = QStringLiteral("data");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// A failed save is reported with the code of a property list that could not be written.
constexpr std::int32_t kSaveFailed = -666;
constexpr std::int32_t kNoPlist = 1000;
constexpr std::int32_t kNoFile = -50;
constexpr std::int32_t kMissingObject = -108;

// A real as written: NaN and the infinities stay what they are, so that whoever refuses them can
// say what the file held; any other text reads as Val reads it.
double realFromText(const QString& text) {
    const QString word = text.trimmed().toLower();
    if (word == QStringLiteral("nan") || word == QStringLiteral("-nan") || word == QStringLiteral("+nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (word == QStringLiteral("inf") || word == QStringLiteral("+inf") || word == QStringLiteral("infinity"))
        return std::numeric_limits<double>::infinity();
    if (word == QStringLiteral("-inf") || word == QStringLiteral("-infinity"))
        return -std::numeric_limits<double>::infinity();
    return Val(text);
}

// The whole number at the start of the text as the integer reader gives it, cut toward zero. A
// number that fits an Int32 is an Int32; a larger one is an Int64, taken digit for digit when the
// text is a plain whole number (a Double would round numbers beyond 2^53).
Variant integerFromText(const QString& text) {
    const double number = std::trunc(Val(text));
    if (const std::optional<std::int32_t> small = NumberRange::toInt32(number))
        return *small;

    const std::string digits = Trim(text).toStdString();
    const char* begin = digits.data();
    if (!digits.empty() && digits.front() == '+')
        ++begin;
    std::int64_t exact = 0;
    const auto [end, error] = std::from_chars(begin, digits.data() + digits.size(), exact);
    // The digits alone are the number unless an exponent made it larger than they say.
    if (error == std::errc() && end != begin && static_cast<double>(exact) == number)
        return static_cast<long long>(exact);
    if (std::isnan(number))
        return std::int32_t{0};
    // Beyond 64 bits the number is held at the nearest end.
    return static_cast<long long>(NumberRange::saturatedInt64(number));
}

// Whether an element of a typed array is of the array's kind. Arrays of objects and dates may hold
// nil; arrays of Variants hold anything.
bool elementFits(const Variant& element, VariantKind arrayKind) {
    switch (arrayKind) {
    case VariantKind::Nil:
        return true;
    case VariantKind::Object:
        return element.isNil() || element.isObject();
    case VariantKind::Date:
    case VariantKind::Dictionary:
    case VariantKind::MemoryBlock:
    case VariantKind::Picture:
    case VariantKind::Array:
        return element.isNil() || element.kind() == arrayKind;
    default:
        return element.kind() == arrayKind;
    }
}

// Places a finished value element in parent, after its "key" element when it has a key. Both are
// made before either is placed, so a key that XML cannot carry leaves no half entry behind (a
// "key" without its value would end the reading of the dictionary there).
void appendEntry(XmlNode parent, const std::optional<QString>& key, const XmlNode& element) {
    if (key) {
        const XmlDocument document = parent.ownerDocument();
        XmlNode keyElement = document.createElement(kKey);
        if (!key->isEmpty())
            keyElement.appendChild(document.createTextNode(*key));
        parent.appendChild(keyElement);
    }
    parent.appendChild(element);
}
} // namespace

bool BaseXmlPlistParser::isValid() const {
    return !mData.isNil();
}

void BaseXmlPlistParser::Constructor() {
    mData = std::make_shared<Dictionary>();
    mVersion = QStringLiteral("1.0");
    mSourceFile = nullptr;
}

void BaseXmlPlistParser::Constructor(const FolderItemPtr& file) {
    Constructor(file, ReadLimit::kDefault);
}

void BaseXmlPlistParser::Constructor(const FolderItemPtr& file, qint64 sizeLimit) {
    if (!file || !file->exists()) {
        libraryError = kNoFile;
        return;
    }
    _parse(file, sizeLimit);
    if (isValid())
        mSourceFile = file;
}

QString BaseXmlPlistParser::version() const {
    return mVersion;
}

void BaseXmlPlistParser::data(const Variant& value) {
    switch (value.kind()) {
    case VariantKind::Array:
    case VariantKind::Boolean:
    case VariantKind::String:
    case VariantKind::Int32:
    case VariantKind::Double:
    case VariantKind::Single:
    case VariantKind::Dictionary:
    case VariantKind::Date:
    case VariantKind::MemoryBlock:
        mData = value;
        break;
    default:
        break;
    }
}

bool BaseXmlPlistParser::write() {
    if (!isValid() || !mSourceFile)
        return false;
    return _flush(mSourceFile);
}

bool BaseXmlPlistParser::write(const FolderItemPtr& file) {
    if (!isValid() || !file)
        return false;
    return _flush(file);
}

// ---- Reading

void BaseXmlPlistParser::_parse(const FolderItemPtr& file, qint64 sizeLimit) {
    try {
        XmlDocument document;
        document.loadFile(*file, sizeLimit);
        XmlNode plist;
        for (XmlNode child = document.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.name() == kPlist) {
                plist = child;
                break;
            }
        }
        if (plist.isNull()) {
            libraryError = kNoPlist;
            return;
        }
        mVersion = plist.attribute(kVersion);
        if (plist.childCount() != 1) {
            libraryError = kNoPlist;
            return;
        }
        // Taken only once the whole tree has been read: a failure leaves no root value.
        mData = _parseNode(plist.firstChild());
    } catch (const XmlException& e) {
        libraryError = e.errorNumber();
        errorLocalizedDisplay(e.message());
    } catch (const NilObjectException&) {
        libraryError = kMissingObject;
        errorLocalizedDisplay({});
    }
}

Variant BaseXmlPlistParser::_parseNode(const XmlNode& node) {
    const QString name = node.name();
    if (name == kArray)
        return _parseArrayNode(node);
    if (name == kDict)
        return _parseDictNode(node);
    return _parseSingleValueNode(node);
}

Variant BaseXmlPlistParser::_parseDictNode(const XmlNode& node) {
    auto dictionary = std::make_shared<Dictionary>();
    // Pairs of a "key" and its value; the first child in a key's place that is no "key" ends them.
    XmlNode keyNode = node.firstChild();
    while (!keyNode.isNull() && keyNode.name() == kKey) {
        // An empty "key" element is the empty key.
        const QString key = keyNode.childCount() > 0 ? keyNode.firstChild().value() : QString();
        const XmlNode valueNode = keyNode.nextSibling();
        if (valueNode.isNull())
            throw NilObjectException(QStringLiteral("The key “%1” has no value").arg(key));
        dictionary->setValue(key, _parseNode(valueNode));
        keyNode = valueNode.nextSibling();
    }
    return dictionary;
}

Variant BaseXmlPlistParser::_parseArrayNode(const XmlNode& node) {
    auto array = std::make_shared<VariantArray>(VariantKind::Nil);
    for (XmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        array->append(_parseNode(child));
    return array;
}

Variant BaseXmlPlistParser::_parseSingleValueNode(const XmlNode& node) {
    const QString name = node.name();
    if (name == kTrue)
        return true;
    if (name == kFalse)
        return false;

    const XmlNode first = node.firstChild();
    const bool hasText = !first.isNull();
    const QString text = hasText ? first.value() : QString();
    if (name == kString)
        return text;
    if (name == kInteger)
        return hasText ? integerFromText(text) : Variant(std::int32_t{0});
    if (name == kReal)
        return hasText ? realFromText(text) : 0.0;
    if (name == kDate) {
        if (!hasText)
            return {};
        const std::optional<Date> date = Date::fromText(text);
        return date ? Variant(*date) : Variant();
    }
    if (name == kData)
        return hasText ? Variant(std::make_shared<MemoryBlock>(DecodeBase64(text))) : Variant();
    return {};
}

// ---- Writing

bool BaseXmlPlistParser::_flush(const FolderItemPtr& file) {
    FolderItemPtr target = file;
    if (!file->name().contains(QStringLiteral(".plist"))) {
        if (!file->parent())
            throw NilObjectException(QStringLiteral("“%1” has no parent folder").arg(file->absolutePath()));
        target = file->sibling(file->name() + QStringLiteral(".plist"));
        if (!target)
            throw NilObjectException(QStringLiteral("“%1” names no file").arg(file->absolutePath()));
    }

    XmlDocument document;
    XmlNode plist = document.appendElement(kPlist);
    plist.setAttribute(kVersion, mVersion);
    _flushValue(mData, plist, std::nullopt, 2);

    if (!document.saveFile(*target)) {
        libraryError = kSaveFailed;
        return false;
    }
    return true;
}

void BaseXmlPlistParser::_flushValue(const Variant& value, XmlNode parent, const Key& key, int depth) {
    try {
        // What the reader would refuse is not written (and a dictionary that holds itself ends here).
        if (depth > kMaximumNestingDepth)
            throw XmlDomException(
                XmlDomException::HierarchyRequest,
                QStringLiteral("The values are nested more than %1 levels deep").arg(kMaximumNestingDepth));
        switch (value.kind()) {
        case VariantKind::Array:
            _flushArray(*value.toArray(), parent, key, depth);
            break;
        case VariantKind::Dictionary:
            _flushDictionary(*value.toDictionary(), parent, key, depth);
            break;
        case VariantKind::Picture:
            _flushSingleValue(
                std::make_shared<MemoryBlock>(ZRK_LibHeader::pictureToString(*value.toPicture())), parent,
                key);
            break;
        case VariantKind::Object:
            break;
        default:
            _flushSingleValue(value, parent, key);
            break;
        }
    } catch (const XmlDomException& e) {
        // This value is left out; the enclosing dictionary or array goes on with its next one.
        libraryError = e.errorNumber();
        errorLocalizedDisplay(e.message());
    }
}

void BaseXmlPlistParser::_flushDictionary(const Dictionary& dictionary, XmlNode parent, const Key& key,
                                          int depth) {
    XmlNode element = parent.ownerDocument().createElement(kDict);
    for (std::size_t i = 0; i < dictionary.count(); ++i)
        _flushValue(dictionary.valueAt(i), element, dictionary.keyAt(i).toString(), depth + 1);
    appendEntry(parent, key, element);
}

void BaseXmlPlistParser::_flushArray(const VariantArray& array, XmlNode parent, const Key& key, int depth) {
    XmlNode element = parent.ownerDocument().createElement(kArray);
    const VariantKind kind = array.elementKind();
    switch (kind) {
    case VariantKind::Int64:
    case VariantKind::Currency:
    case VariantKind::Color:
        // Arrays of these kinds are written empty.
        break;
    default:
        for (const Variant& item : array.items()) {
            if (!elementFits(item, kind))
                break; // an element of another kind ends the array; what was written stays
            _flushValue(item, element, std::nullopt, depth + 1);
        }
        break;
    }
    appendEntry(parent, key, element);
}

void BaseXmlPlistParser::_flushSingleValue(const Variant& value, XmlNode parent, const Key& key) {
    const QString tag = _valueTypeToXmlTag(value);
    if (tag.isEmpty())
        return;
    const XmlDocument document = parent.ownerDocument();
    XmlNode element = document.createElement(tag);
    QString text;
    if (tag == kString || tag == kInteger || tag == kReal)
        text = value.toString();
    else if (tag == kDate)
        text = value.toDate().sqlDateTime();
    else if (tag == kData)
        text = EncodeBase64(value.toMemoryBlock()->bytes(), 76);
    if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
    appendEntry(parent, key, element);
}

QString BaseXmlPlistParser::_valueTypeToXmlTag(const Variant& value) {
    switch (value.kind()) {
    case VariantKind::Int32:
    case VariantKind::Int64:
        return kInteger;
    case VariantKind::String:
        return kString;
    case VariantKind::Single:
    case VariantKind::Double:
        return kReal;
    case VariantKind::Date:
        return kDate;
    case VariantKind::Boolean:
        return value.toBool() ? kTrue : kFalse;
    case VariantKind::MemoryBlock:
        return kData;
    default:
        return {};
    }
}

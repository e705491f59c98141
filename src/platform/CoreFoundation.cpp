#include "platform/CoreFoundation.h"

#include "platform/CFArray.h"
#include "platform/CFBoolean.h"
#include "platform/CFBundle.h"
#include "platform/CFData.h"
#include "platform/CFDate.h"
#include "platform/CFDictionary.h"
#include "platform/CFPropertyListXml.h"
#include "platform/CFRegistry.h"
#include "platform/CFString.h"
#include "platform/CFURL.h"
#include "platform/OwnerOnlySettingsFile.h"
#include "platform/TextFunctions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>

namespace {

void checkRange(CFRange range, CFIndex size) {
    if (range.location < 0 || range.length < 0 || range.location > size ||
        range.length > size - range.location)
        throw OutOfBoundsException(QStringLiteral("Range (%1, %2) is outside 0 ... %3")
                                       .arg(range.location)
                                       .arg(range.length)
                                       .arg(size));
}

void checkBuffer(const void* buffer, CFIndex length) {
    if (!buffer && length > 0)
        throw NilObjectException(QStringLiteral("No buffer to copy into"));
}

// The text of an optional string argument: "" when absent.
QString optionalText(CFTypeRef string) {
    return string ? CFRegistry::get<CFString>(string)->text() : QString();
}

void requireMutable(const CFArray& array) {
    if (!array.isMutable())
        throw CFInvalidReferenceException(
            array.reference(),
            QStringLiteral("Object reference %1 is an immutable CFArray").arg(array.reference()));
}

// A shared string constant, never destroyed.
CFTypeRef permanentString(const QString& text) {
    return CFRegistry::addPermanent(std::make_shared<CFString>(text));
}

// ---- Descriptions

constexpr qsizetype kDescribedDataBytes = 64;

QString numberText(const CFNumber& number) {
    if (!number.isFloat()) {
        std::int64_t value = 0;
        number.toInt64(value);
        return Str(value);
    }
    double value = 0.0;
    number.toDouble(value);
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    return Str(value);
}

QString describe(CFTypeRef reference, int depth, std::set<CFTypeRef>& path) {
    const std::shared_ptr<CFObject> object = CFRegistry::get(reference);
    const QString indent(4 * (depth + 1), QLatin1Char(' '));
    const QString closingIndent(4 * depth, QLatin1Char(' '));
    switch (static_cast<CFKind>(object->typeID())) {
    case CFKind::String:
        return static_cast<const CFString&>(*object).text();
    case CFKind::Number:
        return numberText(static_cast<const CFNumber&>(*object));
    case CFKind::Boolean:
        return static_cast<const CFBoolean&>(*object).value() ? QStringLiteral("true")
                                                              : QStringLiteral("false");
    case CFKind::URL:
        return static_cast<const CFURL&>(*object).absoluteUrl().toString(QUrl::FullyEncoded);
    case CFKind::Date: {
        const double since1970 =
            static_cast<const CFDate&>(*object).absoluteTime() + kCFAbsoluteTimeIntervalSince1970;
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(since1970 * 1000.0)),
                                              QTimeZone::utc())
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
    }
    case CFKind::Data: {
        const QByteArray& bytes = static_cast<const CFData&>(*object).bytes();
        QString text = QStringLiteral("{length = %1, bytes = 0x%2")
                           .arg(bytes.size())
                           .arg(QString::fromLatin1(bytes.left(kDescribedDataBytes).toHex()));
        if (bytes.size() > kDescribedDataBytes)
            text += QStringLiteral(" ...");
        return text + QLatin1Char('}');
    }
    case CFKind::Bundle: {
        const std::shared_ptr<Bundle>& bundle = static_cast<const CFBundle&>(*object).bundle();
        const FolderItemPtr folder = bundle ? bundle->folder() : nullptr;
        return QStringLiteral("CFBundle <%1>").arg(folder ? folder->absolutePath() : QString());
    }
    case CFKind::Array: {
        if (!path.insert(reference).second)
            return QStringLiteral("(this array)");
        QStringList lines;
        for (const CFTypeRef value : static_cast<const CFArray&>(*object).values())
            lines.append(indent + describe(value, depth + 1, path));
        path.erase(reference);
        return lines.isEmpty() ? QStringLiteral("()")
                               : QStringLiteral("(\n") + lines.join(QStringLiteral(",\n")) +
                                     QLatin1Char('\n') + closingIndent + QLatin1Char(')');
    }
    case CFKind::Dictionary: {
        if (!path.insert(reference).second)
            return QStringLiteral("{this dictionary}");
        const auto& dictionary = static_cast<const CFDictionary&>(*object);
        const std::vector<CFTypeRef> keys = dictionary.keys();
        const std::vector<CFTypeRef> values = dictionary.values();
        QString text = QStringLiteral("{\n");
        for (std::size_t i = 0; i < keys.size(); ++i)
            text += indent + describe(keys[i], depth + 1, path) + QStringLiteral(" = ") +
                    describe(values[i], depth + 1, path) + QStringLiteral(";\n");
        path.erase(reference);
        return keys.empty() ? QStringLiteral("{}") : text + closingIndent + QLatin1Char('}');
    }
    }
    return QStringLiteral("<%1 %2>").arg(object->typeName()).arg(reference);
}

} // namespace

// ---- Every object

CFTypeRef CFRetain(CFTypeRef ref) {
    CFRegistry::retain(ref);
    return ref;
}

void CFRelease(CFTypeRef ref) {
    CFRegistry::release(ref);
}

CFIndex CFGetRetainCount(CFTypeRef ref) {
    return CFRegistry::retainCount(ref);
}

CFTypeID CFGetTypeID(CFTypeRef ref) {
    return CFRegistry::get(ref)->typeID();
}

bool CFEqual(CFTypeRef a, CFTypeRef b) {
    CFRegistry::get(a);
    CFRegistry::get(b);
    return CFObject::equalReferences(a, b);
}

CFHashCode CFHash(CFTypeRef ref) {
    return CFRegistry::get(ref)->hash();
}

CFTypeID CFStringGetTypeID() {
    return CFString::kTypeID;
}

CFTypeID CFURLGetTypeID() {
    return CFURL::kTypeID;
}

CFTypeID CFDataGetTypeID() {
    return CFData::kTypeID;
}

CFTypeID CFBooleanGetTypeID() {
    return CFBoolean::kTypeID;
}

CFTypeID CFNumberGetTypeID() {
    return CFNumber::kTypeID;
}

CFTypeID CFArrayGetTypeID() {
    return CFArray::kTypeID;
}

CFTypeID CFDictionaryGetTypeID() {
    return CFDictionary::kTypeID;
}

CFTypeID CFBundleGetTypeID() {
    return CFBundle::kTypeID;
}

CFTypeID CFDateGetTypeID() {
    return CFDate::kTypeID;
}

// ---- Descriptions

CFTypeRef CFCopyTypeIDDescription(CFTypeID typeID) {
    const QString names[] = {CFString::kTypeName,     CFURL::kTypeName,    CFData::kTypeName,
                             CFBoolean::kTypeName,    CFNumber::kTypeName, CFArray::kTypeName,
                             CFDictionary::kTypeName, CFBundle::kTypeName, CFDate::kTypeName};
    if (typeID < toTypeID(CFKind::String) || typeID > toTypeID(CFKind::Date))
        return 0;
    return CFString::create(names[typeID - toTypeID(CFKind::String)]);
}

CFTypeRef CFCopyDescription(CFTypeRef ref) {
    std::set<CFTypeRef> path;
    return CFString::create(describe(ref, 0, path));
}

// ---- Strings

CFTypeRef CFStringCreateWithCString(const char* bytes, CFStringEncoding encoding) {
    if (!bytes || encoding != kCFStringEncodingUTF8)
        return 0;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes, static_cast<qsizetype>(std::strlen(bytes))));
    if (decoder.hasError())
        return 0;
    return CFString::create(text);
}

CFTypeRef CFStringCreateWithQString(const QString& text) {
    return CFString::create(text);
}

QString CFStringGetQString(CFTypeRef string) {
    return CFRegistry::get<CFString>(string)->text();
}

CFIndex CFStringGetLength(CFTypeRef string) {
    return CFRegistry::get<CFString>(string)->text().size();
}

void CFStringGetCharacters(CFTypeRef string, CFRange range, UniChar* buffer) {
    const QString& text = CFRegistry::get<CFString>(string)->text();
    checkRange(range, text.size());
    checkBuffer(buffer, range.length);
    if (range.length > 0)
        std::memcpy(buffer, text.utf16() + range.location,
                    static_cast<std::size_t>(range.length) * sizeof(UniChar));
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
    // One UTF-16 code unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for 2 units).
    constexpr CFIndex kBytesPerUnit = 3;
    if (encoding != kCFStringEncodingUTF8 || length < 0 ||
        length > std::numeric_limits<CFIndex>::max() / kBytesPerUnit)
        return kCFNotFound;
    return length * kBytesPerUnit;
}

bool CFStringGetCString(CFTypeRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
    const QString& text = CFRegistry::get<CFString>(string)->text();
    if (!buffer || encoding != kCFStringEncodingUTF8)
        return false;
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || bufferSize < 1 || bytes.size() > bufferSize - 1)
        return false;
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer[bytes.size()] = '\0';
    return true;
}

// ---- Booleans

CFTypeRef kCFBooleanTrue() {
    return CFBoolean::constant(true);
}

CFTypeRef kCFBooleanFalse() {
    return CFBoolean::constant(false);
}

bool CFBooleanGetValue(CFTypeRef boolean) {
    return CFRegistry::get<CFBoolean>(boolean)->value();
}

// ---- Numbers

namespace {

template <class T> bool numberValue(CFTypeRef number, T* value) {
    const std::shared_ptr<CFNumber> object = CFRegistry::get<CFNumber>(number);
    if (!value)
        throw NilObjectException(QStringLiteral("No place for the number's value"));
    if constexpr (std::is_same_v<T, std::int32_t>)
        return object->toInt32(*value);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return object->toInt64(*value);
    else
        return object->toDouble(*value);
}

} // namespace

CFTypeRef CFNumberCreateInt32(std::int32_t value) {
    return CFRegistry::add(std::make_shared<CFNumber>(value));
}

CFTypeRef CFNumberCreateInt64(std::int64_t value) {
    return CFRegistry::add(std::make_shared<CFNumber>(value));
}

CFTypeRef CFNumberCreateDouble(double value) {
    return CFRegistry::add(std::make_shared<CFNumber>(value));
}

CFNumberType CFNumberGetType(CFTypeRef number) {
    return CFRegistry::get<CFNumber>(number)->type();
}

bool CFNumberGetValue(CFTypeRef number, std::int32_t* value) {
    return numberValue(number, value);
}

bool CFNumberGetValue(CFTypeRef number, std::int64_t* value) {
    return numberValue(number, value);
}

bool CFNumberGetValue(CFTypeRef number, double* value) {
    return numberValue(number, value);
}

// ---- Data

CFTypeRef CFDataCreate(const QByteArray& bytes) {
    return CFData::create(bytes);
}

CFIndex CFDataGetLength(CFTypeRef data) {
    return CFRegistry::get<CFData>(data)->bytes().size();
}

void CFDataGetBytes(CFTypeRef data, CFRange range, std::uint8_t* buffer) {
    const QByteArray& bytes = CFRegistry::get<CFData>(data)->bytes();
    checkRange(range, bytes.size());
    checkBuffer(buffer, range.length);
    if (range.length > 0)
        std::memcpy(buffer, bytes.constData() + range.location, static_cast<std::size_t>(range.length));
}

// ---- Dates

CFTypeRef CFDateCreate(CFAbsoluteTime at) {
    return CFDate::create(at);
}

CFAbsoluteTime CFDateGetAbsoluteTime(CFTypeRef date) {
    return CFRegistry::get<CFDate>(date)->absoluteTime();
}

// ---- URLs

CFTypeRef CFURLCreateWithString(CFTypeRef string, CFTypeRef baseURL) {
    return CFURL::createWithString(string, baseURL);
}

CFTypeRef CFURLCreateWithFileSystemPath(CFTypeRef path, bool isDirectory) {
    const QString text = CFRegistry::get<CFString>(path)->text();
    if (text.isEmpty())
        return 0;
    QString absolute = QDir::cleanPath(QFileInfo(text).absoluteFilePath());
    if (isDirectory && !absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    return CFURL::create(QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded));
}

CFTypeRef CFURLGetString(CFTypeRef url) {
    return CFRegistry::get<CFURL>(url)->string();
}

CFTypeRef CFURLGetBaseURL(CFTypeRef url) {
    return CFRegistry::get<CFURL>(url)->base();
}

CFTypeRef CFURLCopyAbsoluteURL(CFTypeRef url) {
    const std::shared_ptr<CFURL> object = CFRegistry::get<CFURL>(url);
    if (!object->base()) {
        CFRegistry::retain(url);
        return url;
    }
    return CFURL::create(object->absoluteUrl().toString(QUrl::FullyEncoded));
}

QString CFURLGetLocalPath(CFTypeRef url) {
    const QUrl absolute = CFRegistry::get<CFURL>(url)->absoluteUrl();
    if (!absolute.isLocalFile())
        return QString();
    QString path = absolute.toLocalFile();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool CFURLCreateDataAndPropertiesFromResource(CFTypeRef url, CFTypeRef* resourceData,
                                              std::int32_t* errorCode) {
    const std::shared_ptr<CFURL> object = CFRegistry::get<CFURL>(url);
    if (!resourceData)
        throw NilObjectException(QStringLiteral("No place for the resource's data"));
    const auto result = [errorCode](std::int32_t code) {
        if (errorCode)
            *errorCode = code;
        return code == 0;
    };
    const QUrl absolute = object->absoluteUrl();
    if (!absolute.isLocalFile())
        return result(kCFURLUnknownSchemeError);
    const FolderItem file(absolute.toLocalFile().toStdString());
    if (!file.exists())
        return result(kCFURLResourceNotFoundError);
    // A folder, a device, a pipe or an oversized file is refused before anything is read.
    QByteArray bytes;
    if (!file.readAll(bytes))
        return result(kCFURLResourceAccessViolationError);
    *resourceData = CFData::create(bytes);
    return result(0);
}

// ---- Arrays

CFTypeRef CFArrayCreate(const std::vector<CFTypeRef>& values) {
    return CFArray::create(values, false);
}

CFTypeRef CFArrayCreateMutable() {
    return CFArray::create({}, true);
}

CFTypeRef CFArrayCreateCopy(CFTypeRef array) {
    return CFArray::create(CFRegistry::get<CFArray>(array)->values(), false);
}

CFTypeRef CFArrayCreateMutableCopy(CFTypeRef array) {
    return CFArray::create(CFRegistry::get<CFArray>(array)->values(), true);
}

CFIndex CFArrayGetCount(CFTypeRef array) {
    return CFRegistry::get<CFArray>(array)->count();
}

CFTypeRef CFArrayGetValueAtIndex(CFTypeRef array, CFIndex index) {
    return CFRegistry::get<CFArray>(array)->at(index);
}

void CFArrayGetValues(CFTypeRef array, CFRange range, CFTypeRef* values) {
    const std::shared_ptr<CFArray> object = CFRegistry::get<CFArray>(array);
    checkRange(range, object->count());
    checkBuffer(values, range.length);
    std::copy_n(object->values().begin() + range.location, range.length, values);
}

namespace {

// The indexes within range of the elements equal to value.
std::vector<CFIndex> indexesOfValue(CFTypeRef array, CFRange range, CFTypeRef value) {
    const std::shared_ptr<CFArray> object = CFRegistry::get<CFArray>(array);
    CFRegistry::get(value);
    checkRange(range, object->count());
    std::vector<CFIndex> found;
    for (CFIndex i = range.location; i < range.location + range.length; ++i) {
        if (CFObject::equalReferences(object->values()[static_cast<std::size_t>(i)], value))
            found.push_back(i);
    }
    return found;
}

} // namespace

CFIndex CFArrayGetCountOfValue(CFTypeRef array, CFRange range, CFTypeRef value) {
    return static_cast<CFIndex>(indexesOfValue(array, range, value).size());
}

CFIndex CFArrayGetFirstIndexOfValue(CFTypeRef array, CFRange range, CFTypeRef value) {
    const std::vector<CFIndex> found = indexesOfValue(array, range, value);
    return found.empty() ? kCFNotFound : found.front();
}

CFIndex CFArrayGetLastIndexOfValue(CFTypeRef array, CFRange range, CFTypeRef value) {
    const std::vector<CFIndex> found = indexesOfValue(array, range, value);
    return found.empty() ? kCFNotFound : found.back();
}

void CFArrayAppendValue(CFTypeRef array, CFTypeRef value) {
    CFRegistry::get<CFArray>(array)->append(value);
}

void CFArrayInsertValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value) {
    CFRegistry::get<CFArray>(array)->insert(index, value);
}

void CFArraySetValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value) {
    CFRegistry::get<CFArray>(array)->set(index, value);
}

void CFArrayRemoveValueAtIndex(CFTypeRef array, CFIndex index) {
    CFRegistry::get<CFArray>(array)->remove(index);
}

void CFArrayRemoveAllValues(CFTypeRef array) {
    CFRegistry::get<CFArray>(array)->removeAll();
}

void CFArrayExchangeValuesAtIndices(CFTypeRef array, CFIndex index1, CFIndex index2) {
    const std::shared_ptr<CFArray> object = CFRegistry::get<CFArray>(array);
    requireMutable(*object);
    // Both indexes are tested before anything changes.
    object->at(index1);
    object->at(index2);
    if (index1 == index2)
        return;
    // The first element is kept alive by a retain of its own while its place is taken.
    const CFTypeRef first = object->at(index1);
    const CFTypeRef second = object->at(index2);
    CFRegistry::retain(first);
    try {
        object->set(index1, second);
        object->set(index2, first);
    } catch (...) {
        CFRegistry::releaseIfAlive(first);
        throw;
    }
    CFRegistry::release(first);
}

void CFArrayAppendArray(CFTypeRef array, CFTypeRef otherArray, CFRange otherRange) {
    const std::shared_ptr<CFArray> object = CFRegistry::get<CFArray>(array);
    const std::shared_ptr<CFArray> other = CFRegistry::get<CFArray>(otherArray);
    requireMutable(*object);
    checkRange(otherRange, other->count());
    // A copy of the elements, since the other array may be this one.
    const std::vector<CFTypeRef> values(other->values().begin() + otherRange.location,
                                        other->values().begin() + otherRange.location + otherRange.length);
    for (const CFTypeRef value : values)
        object->append(value);
}

// ---- Dictionaries

CFTypeRef CFDictionaryCreate(const std::vector<CFTypeRef>& keys, const std::vector<CFTypeRef>& values) {
    return CFDictionary::create(keys, values, false);
}

CFTypeRef CFDictionaryCreateMutable() {
    return CFDictionary::create({}, {}, true);
}

CFTypeRef CFDictionaryCreateCopy(CFTypeRef dictionary) {
    const std::shared_ptr<CFDictionary> source = CFRegistry::get<CFDictionary>(dictionary);
    return CFDictionary::create(source->keys(), source->values(), false);
}

CFTypeRef CFDictionaryCreateMutableCopy(CFTypeRef dictionary) {
    const std::shared_ptr<CFDictionary> source = CFRegistry::get<CFDictionary>(dictionary);
    return CFDictionary::create(source->keys(), source->values(), true);
}

CFIndex CFDictionaryGetCount(CFTypeRef dictionary) {
    return CFRegistry::get<CFDictionary>(dictionary)->count();
}

CFTypeRef CFDictionaryGetValue(CFTypeRef dictionary, CFTypeRef key) {
    CFTypeRef value = 0;
    return CFDictionaryGetValueIfPresent(dictionary, key, &value) ? value : 0;
}

bool CFDictionaryGetValueIfPresent(CFTypeRef dictionary, CFTypeRef key, CFTypeRef* value) {
    const std::shared_ptr<CFDictionary> object = CFRegistry::get<CFDictionary>(dictionary);
    CFRegistry::get(key);
    const std::optional<CFTypeRef> found = object->value(key);
    if (found && value)
        *value = *found;
    return found.has_value();
}

bool CFDictionaryContainsKey(CFTypeRef dictionary, CFTypeRef key) {
    return CFDictionaryGetValueIfPresent(dictionary, key, nullptr);
}

void CFDictionaryGetKeysAndValues(CFTypeRef dictionary, std::vector<CFTypeRef>* keys,
                                  std::vector<CFTypeRef>* values) {
    const std::shared_ptr<CFDictionary> object = CFRegistry::get<CFDictionary>(dictionary);
    if (keys)
        *keys = object->keys();
    if (values)
        *values = object->values();
}

void CFDictionarySetValue(CFTypeRef dictionary, CFTypeRef key, CFTypeRef value) {
    CFRegistry::get<CFDictionary>(dictionary)->set(key, value);
}

void CFDictionaryRemoveValue(CFTypeRef dictionary, CFTypeRef key) {
    CFRegistry::get<CFDictionary>(dictionary)->remove(key);
}

void CFDictionaryRemoveAllValues(CFTypeRef dictionary) {
    CFRegistry::get<CFDictionary>(dictionary)->removeAll();
}

// ---- Bundles

CFTypeRef CFBundleGetMainBundle() {
    return CFBundle::mainBundle();
}

CFTypeRef CFBundleCreate(CFTypeRef url) {
    const QString path = CFURLGetLocalPath(url);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return 0;
    FolderItemPtr folder = FolderItem::fromPath(path);
    if (!folder)
        return 0;
    return CFRegistry::add(std::make_shared<CFBundle>(std::make_shared<Bundle>(std::move(folder))));
}

CFTypeRef CFBundleCopyBundleURL(CFTypeRef bundle) {
    return CFRegistry::get<CFBundle>(bundle)->copyBundleURL();
}

CFTypeRef CFBundleCopyResourcesDirectoryURL(CFTypeRef bundle) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    return object->copyRelativeFolderURL(object->bundle() ? object->bundle()->resourcesFolder() : nullptr);
}

CFTypeRef CFBundleCopyPrivateFrameworksURL(CFTypeRef bundle) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    return object->copyRelativeFolderURL(object->bundle() ? object->bundle()->privateFrameworksFolder()
                                                          : nullptr);
}

CFTypeRef CFBundleCopyResourceURL(CFTypeRef bundle, CFTypeRef name, CFTypeRef type, CFTypeRef subfolder) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    const QString nameText = CFRegistry::get<CFString>(name)->text();
    const QString typeText = optionalText(type);
    const QString subfolderText = optionalText(subfolder);
    if (!object->bundle() || nameText.isEmpty())
        return 0;
    const FolderItemPtr resource = object->bundle()->resource(nameText, typeText, subfolderText);
    return resource ? CFURL::create(resource->urlPath()) : 0;
}

CFTypeRef CFBundleCopyLocalizedString(CFTypeRef bundle, CFTypeRef key, CFTypeRef value, CFTypeRef table) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    const QString keyText = optionalText(key);
    const QString valueText = optionalText(value);
    const QString tableText = optionalText(table);
    if (!object->bundle())
        return CFString::create(valueText.isEmpty() ? keyText : valueText);
    return CFString::create(object->bundle()->localizedString(keyText, valueText, tableText));
}

CFTypeRef CFBundleGetIdentifier(CFTypeRef bundle) {
    return CFRegistry::get<CFBundle>(bundle)->identifier();
}

CFTypeRef kCFBundleNameKey() {
    static const CFTypeRef key = permanentString(QStringLiteral("CFBundleName"));
    return key;
}

CFTypeRef kCFBundleExecutableKey() {
    static const CFTypeRef key = permanentString(QStringLiteral("CFBundleExecutable"));
    return key;
}

CFTypeRef CFBundleGetBundleWithIdentifier(CFTypeRef identifier) {
    const QString text = CFRegistry::get<CFString>(identifier)->text();
    const CFTypeRef main = CFBundleGetMainBundle();
    if (!main || text.isEmpty())
        return 0;
    const CFTypeRef mainIdentifier = CFBundleGetIdentifier(main);
    return mainIdentifier && CFRegistry::get<CFString>(mainIdentifier)->text() == text ? main : 0;
}

void* CFBundleGetFunctionPointerForName(CFTypeRef bundle, CFTypeRef functionName) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    return object->functionPointer(CFRegistry::get<CFString>(functionName)->text());
}

CFTypeRef CFBundleGetInfoDictionary(CFTypeRef bundle) {
    return CFRegistry::get<CFBundle>(bundle)->infoDictionary();
}

CFTypeRef CFBundleGetLocalInfoDictionary(CFTypeRef bundle) {
    return CFRegistry::get<CFBundle>(bundle)->localInfoDictionary();
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFTypeRef bundle, CFTypeRef key) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    CFRegistry::get<CFString>(key);
    return object->infoValue(key);
}

namespace {

// The four-character code of the information's text, most significant byte first.
std::optional<std::uint32_t> fourCharCode(const CFBundle& bundle, const QString& key) {
    const CFTypeRef value = bundle.infoString(key);
    if (!value)
        return std::nullopt;
    const QString text = CFRegistry::get<CFString>(value)->text();
    if (text.size() != 4)
        return std::nullopt;
    std::uint32_t code = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        code = (code << 8) | c.unicode();
    }
    return code;
}

} // namespace

void CFBundleGetPackageInfo(CFTypeRef bundle, std::uint32_t* packageType, std::uint32_t* packageCreator) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    constexpr std::uint32_t kDefaultType = 0x424E444C;    // 'BNDL'
    constexpr std::uint32_t kDefaultCreator = 0x3F3F3F3F; // '????'
    if (packageType)
        *packageType = fourCharCode(*object, QStringLiteral("CFBundlePackageType")).value_or(kDefaultType);
    if (packageCreator)
        *packageCreator =
            fourCharCode(*object, QStringLiteral("CFBundleSignature")).value_or(kDefaultCreator);
}

CFTypeRef CFBundleGetDevelopmentRegion(CFTypeRef bundle) {
    return CFRegistry::get<CFBundle>(bundle)->infoString(QStringLiteral("CFBundleDevelopmentRegion"));
}

CFTypeRef CFBundleCopyBundleLocalizations(CFTypeRef bundle) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    const QStringList names = object->bundle() ? object->bundle()->localizations() : QStringList();
    if (names.isEmpty())
        return 0;
    std::vector<CFTypeRef> strings;
    for (const QString& name : names)
        strings.push_back(CFString::create(name));
    const CFTypeRef array = CFArray::create(strings, false);
    for (const CFTypeRef string : strings)
        CFRegistry::release(string);
    return array;
}

CFTypeRef CFBundleCopyResourceURLForLocalization(CFTypeRef bundle, CFTypeRef name, CFTypeRef type,
                                                 CFTypeRef subfolder, CFTypeRef localization) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    const QString nameText = CFRegistry::get<CFString>(name)->text();
    const QString typeText = optionalText(type);
    const QString subfolderText = optionalText(subfolder);
    const QString localizationText = CFRegistry::get<CFString>(localization)->text();
    return object->copyResourceURL(nameText, typeText, subfolderText, localizationText);
}

CFTypeRef CFBundleCopyResourceURLsOfType(CFTypeRef bundle, CFTypeRef type, CFTypeRef subfolder) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    const QString typeText = optionalText(type);
    const QString subfolderText = optionalText(subfolder);
    const QString localization = object->bundle() ? object->bundle()->preferredLocalization() : QString();
    return object->copyResourceURLsOfType(typeText, subfolderText, localization);
}

CFTypeRef CFBundleCopyResourceURLsOfTypeForLocalization(CFTypeRef bundle, CFTypeRef type, CFTypeRef subfolder,
                                                        CFTypeRef localization) {
    const std::shared_ptr<CFBundle> object = CFRegistry::get<CFBundle>(bundle);
    const QString typeText = optionalText(type);
    const QString subfolderText = optionalText(subfolder);
    const QString localizationText = CFRegistry::get<CFString>(localization)->text();
    return object->copyResourceURLsOfType(typeText, subfolderText, localizationText);
}

// ---- Property lists

CFTypeRef CFPropertyListCreateFromXMLData(CFTypeRef xmlData, CFOptionFlags mutabilityOption,
                                          CFTypeRef* errorString) {
    const QByteArray bytes = CFRegistry::get<CFData>(xmlData)->bytes();
    QString message;
    const CFTypeRef root =
        CFPropertyListXml::read(bytes, mutabilityOption != kCFPropertyListImmutable, &message);
    if (!root && errorString)
        *errorString = CFString::create(message);
    return root;
}

CFTypeRef CFPropertyListCreateXMLData(CFTypeRef propertyList) {
    const std::optional<QByteArray> bytes = CFPropertyListXml::write(propertyList);
    return bytes ? CFData::create(*bytes) : 0;
}

// ---- User defaults

CFTypeRef kCFPreferencesCurrentApplication() {
    static const CFTypeRef domain = permanentString(QStringLiteral("kCFPreferencesCurrentApplication"));
    // QSettings() needs both names to find the application's own file.
    if (!QCoreApplication::instance() || QCoreApplication::applicationName().isEmpty() ||
        QCoreApplication::organizationName().isEmpty())
        return 0;
    return domain;
}

void CFPreferencesSetAppValue(CFTypeRef key, CFTypeRef value, CFTypeRef applicationID) {
    const QString keyText = CFRegistry::get<CFString>(key)->text();
    CFRegistry::get<CFString>(applicationID);
    const CFTypeRef domain = kCFPreferencesCurrentApplication();
    if (!domain || !CFEqual(applicationID, domain) || keyText.isEmpty())
        return;
    // The file and its folder are made owner-only before QSettings reads and writes them.
    OwnerOnlySettingsFile::prepare();
    QSettings settings;
    if (!value) {
        settings.remove(keyText);
        return;
    }
    const std::shared_ptr<CFObject> object = CFRegistry::get(value);
    switch (static_cast<CFKind>(object->typeID())) {
    case CFKind::String:
        settings.setValue(keyText, CFStringGetQString(value));
        break;
    case CFKind::Boolean:
        settings.setValue(keyText, CFBooleanGetValue(value));
        break;
    case CFKind::Number: {
        double number = 0.0;
        CFNumberGetValue(value, &number);
        settings.setValue(keyText, number);
        break;
    }
    default:
        break;
    }
}

#include "platform/CoreFoundation.h"

#include "platform/CFArray.h"
#include "platform/CFBoolean.h"
#include "platform/CFBundle.h"
#include "platform/CFData.h"
#include "platform/CFDictionary.h"
#include "platform/CFRegistry.h"
#include "platform/CFString.h"
#include "platform/CFURL.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>
#include <cstring>
#include <limits>
#include <memory>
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

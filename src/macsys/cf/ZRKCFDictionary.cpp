#include "macsys/cf/ZRKCFDictionary.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/CoreFoundation.h"

#include <algorithm>

namespace {

// The bare references of the wrappers; NilObjectException for a missing one.
std::vector<CFTypeRef> references(const std::vector<ZRKBaseCFObjectPtr>& list) {
    std::vector<CFTypeRef> result;
    result.reserve(list.size());
    for (const ZRKBaseCFObjectPtr& element : list) {
        if (!element)
            throw NilObjectException();
        result.push_back(static_cast<CFTypeRef>(*element));
    }
    return result;
}

bool holdsZero(const std::vector<CFTypeRef>& list) {
    return std::find(list.begin(), list.end(), 0) != list.end();
}

} // namespace

void ZRKCFDictionary::Constructor() {
    ZRKBaseCFObject::Constructor();
    createEmptyDictionary();
}

void ZRKCFDictionary::Constructor(CFTypeRef ref, bool copyMutable, bool retain) {
    ZRKBaseCFObject::Constructor();
    createFromDictionary(ref, copyMutable, retain);
}

void ZRKCFDictionary::Constructor(const std::vector<ZRKBaseCFObjectPtr>& keys,
                                  const std::vector<ZRKBaseCFObjectPtr>& values, bool copyMutable) {
    ZRKBaseCFObject::Constructor();
    if (keys.size() != values.size()) {
        libraryError = -50;
        return;
    }
    if (keys.empty()) {
        createEmptyDictionary();
        return;
    }
    const std::vector<CFTypeRef> keyReferences = references(keys);
    const std::vector<CFTypeRef> valueReferences = references(values);
    // A wrapper that holds nothing cannot give a key or a value.
    if (holdsZero(keyReferences) || holdsZero(valueReferences)) {
        libraryError = -50;
        return;
    }
    const CFTypeRef created = CFDictionaryCreate(keyReferences, valueReferences);
    createFromDictionary(created, copyMutable, false);
    // A mutable copy was taken: the new dictionary itself is no longer needed.
    if (copyMutable)
        CFRelease(created);
}

void ZRKCFDictionary::Constructor(const ZRKCFDictionaryPtr& other) {
    ZRKBaseCFObject::Constructor();
    copy(other);
}

void ZRKCFDictionary::createEmptyDictionary() {
    hold(CFDictionaryCreateMutable());
    isMutable = true;
}

void ZRKCFDictionary::createFromDictionary(CFTypeRef ref, bool copyMutable, bool retain) {
    if (!isSameType(ref)) {
        libraryError = -50;
        return;
    }
    if (copyMutable) {
        copyReference(ref);
        return;
    }
    hold(retain ? ZRK_LibHeader::CFRetainObject(ref) : ref);
}

CFTypeID ZRKCFDictionary::typeID() const {
    return CFDictionaryGetTypeID();
}

void ZRKCFDictionary::reset() {
    ZRKBaseCFObject::reset();
    isMutable = false;
}

void ZRKCFDictionary::defaultStatus() {
    reset();
    createEmptyDictionary();
}

void ZRKCFDictionary::copyReference(CFTypeRef ref) {
    if (ref == 0) {
        reset();
        libraryError = -50;
        return;
    }
    // The copy is taken before the held dictionary goes, since ref may be that very dictionary.
    const CFTypeRef copied = CFDictionaryCreateMutableCopy(ref);
    reset();
    hold(copied);
    isMutable = true;
}

void ZRKCFDictionary::copy(const ZRKBaseCFObjectPtr& source) {
    const auto dictionary = std::dynamic_pointer_cast<ZRKCFDictionary>(source);
    if (!dictionary) {
        libraryError = -50;
        return;
    }
    if (dictionary->isMutable) {
        copyReference(dictionary->objectRef(false));
        return;
    }
    if (!dictionary->isValid()) {
        reset();
        libraryError = -50;
        return;
    }
    const CFTypeRef copied = CFDictionaryCreateCopy(dictionary->objectRef(false));
    reset();
    hold(copied);
}

std::int32_t ZRKCFDictionary::count() const {
    return isValid() ? static_cast<std::int32_t>(CFDictionaryGetCount(prt_cfObjectRef)) : 0;
}

bool ZRKCFDictionary::isEditable() const {
    return isMutable;
}

bool ZRKCFDictionary::hasKey(CFTypeRef key) const {
    if (!isValid() || key == 0)
        return false;
    return CFDictionaryContainsKey(prt_cfObjectRef, key);
}

CFTypeRef ZRKCFDictionary::key(std::int32_t index) const {
    const std::vector<CFTypeRef> all = keys();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size())
        throw OutOfBoundsException(QStringLiteral("Index %1 is outside 0 ... %2")
                                       .arg(index)
                                       .arg(static_cast<qsizetype>(all.size()) - 1));
    return all[static_cast<std::size_t>(index)];
}

DictionaryPtr ZRKCFDictionary::UUUU_Operator_Convert() const {
    return nullptr;
}

std::vector<CFTypeRef> ZRKCFDictionary::keys() const {
    std::vector<CFTypeRef> result;
    if (isValid())
        CFDictionaryGetKeysAndValues(prt_cfObjectRef, &result, nullptr);
    return result;
}

CFTypeRef ZRKCFDictionary::value(CFTypeRef key) const {
    if (!isValid())
        return 0;
    CFTypeRef found = 0;
    if (key == 0 || !CFDictionaryGetValueIfPresent(prt_cfObjectRef, key, &found))
        throw KeyNotFoundException();
    return found;
}

void ZRKCFDictionary::value(CFTypeRef key, CFTypeRef newValue) {
    if (editable() && key != 0 && newValue != 0)
        CFDictionarySetValue(prt_cfObjectRef, key, newValue);
}

void ZRKCFDictionary::clear() {
    if (editable())
        CFDictionaryRemoveAllValues(prt_cfObjectRef);
}

void ZRKCFDictionary::removeKey(CFTypeRef key) {
    if (editable() && key != 0)
        CFDictionaryRemoveValue(prt_cfObjectRef, key);
}

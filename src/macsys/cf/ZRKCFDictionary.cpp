/*
 * Wraps a dictionary of the object layer, built through the shared collection helpers with the
 * dictionary create functions and then read and edited directly through the layer's dictionary
 * calls. Readers test isValid first. Editors test editable() and ignore 0 keys or values, so a
 * read-only wrapper stays unchanged and no error is set.
 */
#include "macsys/cf/ZRKCFDictionary.h"

#include "platform/CoreFoundation.h"
#include "platform/RuntimeException.h"

void ZRKCFDictionary::Constructor() {
    ZRKBaseCFObject::Constructor();
    createEmpty();
}

void ZRKCFDictionary::Constructor(CFTypeRef ref, bool copyMutable, bool retain) {
    ZRKBaseCFObject::Constructor();
    createFrom(ref, copyMutable, retain);
}

void ZRKCFDictionary::Constructor(const std::vector<ZRKBaseCFObjectPtr>& keys,
                                  const std::vector<ZRKBaseCFObjectPtr>& values, bool copyMutable) {
    ZRKBaseCFObject::Constructor();
    // The length test comes before the empty test, so an empty key list with a non-empty value
    // list gives -50 rather than an empty dictionary.
    if (keys.size() != values.size()) {
        libraryError = -50;
        return;
    }
    if (keys.empty()) {
        createEmpty();
        return;
    }
    // Either call can throw NilObjectException for a missing wrapper before the -50 test runs.
    const std::vector<CFTypeRef> keyReferences = references(keys);
    const std::vector<CFTypeRef> valueReferences = references(values);
    // A wrapper that holds nothing cannot give a key or a value.
    if (holdsZero(keyReferences) || holdsZero(valueReferences)) {
        libraryError = -50;
        return;
    }
    const CFTypeRef created = CFDictionaryCreate(keyReferences, valueReferences);
    // Adopted when no mutable copy is wanted; otherwise createFrom copies it and it is released
    // below.
    createFrom(created, copyMutable, false);
    // A mutable copy was taken: the new dictionary itself is no longer needed.
    if (copyMutable)
        CFRelease(created);
}

void ZRKCFDictionary::Constructor(const ZRKCFDictionaryPtr& other) {
    ZRKBaseCFObject::Constructor();
    copy(other);
}

CFTypeID ZRKCFDictionary::typeID() const {
    return CFDictionaryGetTypeID();
}

CFTypeRef ZRKCFDictionary::createMutable() const {
    return CFDictionaryCreateMutable();
}

CFTypeRef ZRKCFDictionary::createMutableCopy(CFTypeRef ref) const {
    return CFDictionaryCreateMutableCopy(ref);
}

CFTypeRef ZRKCFDictionary::createCopy(CFTypeRef ref) const {
    return CFDictionaryCreateCopy(ref);
}

void ZRKCFDictionary::copy(const ZRKBaseCFObjectPtr& source) {
    const auto dictionary = std::dynamic_pointer_cast<ZRKCFDictionary>(source);
    if (!dictionary) {
        libraryError = -50;
        return;
    }
    copyFrom(*dictionary);
}

std::int32_t ZRKCFDictionary::count() const {
    return isValid() ? static_cast<std::int32_t>(CFDictionaryGetCount(prt_cfObjectRef)) : 0;
}

bool ZRKCFDictionary::hasKey(CFTypeRef key) const {
    if (!isValid() || key == 0)
        return false;
    return CFDictionaryContainsKey(prt_cfObjectRef, key);
}

CFTypeRef ZRKCFDictionary::key(std::int32_t index) const {
    // The whole key list is fetched on every call and the bounds come from its size, so a wrapper
    // holding nothing throws for any index.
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
    // A 0 key throws at once without asking the layer, as does a key the layer does not find.
    if (key == 0 || !CFDictionaryGetValueIfPresent(prt_cfObjectRef, key, &found))
        throw KeyNotFoundException();
    return found;
}

void ZRKCFDictionary::value(CFTypeRef key, CFTypeRef newValue) {
    // Any failing test makes the call do nothing and sets no code.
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

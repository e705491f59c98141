#include "macsys/cf/ZRKCFArray.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/CoreFoundation.h"

void ZRKCFArray::Constructor() {
    ZRKBaseCFObject::Constructor();
    createEmptyArray();
}

void ZRKCFArray::Constructor(CFTypeRef ref, bool copyMutable, bool retain) {
    ZRKBaseCFObject::Constructor();
    createFromArray(ref, copyMutable, retain);
}

void ZRKCFArray::Constructor(const ZRKCFArrayPtr& other) {
    ZRKBaseCFObject::Constructor();
    copy(other);
}

void ZRKCFArray::Constructor(const std::vector<ZRKBaseCFObjectPtr>& list, bool copyMutable) {
    ZRKBaseCFObject::Constructor();
    if (list.empty()) {
        createEmptyArray();
        return;
    }
    std::vector<CFTypeRef> references;
    references.reserve(list.size());
    for (const ZRKBaseCFObjectPtr& element : list) {
        if (!element)
            throw NilObjectException();
        references.push_back(static_cast<CFTypeRef>(*element));
    }
    // An element that holds nothing cannot become an element of the array.
    for (const CFTypeRef reference : references) {
        if (reference == 0) {
            libraryError = -50;
            return;
        }
    }
    const CFTypeRef created = CFArrayCreate(references);
    createFromArray(created, copyMutable, false);
    // A mutable copy was taken: the new array itself is no longer needed.
    if (copyMutable)
        CFRelease(created);
}

void ZRKCFArray::createEmptyArray() {
    hold(CFArrayCreateMutable());
    isMutable = true;
}

void ZRKCFArray::createFromArray(CFTypeRef ref, bool copyMutable, bool retain) {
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

CFTypeID ZRKCFArray::typeID() const {
    return CFArrayGetTypeID();
}

void ZRKCFArray::reset() {
    ZRKBaseCFObject::reset();
    isMutable = false;
}

void ZRKCFArray::defaultStatus() {
    reset();
    createEmptyArray();
}

void ZRKCFArray::copyReference(CFTypeRef ref) {
    if (ref == 0) {
        reset();
        libraryError = -50;
        return;
    }
    // The copy is taken before the held array goes, since ref may be that very array.
    const CFTypeRef copied = CFArrayCreateMutableCopy(ref);
    reset();
    hold(copied);
    isMutable = true;
}

void ZRKCFArray::copy(const ZRKBaseCFObjectPtr& source) {
    const auto array = std::dynamic_pointer_cast<ZRKCFArray>(source);
    if (!array) {
        libraryError = -50;
        return;
    }
    if (array->isMutable) {
        copyReference(array->objectRef(false));
        return;
    }
    if (!array->isValid()) {
        reset();
        libraryError = -50;
        return;
    }
    const CFTypeRef copied = CFArrayCreateCopy(array->objectRef(false));
    reset();
    hold(copied);
}

std::int32_t ZRKCFArray::count() const {
    return isValid() ? static_cast<std::int32_t>(CFArrayGetCount(prt_cfObjectRef)) : 0;
}

std::int32_t ZRKCFArray::ubound() const {
    return count() - 1;
}

bool ZRKCFArray::isEditable() const {
    return isMutable;
}

void ZRKCFArray::checkIndex(std::int32_t index) const {
    if (index < 0 || index > count() - 1)
        throw OutOfBoundsException(
            QStringLiteral("Index %1 is outside 0 ... %2").arg(index).arg(count() - 1));
}

CFTypeRef ZRKCFArray::value(std::int32_t index) const {
    if (!isValid())
        return 0;
    checkIndex(index);
    return CFArrayGetValueAtIndex(prt_cfObjectRef, index);
}

std::vector<CFTypeRef> ZRKCFArray::values() const {
    const std::int32_t n = count();
    std::vector<CFTypeRef> result(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0)
        CFArrayGetValues(prt_cfObjectRef, CFRangeMake(0, n), result.data());
    return result;
}

std::int32_t ZRKCFArray::countOfValue(CFTypeRef value) const {
    if (!isValid() || value == 0)
        return 0;
    return static_cast<std::int32_t>(CFArrayGetCountOfValue(prt_cfObjectRef, CFRangeMake(0, count()), value));
}

std::int32_t ZRKCFArray::indexOfFirst(CFTypeRef value) const {
    if (!isValid())
        return 0;
    if (value == 0)
        return static_cast<std::int32_t>(kCFNotFound);
    return static_cast<std::int32_t>(
        CFArrayGetFirstIndexOfValue(prt_cfObjectRef, CFRangeMake(0, count()), value));
}

std::int32_t ZRKCFArray::indexOfLast(CFTypeRef value) const {
    if (!isValid())
        return 0;
    if (value == 0)
        return static_cast<std::int32_t>(kCFNotFound);
    return static_cast<std::int32_t>(
        CFArrayGetLastIndexOfValue(prt_cfObjectRef, CFRangeMake(0, count()), value));
}

void ZRKCFArray::append(CFTypeRef value) {
    if (editable() && value != 0)
        CFArrayAppendValue(prt_cfObjectRef, value);
}

void ZRKCFArray::clear() {
    if (editable())
        CFArrayRemoveAllValues(prt_cfObjectRef);
}

void ZRKCFArray::value(std::int32_t index, CFTypeRef newValue) {
    if (!editable())
        return;
    checkIndex(index);
    if (newValue != 0)
        CFArraySetValueAtIndex(prt_cfObjectRef, index, newValue);
}

void ZRKCFArray::remove(std::int32_t index) {
    if (!editable())
        return;
    checkIndex(index);
    CFArrayRemoveValueAtIndex(prt_cfObjectRef, index);
}

void ZRKCFArray::insert(std::int32_t index, CFTypeRef newValue) {
    if (!editable())
        return;
    checkIndex(index);
    if (newValue != 0)
        CFArrayInsertValueAtIndex(prt_cfObjectRef, index, newValue);
}

void ZRKCFArray::exchange(std::int32_t index1, std::int32_t index2) {
    if (!editable())
        return;
    checkIndex(index1);
    checkIndex(index2);
    CFArrayExchangeValuesAtIndices(prt_cfObjectRef, index1, index2);
}

void ZRKCFArray::append(const ZRKCFArrayPtr& other) {
    if (!editable())
        return;
    if (!other)
        throw NilObjectException();
    if (!other->isValid())
        return;
    CFArrayAppendArray(prt_cfObjectRef, other->objectRef(false), CFRangeMake(0, other->count()));
}

ZRKCFArrayPtr ZRKCFArray::operator+(const ZRKCFArrayPtr& other) const {
    if (!isValid())
        return nullptr;
    ZRKCFArrayPtr sum = NewObject<ZRKCFArray>(prt_cfObjectRef, true, true);
    if (!sum->isValid())
        return nullptr;
    sum->append(other);
    return sum;
}

/*
 * Wraps an array of the object layer and builds it through the shared collection helpers
 * (createEmpty, createFrom, copyFrom). The three create overrides tell those helpers which array
 * functions to call. Reading methods test isValid and fall back to 0 or empty results. Editing
 * methods test editable() before anything else, so a read-only or empty wrapper never reaches
 * checkIndex or the layer. Index-taking methods share checkIndex, which reads count() afresh on
 * each call.
 */
#include "macsys/cf/ZRKCFArray.h"

#include "platform/CoreFoundation.h"
#include "platform/RuntimeException.h"

void ZRKCFArray::Constructor() {
    ZRKBaseCFObject::Constructor();
    createEmpty();
}

void ZRKCFArray::Constructor(CFTypeRef ref, bool copyMutable, bool retain) {
    ZRKBaseCFObject::Constructor();
    createFrom(ref, copyMutable, retain);
}

void ZRKCFArray::Constructor(const ZRKCFArrayPtr& other) {
    ZRKBaseCFObject::Constructor();
    copy(other);
}

void ZRKCFArray::Constructor(const std::vector<ZRKBaseCFObjectPtr>& list, bool copyMutable) {
    ZRKBaseCFObject::Constructor();
    if (list.empty()) {
        createEmpty();
        return;
    }
    // references throws NilObjectException for a missing wrapper before any code is set, so that
    // case never reaches the -50 below.
    const std::vector<CFTypeRef> elementReferences = references(list);
    // An element that holds nothing cannot become an element of the array.
    if (holdsZero(elementReferences)) {
        libraryError = -50;
        return;
    }
    const CFTypeRef created = CFArrayCreate(elementReferences);
    // Adopted (retain false) when no mutable copy is wanted, so the wrapper's own release later
    // balances this create.
    createFrom(created, copyMutable, false);
    // A mutable copy was taken: the new array itself is no longer needed.
    if (copyMutable)
        CFRelease(created);
}

CFTypeID ZRKCFArray::typeID() const {
    return CFArrayGetTypeID();
}

CFTypeRef ZRKCFArray::createMutable() const {
    return CFArrayCreateMutable();
}

CFTypeRef ZRKCFArray::createMutableCopy(CFTypeRef ref) const {
    return CFArrayCreateMutableCopy(ref);
}

CFTypeRef ZRKCFArray::createCopy(CFTypeRef ref) const {
    return CFArrayCreateCopy(ref);
}

void ZRKCFArray::copy(const ZRKBaseCFObjectPtr& source) {
    const auto array = std::dynamic_pointer_cast<ZRKCFArray>(source);
    if (!array) {
        libraryError = -50;
        return;
    }
    copyFrom(*array);
}

std::int32_t ZRKCFArray::count() const {
    return isValid() ? static_cast<std::int32_t>(CFArrayGetCount(prt_cfObjectRef)) : 0;
}

std::int32_t ZRKCFArray::ubound() const {
    return count() - 1;
}

// Example: with 3 elements, indexes 0 to 2 pass and 3 throws "Index 3 is outside 0 ... 2"; on an
// empty array every index throws, with the upper bound shown as -1.
void ZRKCFArray::checkIndex(std::int32_t index) const {
    if (index < 0 || index > count() - 1)
        throw OutOfBoundsException(
            QStringLiteral("Index %1 is outside 0 ... %2").arg(index).arg(count() - 1));
}

CFTypeRef ZRKCFArray::value(std::int32_t index) const {
    // Tested before checkIndex, so a wrapper holding nothing returns 0 instead of throwing for any
    // index.
    if (!isValid())
        return 0;
    checkIndex(index);
    return CFArrayGetValueAtIndex(prt_cfObjectRef, index);
}

std::vector<CFTypeRef> ZRKCFArray::values() const {
    const std::int32_t n = count();
    // The count is read once and clamped at zero before sizing the buffer that CFArrayGetValues
    // fills.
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
    // A 0 value is answered here with kCFNotFound rather than passed to the layer.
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
    // The editable test comes first, so a read-only array ignores even an out-of-range index.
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
    // Both indexes are tested before the swap, so a bad second index leaves the array unchanged.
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
    // The range spans other's whole count as it is when the call is made.
    CFArrayAppendArray(prt_cfObjectRef, other->objectRef(false), CFRangeMake(0, other->count()));
}

ZRKCFArrayPtr ZRKCFArray::operator+(const ZRKCFArrayPtr& other) const {
    if (!isValid())
        return nullptr;
    // An editable copy made from the held reference, so appending to it leaves this array as it
    // was.
    ZRKCFArrayPtr sum = NewObject<ZRKCFArray>(prt_cfObjectRef, true, true);
    if (!sum->isValid())
        return nullptr;
    sum->append(other);
    return sum;
}

/*
 * Holds the creation and copying logic shared by the collection wrappers, calling the subclass's
 * create functions. Editability is tracked in isMutable, which is set only where this class holds
 * a collection it made mutable itself, and cleared by reset.
 */
#include "macsys/cf/ZRKCFCollection.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/RuntimeException.h"

#include <algorithm>

void ZRKCFCollection::createEmpty() {
    hold(createMutable());
    isMutable = true;
}

void ZRKCFCollection::createFrom(CFTypeRef ref, bool copyMutable, bool retain) {
    if (!isSameType(ref)) {
        libraryError = -50;
        return;
    }
    if (copyMutable) {
        copyReference(ref);
        return;
    }
    // Adopting without a retain means the wrapper's release takes over the caller's reference.
    hold(retain ? ZRK_LibHeader::CFRetainObject(ref) : ref);
}

void ZRKCFCollection::reset() {
    ZRKBaseCFObject::reset();
    isMutable = false;
}

void ZRKCFCollection::defaultStatus() {
    reset();
    createEmpty();
}

void ZRKCFCollection::copyReference(CFTypeRef ref) {
    if (ref == 0) {
        reset();
        libraryError = -50;
        return;
    }
    // The copy is taken before the held collection goes, since ref may be that very collection.
    const CFTypeRef copied = createMutableCopy(ref);
    reset();
    hold(copied);
    isMutable = true;
}

void ZRKCFCollection::copyFrom(const ZRKCFCollection& source) {
    // A mutable source goes through copyReference, which copes with a source that is this wrapper
    // itself.
    if (source.isMutable) {
        copyReference(source.objectRef(false));
        return;
    }
    if (!source.isValid()) {
        reset();
        libraryError = -50;
        return;
    }
    // The copy is taken before reset for the same reason as in copyReference: source may be this
    // wrapper.
    const CFTypeRef copied = createCopy(source.objectRef(false));
    reset();
    hold(copied);
}

bool ZRKCFCollection::isEditable() const {
    return isMutable;
}

std::vector<CFTypeRef> ZRKCFCollection::references(const std::vector<ZRKBaseCFObjectPtr>& list) {
    std::vector<CFTypeRef> result;
    result.reserve(list.size());
    for (const ZRKBaseCFObjectPtr& element : list) {
        if (!element)
            throw NilObjectException();
        // Converts through the element's CFTypeRef conversion; a 0 result is left for holdsZero to
        // catch.
        result.push_back(static_cast<CFTypeRef>(*element));
    }
    return result;
}

bool ZRKCFCollection::holdsZero(const std::vector<CFTypeRef>& list) {
    return std::find(list.begin(), list.end(), 0) != list.end();
}

/*
 * Implements the wrapper's ownership of one layer reference in prt_cfObjectRef. Constructor adopts
 * or retains it through hold, and reset and the destructor give it up through releaseOwned, which
 * passes over CFInvalidReferenceException. typeIDOf doubles as the liveness check, so a dead or
 * zero reference becomes type id 0, and in the constructor it becomes libraryError -50.
 * Comparison, hash, retain count and description ask the layer only while isValid holds.
 */
#include "macsys/cf/ZRKBaseCFObject.h"

#include "foundation/ZRK_LibHeader.h"
#include "platform/CoreFoundation.h"

namespace {

// A new string of the layer turned into text and given up.
QString takeText(CFTypeRef string) {
    if (!string)
        return {};
    // The string comes from a Copy call and is owned here, so it is converted first and then
    // released.
    const QString text = ZRK_LibHeader::CFStringToNatString(string);
    CFRelease(string);
    return text;
}

} // namespace

ZRKBaseCFObject::~ZRKBaseCFObject() {
    // Releases only when a reference is still held, so a wrapper that was reset gives nothing up a
    // second time.
    if (prt_cfObjectRef != 0)
        releaseOwned(prt_cfObjectRef);
}

void ZRKBaseCFObject::releaseOwned(CFTypeRef ref) noexcept {
    // CFRelease itself, once: the release routine of the library keeps a reference that is held
    // only once, which is exactly the wrapper's own in most cases.
    try {
        CFRelease(ref);
    } catch (const CFInvalidReferenceException&) {
        // Given up elsewhere already: nothing is left to release.
    }
}

CFTypeID ZRKBaseCFObject::typeIDOf(CFTypeRef ref) {
    // Values of 0 and below are rejected without asking the layer.
    if (ref <= 0)
        return 0;
    try {
        return ZRK_LibHeader::CFObjectTypeID(ref);
    } catch (const CFInvalidReferenceException&) {
        return 0;
    }
}

void ZRKBaseCFObject::Constructor() {}

void ZRKBaseCFObject::Constructor(CFTypeRef ref, bool retain) {
    // A zero or dead reference fails before anything is retained, so nothing is held and nothing
    // leaks.
    if (typeIDOf(ref) == 0) {
        libraryError = -50;
        return;
    }
    hold(retain ? ZRK_LibHeader::CFRetainObject(ref) : ref);
}

bool ZRKBaseCFObject::isValid() const {
    return prt_cfObjectRef != 0;
}

void ZRKBaseCFObject::defaultStatus() {
    reset();
}

void ZRKBaseCFObject::reset() {
    if (!isValid())
        return;
    const CFTypeRef ref = prt_cfObjectRef;
    // Cleared before the release, so the wrapper never holds a reference that was already given
    // up.
    prt_cfObjectRef = 0;
    releaseOwned(ref);
}

QString ZRKBaseCFObject::description() const {
    if (!isValid())
        return {};
    QString text;
    // The line naming the kind is added only when the layer describes it; otherwise only the
    // object's own description is returned.
    if (const CFTypeRef typeLine = CFCopyTypeIDDescription(ZRK_LibHeader::CFObjectTypeID(prt_cfObjectRef)))
        text = takeText(typeLine) + QLatin1Char('\n');
    return text + takeText(CFCopyDescription(prt_cfObjectRef));
}

QString ZRKBaseCFObject::descriptionLocalized() const {
    return description();
}

CFTypeID ZRKBaseCFObject::typeID() const {
    return typeIDOf(prt_cfObjectRef);
}

bool ZRKBaseCFObject::isEqual(const ZRKBaseCFObjectPtr& other) const {
    // This wrapper's validity is checked first, so an empty wrapper returns false even for a nil
    // other.
    if (!isValid())
        return false;
    if (!other)
        throw NilObjectException();
    if (!other->isValid())
        return false;
    return ZRK_LibHeader::CFEqualObjects(prt_cfObjectRef, other->prt_cfObjectRef);
}

bool ZRKBaseCFObject::isSameType(const ZRKBaseCFObjectPtr& other) const {
    if (!other)
        throw NilObjectException();
    // Two wrappers that hold nothing and give type id 0 count as the same type.
    return typeID() == other->typeID();
}

bool ZRKBaseCFObject::isSameType(CFTypeRef ref) const {
    return typeID() == typeIDOf(ref);
}

std::uint32_t ZRKBaseCFObject::hashCode() const {
    return isValid() ? static_cast<std::uint32_t>(CFHash(prt_cfObjectRef)) : 0;
}

std::uint32_t ZRKBaseCFObject::retainCount() const {
    return isValid() ? static_cast<std::uint32_t>(CFGetRetainCount(prt_cfObjectRef)) : 0;
}

CFTypeRef ZRKBaseCFObject::allocatorRef() const {
    return 0;
}

ZRKBaseCFObject::operator CFTypeRef() const {
    return prt_cfObjectRef;
}

CFTypeRef ZRKBaseCFObject::objectRef(bool retain) const {
    if (!isValid())
        return 0;
    // With retain, the caller owns the extra retain and must release it.
    return retain ? ZRK_LibHeader::CFRetainObject(prt_cfObjectRef) : prt_cfObjectRef;
}

void ZRKBaseCFObject::copyReference(CFTypeRef) {}

void ZRKBaseCFObject::copy(const ZRKBaseCFObjectPtr& source) {
    if (!source)
        throw NilObjectException();
    // The bare reference is passed, so the source keeps its own ownership.
    copyReference(source->objectRef(false));
}

ZRKBaseCFObject::operator QString() const {
    return {};
}

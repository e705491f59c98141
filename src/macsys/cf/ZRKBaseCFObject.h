#pragma once

#include "foundation/BaseObject.h"
#include "platform/CFBase.h"

#include <QString>
#include <cstdint>
#include <memory>

class ZRKBaseCFObject;
using ZRKBaseCFObjectPtr = std::shared_ptr<ZRKBaseCFObject>;

// Base of the model objects that each own one reference of the object layer (CoreFoundation.h).
// A wrapper holds at most one reference, got by adopting it (taking over the caller's retain) or by
// retaining it; it gives that reference up exactly once, when it is reset or destroyed. References
// it hands out are bare (valid while the wrapper holds its own) unless the caller asks for a
// retain of its own (objectRef(true)).
//
// Failures are reported through libraryError (read through error()) and isValid(), not thrown:
//   -50  a bad argument: reference 0, a reference or wrapper of the wrong kind, an invalid source,
//        key and value lists of different lengths
//   -666 a property-list conversion or write failed
// Exceptions that leave a wrapper: NilObjectException for a missing wrapper argument,
// OutOfBoundsException and KeyNotFoundException from the containers, and the layer's
// CFInvalidReferenceException when a reference handed in is not alive where it is used.
// No operation of this class clears libraryError; a code stays until a later failure overwrites it.
//
// Only subclasses are made (NewObject<Subclass>(...)).
class ZRKBaseCFObject : public BaseObject {
public:
    ~ZRKBaseCFObject() override;

    // True while a reference is held.
    bool isValid() const override;
    // Lets go of the reference (reset); the error code stays.
    void defaultStatus() override;
    // The kind's name, a line end and the object's description; "" when nothing is held.
    QString description() const override;
    QString descriptionLocalized() const override;

    // The layer's type id of the held object, 0 when there is none. Subclasses that hold one kind
    // of object give their kind's type id, whether or not they hold an object.
    virtual CFTypeID typeID() const;
    // False when this wrapper holds nothing (other is not looked at); NilObjectException for a
    // missing other; false when other holds nothing; else the layer's equality of the two objects.
    virtual bool isEqual(const ZRKBaseCFObjectPtr& other) const;
    // typeID() of both wrappers compared; NilObjectException for a missing other.
    virtual bool isSameType(const ZRKBaseCFObjectPtr& other) const;
    // The object's hash code, retain count; 0 when nothing is held.
    virtual std::uint32_t hashCode() const;
    virtual std::uint32_t retainCount() const;
    // The object's allocator, bare. The layer has one allocator, the default, and names it 0.
    virtual CFTypeRef allocatorRef() const;
    // The bare reference (0 when none), for a call of the layer or another wrapper's constructor.
    virtual explicit operator CFTypeRef() const;
    // 0 when nothing is held; with retain, the reference retained once more for the caller, who
    // then owns that retain; without, the bare reference.
    virtual CFTypeRef objectRef(bool retain) const;
    // typeID() equals the type id of ref (0 for 0 and for a reference that is not alive).
    virtual bool isSameType(CFTypeRef ref) const;
    // Takes a copy of ref in the subclasses that copy (arrays, dictionaries); nothing here.
    virtual void copyReference(CFTypeRef ref);
    // NilObjectException for a missing source; else copyReference with the source's reference.
    virtual void copy(const ZRKBaseCFObjectPtr& source);
    // "" here; a bundle gives its identifier.
    virtual explicit operator QString() const;

protected:
    ZRKBaseCFObject() = default;

    // Nothing; every subclass's construction runs it first.
    void Constructor() override;
    // ref 0 (or a reference that is not alive): libraryError = -50 and nothing held. With retain
    // the wrapper holds ref retained once more; without, it adopts ref. A reference of any kind is
    // accepted.
    virtual void Constructor(CFTypeRef ref, bool retain);

    // When a reference is held: gives it up (once) and holds nothing.
    virtual void reset();

    // Holds ref (already owned by this wrapper: adopted or retained).
    void hold(CFTypeRef ref) { prt_cfObjectRef = ref; }
    // The layer's type id of ref; 0 for a reference of 0 or below and one that is not alive.
    static CFTypeID typeIDOf(CFTypeRef ref);
    // Gives up one retain of ref, a reference this wrapper owned; a reference already dead (released
    // too often elsewhere) is passed over.
    static void releaseOwned(CFTypeRef ref) noexcept;

    CFTypeRef prt_cfObjectRef = 0;
};

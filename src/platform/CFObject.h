#pragma once

#include "platform/CFBase.h"

#include <QString>

// Base of every object of the Core Foundation-like layer. Objects are created by the layer's
// functions, handed to the registry (CFRegistry) and reached from then on through their reference.
// An object is not copyable: its identity is its reference.
class CFObject {
public:
    CFObject() = default;
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;
    virtual ~CFObject() = default;

    virtual CFTypeID typeID() const = 0;
    // The name of the kind, for messages.
    virtual QString typeName() const = 0;
    // Equality with an object of the same type id. The kinds with a value compare values; the
    // others keep this identity test.
    virtual bool equals(const CFObject& other) const { return this == &other; }
    // Equal objects give equal hash codes.
    virtual CFHashCode hash() const;

    // The object's reference; 0 until the registry has taken the object.
    CFTypeRef reference() const { return mReference; }

    // Equality and hash of two references as containers use them. They never raise: identical
    // references are equal, and a reference that is not alive equals only itself.
    static bool equalReferences(CFTypeRef a, CFTypeRef b) noexcept;
    static CFHashCode hashReference(CFTypeRef reference) noexcept;

private:
    friend class CFRegistry;
    CFTypeRef mReference = 0;
};

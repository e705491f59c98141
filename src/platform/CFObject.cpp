/*
 * Gives objects an identity hash by address, and gives references an equality and hash that look
 * both sides up in the registry, so live objects of one type compare and hash by value.
 */
#include "platform/CFObject.h"

#include "platform/CFRegistry.h"

#include <functional>

CFHashCode CFObject::hash() const {
    return std::hash<const void*>()(this);
}

bool CFObject::equalReferences(CFTypeRef a, CFTypeRef b) noexcept {
    if (a == b)
        return true;
    const std::shared_ptr<CFObject> first = CFRegistry::find(a);
    const std::shared_ptr<CFObject> second = CFRegistry::find(b);
    if (!first || !second || first->typeID() != second->typeID())
        return false;
    return first->equals(*second);
}

CFHashCode CFObject::hashReference(CFTypeRef reference) noexcept {
    if (const std::shared_ptr<CFObject> object = CFRegistry::find(reference))
        return object->hash();
    // A dead reference hashes by its handle, which fits equalReferences, where it equals only
    // itself.
    return std::hash<CFTypeRef>()(reference);
}

/*
 * Hands out the two shared Boolean constants, each built and registered permanently at the first
 * call, and compares Booleans by their stored value.
 */
#include "platform/CFBoolean.h"

#include "platform/CFRegistry.h"

#include <memory>

CFTypeRef CFBoolean::constant(bool value) {
    // Function-local statics run each initialisation once, so every call returns the same two
    // references.
    static const CFTypeRef trueReference = CFRegistry::addPermanent(std::make_shared<CFBoolean>(true));
    static const CFTypeRef falseReference = CFRegistry::addPermanent(std::make_shared<CFBoolean>(false));
    return value ? trueReference : falseReference;
}

bool CFBoolean::equals(const CFObject& other) const {
    return mValue == static_cast<const CFBoolean&>(other).mValue;
}

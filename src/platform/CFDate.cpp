/*
 * Creates registered dates and compares them by their exact double time, with a hash that agrees
 * with that comparison.
 */
#include "platform/CFDate.h"

#include "platform/CFRegistry.h"

#include <functional>
#include <memory>

CFTypeRef CFDate::create(CFAbsoluteTime at) {
    return CFRegistry::add(std::make_shared<CFDate>(at));
}

bool CFDate::equals(const CFObject& other) const {
    // Plain double comparison: a NaN time is never equal to any date, itself included.
    return mTime == static_cast<const CFDate&>(other).mTime;
}

CFHashCode CFDate::hash() const {
    // 0.0 and -0.0 are equal moments and must hash alike.
    return mTime == 0.0 ? 0 : std::hash<double>()(mTime);
}

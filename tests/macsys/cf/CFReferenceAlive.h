#pragma once

#include "platform/CoreFoundation.h"

// Whether ref still names a live object (a released one raises on every use).
inline bool alive(CFTypeRef ref) {
    try {
        CFGetRetainCount(ref);
        return true;
    } catch (const CFInvalidReferenceException&) {
        return false;
    }
}

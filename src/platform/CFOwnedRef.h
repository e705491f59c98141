#pragma once

#include "platform/CoreFoundation.h"

#include <QString>

// An object reference this code owns (made by a Create or Copy call), given up when the holder
// goes; 0 holds nothing.
class CFOwnedRef {
public:
    explicit CFOwnedRef(CFTypeRef reference) : mReference(reference) {}
    // A new string of text, for the length of a call.
    explicit CFOwnedRef(const QString& text) : mReference(CFStringCreateWithQString(text)) {}
    ~CFOwnedRef() {
        if (mReference)
            CFRelease(mReference);
    }
    CFOwnedRef(const CFOwnedRef&) = delete;
    CFOwnedRef& operator=(const CFOwnedRef&) = delete;

    CFTypeRef get() const { return mReference; }

private:
    CFTypeRef mReference;
};

#pragma once

#include "platform/CFBase.h"
#include "platform/RuntimeException.h"

// A reference that a function of the Core Foundation-like layer cannot work with: 0, a negative
// value, a value never handed out, the reference of an object already destroyed, or an object of
// another kind than the function needs (an immutable container given to an editing function too).
class CFInvalidReferenceException : public RuntimeException {
public:
    explicit CFInvalidReferenceException(CFTypeRef reference, const QString& message)
        : RuntimeException(message), mReference(reference) {}

    CFTypeRef reference() const { return mReference; }

private:
    CFTypeRef mReference;
};

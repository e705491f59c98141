/*
 * Reads one element with a bounds check, and raises OutOfBoundsException naming the valid range
 * 0..upperBound().
 */
#include "platform/VariantArray.h"

#include "platform/RuntimeException.h"

const Variant& VariantArray::at(long index) const {
    if (index < 0 || index >= static_cast<long>(mItems.size()))
        throw OutOfBoundsException(
            QStringLiteral("Array index %1 outside 0..%2").arg(index).arg(upperBound()));
    return mItems[static_cast<std::size_t>(index)];
}

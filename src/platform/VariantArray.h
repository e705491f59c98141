#pragma once

#include "platform/Object.h"
#include "platform/Variant.h"

#include <vector>

// An array whose elements are all of one declared kind (VariantKind::Nil meaning "Variants", any
// kind). Arrays are shared by reference, like the framework's arrays.
class VariantArray : public Object {
public:
    explicit VariantArray(VariantKind elementKind = VariantKind::Nil) : mElementKind(elementKind) {}
    VariantArray(VariantKind elementKind, std::vector<Variant> items)
        : mElementKind(elementKind), mItems(std::move(items)) {}

    VariantKind elementKind() const { return mElementKind; }
    std::vector<Variant>& items() { return mItems; }
    const std::vector<Variant>& items() const { return mItems; }
    std::size_t size() const { return mItems.size(); }
    // Highest index, -1 for an empty array.
    long upperBound() const { return static_cast<long>(mItems.size()) - 1; }
    void append(Variant value) { mItems.push_back(std::move(value)); }
    // Raises OutOfBoundsException outside the array.
    const Variant& at(long index) const;

private:
    VariantKind mElementKind;
    std::vector<Variant> mItems;
};

using VariantArrayPtr = std::shared_ptr<VariantArray>;

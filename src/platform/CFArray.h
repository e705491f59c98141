#pragma once

#include "platform/CFObject.h"

#include <vector>

// An ordered list of references, mutable or immutable. The array holds a retain on each element
// it holds and gives it up when the element is removed or the array is destroyed. Two arrays are
// equal when they have the same number of elements and their elements are equal pairwise.
class CFArray final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::Array);
    static inline const QString kTypeName = QStringLiteral("CFArray");

    // A new array holding values (each a live reference, retained by the array), with retain count
    // 1, owned by the caller. CFInvalidReferenceException, before anything is retained, when a
    // value is not alive.
    static CFTypeRef create(const std::vector<CFTypeRef>& values, bool isMutable);

    ~CFArray() override;

    bool isMutable() const { return mMutable; }
    CFIndex count() const { return static_cast<CFIndex>(mValues.size()); }
    const std::vector<CFTypeRef>& values() const { return mValues; }

    // OutOfBoundsException for an index outside 0 ... count - 1.
    CFTypeRef at(CFIndex index) const;

    // The editing operations raise CFInvalidReferenceException on an immutable array and for a
    // value that is not alive, and OutOfBoundsException for an index outside the range each names.
    void append(CFTypeRef value);
    // 0 ... count: the elements from index on move up by one.
    void insert(CFIndex index, CFTypeRef value);
    // 0 ... count: index count appends.
    void set(CFIndex index, CFTypeRef value);
    // 0 ... count - 1.
    void remove(CFIndex index);
    void removeAll();

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override { return mValues.size(); }

private:
    explicit CFArray(bool isMutable) : mMutable(isMutable) {}
    void requireMutable() const;
    static void checkIndex(CFIndex index, CFIndex limit);

    bool mMutable;
    std::vector<CFTypeRef> mValues;
};

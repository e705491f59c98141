#pragma once

#include "macsys/cf/ZRKCFCollection.h"

#include <memory>
#include <vector>

class ZRKCFArray;
using ZRKCFArrayPtr = std::shared_ptr<ZRKCFArray>;

// Wraps one array of the object layer whose elements are references. The wrapper edits only an
// array it made mutable itself (empty, by defaultStatus, from a list with copyMutable, or as a
// mutable copy): an array it adopted, retained or copied immutably stays read-only through it, and
// editing operations on a read-only array or on a wrapper that holds nothing do nothing and report
// nothing, whatever their indexes. References it reports (value, values) are bare. Indexes run from
// 0 to count() - 1.
class ZRKCFArray : public ZRKCFCollection {
public:
    ZRKCFArray() = default;

    // A new empty editable array.
    void Constructor() override;
    // ref not an array (0 included): -50, nothing held. copyMutable: an editable copy (the caller
    // keeps its reference; retain is ignored); else ref retained (retain) or adopted, read-only.
    virtual void Constructor(CFTypeRef ref, bool copyMutable, bool retain);
    // copy(other).
    virtual void Constructor(const ZRKCFArrayPtr& other);
    // An array of the wrappers' objects. An empty list gives an empty editable array whatever
    // copyMutable says; otherwise an editable array with copyMutable, else a read-only one. A
    // missing element raises NilObjectException; an element that holds nothing gives -50 and no
    // array.
    virtual void Constructor(const std::vector<ZRKBaseCFObjectPtr>& list, bool copyMutable);

    // The layer's array type id, whether or not an array is held.
    CFTypeID typeID() const override;
    // source missing or not an array wrapper: -50 (what is held stays). An editable source gives an
    // editable copy, a read-only one a read-only copy; a source holding nothing gives -50 and leaves
    // this wrapper holding nothing.
    void copy(const ZRKBaseCFObjectPtr& source) override;

    virtual std::int32_t count() const;
    // count() - 1: -1 for an empty array and when nothing is held.
    virtual std::int32_t ubound() const;

    // The element at index; OutOfBoundsException outside 0 ... count() - 1 when an array is held;
    // 0 when none is.
    virtual CFTypeRef value(std::int32_t index) const;
    // Every element in index order; empty when nothing is held.
    virtual std::vector<CFTypeRef> values() const;
    // Over the whole array: how many elements equal value, the lowest and highest index of one
    // (-1 when there is none). All three give 0 when nothing is held; 0 is never an element.
    virtual std::int32_t countOfValue(CFTypeRef value) const;
    virtual std::int32_t indexOfFirst(CFTypeRef value) const;
    virtual std::int32_t indexOfLast(CFTypeRef value) const;

    // The editing operations act only on an editable array, and a new value of 0 is ignored. The
    // index tests raise OutOfBoundsException for an index outside 0 ... count() - 1 (insert at
    // count() is refused too: append adds at the end).
    virtual void append(CFTypeRef value);
    virtual void clear();
    // value(index) = newValue.
    virtual void value(std::int32_t index, CFTypeRef newValue);
    virtual void remove(std::int32_t index);
    // insert(index) = newValue: the element at index and those after it move up by one.
    virtual void insert(std::int32_t index, CFTypeRef newValue);
    virtual void exchange(std::int32_t index1, std::int32_t index2);
    // Appends every element of other; NilObjectException for a missing other (on an editable
    // array); other holding nothing is ignored.
    virtual void append(const ZRKCFArrayPtr& other);

    // A new editable array with this array's elements followed by other's; both operands stay as
    // they are. nullptr when this wrapper holds nothing. NilObjectException for a missing other.
    virtual ZRKCFArrayPtr operator+(const ZRKCFArrayPtr& other) const;

protected:
    CFTypeRef createMutable() const override;
    CFTypeRef createMutableCopy(CFTypeRef ref) const override;
    CFTypeRef createCopy(CFTypeRef ref) const override;

private:
    void checkIndex(std::int32_t index) const;
};

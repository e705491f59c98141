#pragma once

#include "macsys/cf/ZRKBaseCFObject.h"

#include <vector>

// What an array and a dictionary wrapper share: the wrapper edits only a collection it made
// mutable itself (empty, by defaultStatus, or as a mutable copy); one it adopted, retained or
// copied immutably stays read-only through it. The kinds name the layer's functions that make an
// empty mutable collection and the copies of one.
class ZRKCFCollection : public ZRKBaseCFObject {
public:
    // Lets go of what is held, then holds a new empty editable collection; the error code stays.
    void defaultStatus() override;
    // Holds an editable copy of ref instead of what it held (ref may be this wrapper's own
    // collection). ref 0: -50 and nothing held. The kind of ref is tested by the callers.
    void copyReference(CFTypeRef ref) override;

    virtual bool isEditable() const;

protected:
    ZRKCFCollection() = default;

    // Lets go of what is held; the collection is no longer editable.
    void reset() override;

    // A new empty mutable collection of the kind.
    virtual CFTypeRef createMutable() const = 0;
    // A new mutable / immutable copy of ref, a collection of the kind.
    virtual CFTypeRef createMutableCopy(CFTypeRef ref) const = 0;
    virtual CFTypeRef createCopy(CFTypeRef ref) const = 0;

    // Holds a new empty editable collection.
    void createEmpty();
    // ref not of the kind (0 included): -50, nothing held. copyMutable: an editable copy (the
    // caller keeps its reference; retain is ignored); else ref retained (retain) or adopted,
    // read-only.
    void createFrom(CFTypeRef ref, bool copyMutable, bool retain);
    // The copy of a source of the kind: an editable source gives an editable copy, a read-only one
    // a read-only copy; a source holding nothing gives -50 and leaves this wrapper holding nothing.
    void copyFrom(const ZRKCFCollection& source);
    // The bare references of the wrappers; NilObjectException for a missing one.
    static std::vector<CFTypeRef> references(const std::vector<ZRKBaseCFObjectPtr>& list);
    static bool holdsZero(const std::vector<CFTypeRef>& list);
    // Whether editing may go on: a collection is held and it is editable.
    bool editable() const { return isValid() && isMutable; }

    bool isMutable = false;
};

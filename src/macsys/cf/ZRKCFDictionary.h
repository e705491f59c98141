#pragma once

#include "macsys/cf/ZRKCFCollection.h"
#include "platform/Dictionary.h"

#include <memory>
#include <vector>

class ZRKCFDictionary;
using ZRKCFDictionaryPtr = std::shared_ptr<ZRKCFDictionary>;

// Wraps one dictionary of the object layer whose keys and values are references. The wrapper
// edits only a dictionary it made mutable itself (empty, by defaultStatus, from two lists with
// copyMutable, or as a mutable copy): one it adopted, retained or copied immutably stays read-only
// through it, and editing operations on a read-only dictionary or a wrapper that holds nothing do
// nothing and report nothing. References it reports (key, keys, value) are bare.
class ZRKCFDictionary : public ZRKCFCollection {
public:
    ZRKCFDictionary() = default;

    // A new empty editable dictionary.
    void Constructor() override;
    // ref not a dictionary (0 included): -50, nothing held. copyMutable: an editable copy (the
    // caller keeps its reference; retain is ignored); else ref retained (retain) or adopted,
    // read-only.
    virtual void Constructor(CFTypeRef ref, bool copyMutable, bool retain);
    // The pairs (keys[i], values[i]). Lists of different lengths: -50 and nothing held. Two empty
    // lists give an empty editable dictionary whatever copyMutable says; otherwise an editable
    // dictionary with copyMutable, else a read-only one. A missing element raises
    // NilObjectException; an element that holds nothing gives -50 and no dictionary.
    virtual void Constructor(const std::vector<ZRKBaseCFObjectPtr>& keys,
                             const std::vector<ZRKBaseCFObjectPtr>& values, bool copyMutable);
    // copy(other).
    virtual void Constructor(const ZRKCFDictionaryPtr& other);

    // The layer's dictionary type id, whether or not a dictionary is held.
    CFTypeID typeID() const override;
    // source missing or not a dictionary wrapper: -50 (what is held stays). An editable source
    // gives an editable copy, a read-only one a read-only copy; a source holding nothing gives -50
    // and leaves this wrapper holding nothing.
    void copy(const ZRKBaseCFObjectPtr& source) override;

    virtual std::int32_t count() const;
    // false when nothing is held or key is 0, without asking the layer.
    virtual bool hasKey(CFTypeRef key) const;
    // The key at index in keys(); OutOfBoundsException outside 0 ... count() - 1 (every index on an
    // empty dictionary or a wrapper that holds nothing).
    virtual CFTypeRef key(std::int32_t index) const;
    // The framework Dictionary of this dictionary: never given; nullptr always.
    virtual DictionaryPtr UUUU_Operator_Convert() const;
    // The keys in the dictionary's order; empty when nothing is held.
    virtual std::vector<CFTypeRef> keys() const;
    // The value stored under key; KeyNotFoundException when the key is absent (0 is never a key);
    // 0 when nothing is held.
    virtual CFTypeRef value(CFTypeRef key) const;
    // value(key) = newValue: adds the pair or replaces the value of the key, only on an editable
    // dictionary and for a key and value that are not 0.
    virtual void value(CFTypeRef key, CFTypeRef newValue);
    virtual void clear();
    // Only on an editable dictionary and for a key that is not 0; an absent key changes nothing.
    virtual void removeKey(CFTypeRef key);

protected:
    CFTypeRef createMutable() const override;
    CFTypeRef createMutableCopy(CFTypeRef ref) const override;
    CFTypeRef createCopy(CFTypeRef ref) const override;
};

#pragma once

#include "platform/CFObject.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// Key-value pairs of references, mutable or immutable, kept in the order the keys were first
// added. Keys are compared with the layer's equality (CFEqual) and hashed with its hash. The
// dictionary holds a retain on each key and value it holds and gives it up when the pair is
// removed, a value is replaced, or the dictionary is destroyed. Replacing the value of a key keeps
// the key object first added and its place. Two dictionaries are equal when they hold the same
// keys with equal values, in any order.
class CFDictionary final : public CFObject {
public:
    static constexpr CFTypeID kTypeID = toTypeID(CFKind::Dictionary);
    static inline const QString kTypeName = QStringLiteral("CFDictionary");

    // A new dictionary holding the pairs (keys[i], values[i]) with retain count 1, owned by the
    // caller; a later pair with an equal key replaces the value of an earlier one. Raises, before
    // anything is retained, OutOfBoundsException when the two lists differ in length and
    // CFInvalidReferenceException when a key or value is not alive.
    static CFTypeRef create(const std::vector<CFTypeRef>& keys, const std::vector<CFTypeRef>& values,
                            bool isMutable);

    ~CFDictionary() override;

    bool isMutable() const { return mMutable; }
    CFIndex count() const { return static_cast<CFIndex>(mEntries.size()); }
    // The value held under key; nullopt when there is none.
    std::optional<CFTypeRef> value(CFTypeRef key) const;
    std::vector<CFTypeRef> keys() const;
    std::vector<CFTypeRef> values() const;

    // The editing operations raise CFInvalidReferenceException on an immutable dictionary and for
    // a key or value that is not alive.
    void set(CFTypeRef key, CFTypeRef value);
    // Nothing happens when the key is absent.
    void remove(CFTypeRef key);
    void removeAll();

    CFTypeID typeID() const override { return kTypeID; }
    QString typeName() const override { return kTypeName; }
    bool equals(const CFObject& other) const override;
    CFHashCode hash() const override { return mEntries.size(); }

private:
    explicit CFDictionary(bool isMutable) : mMutable(isMutable) {}
    void requireMutable() const;
    std::optional<std::size_t> indexOf(CFTypeRef key) const;
    // Adds or replaces without the checks: both references are alive and retained by the caller.
    void store(CFTypeRef key, CFTypeRef value);
    void rebuildIndex();

    bool mMutable;
    std::vector<std::pair<CFTypeRef, CFTypeRef>> mEntries;
    // Hash of a key → its position in mEntries.
    std::unordered_multimap<CFHashCode, std::size_t> mIndex;
};

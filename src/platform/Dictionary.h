#pragma once

#include "platform/Object.h"
#include "platform/Variant.h"

#include <vector>

// Key → value map that keeps insertion order (the order in which it is written to files) and is
// shared by reference. Keys compare as Variants do: numbers by value, texts exactly, objects by
// identity; so the Int32 key 5 and the String key "5" are two keys.
class Dictionary : public Object {
public:
    Dictionary() = default;

    std::size_t count() const { return mEntries.size(); }
    bool hasKey(const Variant& key) const;
    // The value under key; raises KeyNotFoundException when the key is absent.
    Variant value(const Variant& key) const;
    // The value under key, or fallback when the key is absent.
    Variant lookup(const Variant& key, const Variant& fallback) const;
    // Adds the key at the end, or replaces its value in place.
    void setValue(const Variant& key, const Variant& value);
    // Removes the key; raises KeyNotFoundException when absent.
    void remove(const Variant& key);
    void clear() { mEntries.clear(); }

    std::vector<Variant> keys() const;
    std::vector<Variant> values() const;
    const Variant& keyAt(std::size_t index) const;
    const Variant& valueAt(std::size_t index) const;

private:
    struct Entry {
        Variant key;
        Variant value;
    };
    const Entry* find(const Variant& key) const;

    // Dictionaries here hold tens of entries; a linear search keeps the order without a second index.
    std::vector<Entry> mEntries;
};

using DictionaryPtr = std::shared_ptr<Dictionary>;

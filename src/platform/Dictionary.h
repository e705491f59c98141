#pragma once

#include "platform/Object.h"
#include "platform/Variant.h"

#include <QHash>
#include <QString>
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
    void clear() {
        mEntries.clear();
        mTextKeys.clear();
        mIntegerKeys.clear();
        mOtherKeys = 0;
    }

    std::vector<Variant> keys() const;
    std::vector<Variant> values() const;
    const Variant& keyAt(std::size_t index) const;
    const Variant& valueAt(std::size_t index) const;

private:
    struct Entry {
        Variant key;
        Variant value;
    };
    std::ptrdiff_t indexOf(const Variant& key) const;
    void addToIndex(std::size_t position);
    void rebuildIndex();

    // The entries in insertion order.
    std::vector<Entry> mEntries;
    // Where each text and each whole-number key stands in mEntries: files give dictionaries of many
    // thousands of keys, and reading them key by key must not search all earlier keys each time.
    QHash<QString, std::size_t> mTextKeys;
    QHash<std::int64_t, std::size_t> mIntegerKeys;
    // How many keys are of other kinds; those are searched one by one (they are few), and while
    // there is any every key is searched that way, as such a key may compare equal to it.
    std::size_t mOtherKeys = 0;
};

using DictionaryPtr = std::shared_ptr<Dictionary>;

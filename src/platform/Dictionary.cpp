/*
 * Keeps entries in a vector in insertion order, with hashes from text and whole-number keys to
 * their positions as a lookup shortcut. Every lookup, change and removal goes through indexOf;
 * setValue appends and indexes a new key, and remove rebuilds the whole index because positions
 * after the removed entry shift.
 */
#include "platform/Dictionary.h"

#include "platform/RuntimeException.h"

namespace {
bool isInteger(const Variant& key) {
    return key.kind() == VariantKind::Int32 || key.kind() == VariantKind::Int64;
}
} // namespace

std::ptrdiff_t Dictionary::indexOf(const Variant& key) const {
    // The hashes serve only while no key of another kind is present, since such a key may compare
    // equal by value to the key looked for; Int32 and Int64 share one hash through toInt64, so
    // Int32 5 and Int64 5 find the same entry.
    if (mOtherKeys == 0) {
        if (key.kind() == VariantKind::String) {
            const auto it = mTextKeys.constFind(key.toString());
            return it == mTextKeys.cend() ? -1 : static_cast<std::ptrdiff_t>(*it);
        }
        if (isInteger(key)) {
            const auto it = mIntegerKeys.constFind(key.toInt64());
            return it == mIntegerKeys.cend() ? -1 : static_cast<std::ptrdiff_t>(*it);
        }
    }
    // Keys of other kinds, and every key once one of those is present, are found by comparing each
    // entry in order.
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].key == key)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void Dictionary::addToIndex(std::size_t position) {
    const Variant& key = mEntries[position].key;
    if (key.kind() == VariantKind::String)
        mTextKeys.insert(key.toString(), position);
    else if (isInteger(key))
        mIntegerKeys.insert(key.toInt64(), position);
    else
        ++mOtherKeys;
}

void Dictionary::rebuildIndex() {
    mTextKeys.clear();
    mIntegerKeys.clear();
    mOtherKeys = 0;
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        addToIndex(i);
}

bool Dictionary::hasKey(const Variant& key) const {
    return indexOf(key) >= 0;
}

Variant Dictionary::value(const Variant& key) const {
    const std::ptrdiff_t index = indexOf(key);
    if (index >= 0)
        return mEntries[static_cast<std::size_t>(index)].value;
    throw KeyNotFoundException(QStringLiteral("Key not found: %1").arg(key.toString()));
}

Variant Dictionary::lookup(const Variant& key, const Variant& fallback) const {
    const std::ptrdiff_t index = indexOf(key);
    return index >= 0 ? mEntries[static_cast<std::size_t>(index)].value : fallback;
}

void Dictionary::setValue(const Variant& key, const Variant& value) {
    const std::ptrdiff_t index = indexOf(key);
    if (index >= 0) {
        mEntries[static_cast<std::size_t>(index)].value = value;
        return;
    }
    mEntries.push_back({key, value});
    addToIndex(mEntries.size() - 1);
}

void Dictionary::remove(const Variant& key) {
    const std::ptrdiff_t index = indexOf(key);
    if (index < 0)
        throw KeyNotFoundException(QStringLiteral("Key not found: %1").arg(key.toString()));
    // Erasing shifts every later entry down one place, so the stored positions are stale until
    // rebuilt; a removal costs a pass over all entries.
    mEntries.erase(mEntries.begin() + index);
    rebuildIndex();
}

std::vector<Variant> Dictionary::keys() const {
    std::vector<Variant> result;
    result.reserve(mEntries.size());
    for (const Entry& entry : mEntries)
        result.push_back(entry.key);
    return result;
}

std::vector<Variant> Dictionary::values() const {
    std::vector<Variant> result;
    result.reserve(mEntries.size());
    for (const Entry& entry : mEntries)
        result.push_back(entry.value);
    return result;
}

// The index is unsigned, so only a too-large index is out of bounds.
const Variant& Dictionary::keyAt(std::size_t index) const {
    if (index >= mEntries.size())
        throw OutOfBoundsException();
    return mEntries[index].key;
}

const Variant& Dictionary::valueAt(std::size_t index) const {
    if (index >= mEntries.size())
        throw OutOfBoundsException();
    return mEntries[index].value;
}

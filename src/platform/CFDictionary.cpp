/*
 * Keeps the pairs in a vector in insertion order, plus a hash multimap from a key's hash to its
 * position, which indexOf walks to find a key among colliding hashes. Every stored key and value
 * carries one retain, taken by create or set and given back by store on a replacement, by remove,
 * by removeAll or by the destructor. remove rebuilds the index because erasing shifts later
 * positions.
 */
#include "platform/CFDictionary.h"

#include "platform/CFRegistry.h"

#include <memory>

CFTypeRef CFDictionary::create(const std::vector<CFTypeRef>& keys, const std::vector<CFTypeRef>& values,
                               bool isMutable) {
    if (keys.size() != values.size())
        throw OutOfBoundsException(
            QStringLiteral("%1 keys but %2 values").arg(keys.size()).arg(values.size()));
    // Every reference is checked before any is retained, so a bad entry raises without leaving
    // retains behind.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        CFRegistry::get(keys[i]);
        CFRegistry::get(values[i]);
    }
    // The constructor is private, so make_shared cannot reach it and new is used.
    std::shared_ptr<CFDictionary> dictionary(new CFDictionary(isMutable));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        CFRegistry::retain(keys[i]);
        CFRegistry::retain(values[i]);
        // Example: equal keys a and a2 with values x and y; the second store finds a's slot, puts
        // y there and releases a2 and x, leaving a → y.
        dictionary->store(keys[i], values[i]);
    }
    return CFRegistry::add(std::move(dictionary));
}

CFDictionary::~CFDictionary() {
    for (const auto& [key, value] : mEntries) {
        CFRegistry::releaseIfAlive(key);
        CFRegistry::releaseIfAlive(value);
    }
}

std::optional<std::size_t> CFDictionary::indexOf(CFTypeRef key) const {
    const auto [first, last] = mIndex.equal_range(hashReference(key));
    for (auto it = first; it != last; ++it) {
        // Different keys may share a hash, so each candidate is checked with the layer's equality.
        if (equalReferences(mEntries[it->second].first, key))
            return it->second;
    }
    return std::nullopt;
}

std::optional<CFTypeRef> CFDictionary::value(CFTypeRef key) const {
    if (const std::optional<std::size_t> index = indexOf(key))
        return mEntries[*index].second;
    return std::nullopt;
}

std::vector<CFTypeRef> CFDictionary::keys() const {
    std::vector<CFTypeRef> result;
    result.reserve(mEntries.size());
    for (const auto& entry : mEntries)
        result.push_back(entry.first);
    return result;
}

std::vector<CFTypeRef> CFDictionary::values() const {
    std::vector<CFTypeRef> result;
    result.reserve(mEntries.size());
    for (const auto& entry : mEntries)
        result.push_back(entry.second);
    return result;
}

void CFDictionary::store(CFTypeRef key, CFTypeRef value) {
    if (const std::optional<std::size_t> index = indexOf(key)) {
        const CFTypeRef previous = mEntries[*index].second;
        mEntries[*index].second = value;
        // The caller's retain on the duplicate key is dropped because the first key stays; the old
        // value loses the dictionary's retain.
        CFRegistry::releaseIfAlive(key);
        CFRegistry::releaseIfAlive(previous);
        return;
    }
    mIndex.emplace(hashReference(key), mEntries.size());
    mEntries.emplace_back(key, value);
}

void CFDictionary::set(CFTypeRef key, CFTypeRef value) {
    requireMutable();
    CFRegistry::get(key);
    CFRegistry::get(value);
    CFRegistry::retain(key);
    CFRegistry::retain(value);
    store(key, value);
}

void CFDictionary::remove(CFTypeRef key) {
    requireMutable();
    CFRegistry::get(key);
    const std::optional<std::size_t> index = indexOf(key);
    if (!index)
        return;
    const auto [oldKey, oldValue] = mEntries[*index];
    // Erasing shifts every later entry down by one, making the stored positions stale, so the
    // whole index is rebuilt.
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(*index));
    rebuildIndex();
    // The releases come last, so the dictionary is already consistent if one of them destroys an
    // object.
    CFRegistry::releaseIfAlive(oldKey);
    CFRegistry::releaseIfAlive(oldValue);
}

void CFDictionary::removeAll() {
    requireMutable();
    // The entries are moved out and both containers cleared first (a moved-from vector is not
    // guaranteed empty), so the dictionary is empty before any release runs.
    const auto previous = std::move(mEntries);
    mEntries.clear();
    mIndex.clear();
    for (const auto& [key, value] : previous) {
        CFRegistry::releaseIfAlive(key);
        CFRegistry::releaseIfAlive(value);
    }
}

void CFDictionary::rebuildIndex() {
    mIndex.clear();
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        mIndex.emplace(hashReference(mEntries[i].first), i);
}

bool CFDictionary::equals(const CFObject& other) const {
    const auto& dictionary = static_cast<const CFDictionary&>(other);
    // Equal sizes plus every key found with an equal value are enough; order is not compared.
    if (mEntries.size() != dictionary.mEntries.size())
        return false;
    for (const auto& [key, value] : mEntries) {
        const std::optional<CFTypeRef> found = dictionary.value(key);
        if (!found || !equalReferences(value, *found))
            return false;
    }
    return true;
}

void CFDictionary::requireMutable() const {
    if (!mMutable)
        throw CFInvalidReferenceException(
            reference(), QStringLiteral("Object reference %1 is an immutable CFDictionary").arg(reference()));
}

#include "platform/Dictionary.h"

#include "platform/RuntimeException.h"

const Dictionary::Entry* Dictionary::find(const Variant& key) const {
    for (const Entry& entry : mEntries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

bool Dictionary::hasKey(const Variant& key) const {
    return find(key) != nullptr;
}

Variant Dictionary::value(const Variant& key) const {
    if (const Entry* entry = find(key))
        return entry->value;
    throw KeyNotFoundException(QStringLiteral("Key not found: %1").arg(key.toString()));
}

Variant Dictionary::lookup(const Variant& key, const Variant& fallback) const {
    const Entry* entry = find(key);
    return entry ? entry->value : fallback;
}

void Dictionary::setValue(const Variant& key, const Variant& value) {
    for (Entry& entry : mEntries) {
        if (entry.key == key) {
            entry.value = value;
            return;
        }
    }
    mEntries.push_back({key, value});
}

void Dictionary::remove(const Variant& key) {
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
        if (it->key == key) {
            mEntries.erase(it);
            return;
        }
    }
    throw KeyNotFoundException(QStringLiteral("Key not found: %1").arg(key.toString()));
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

/*
 * Keeps its elements as references in a vector. Each entry is balanced with a CFRegistry retain on
 * the way in and a releaseIfAlive on the way out, through set, remove, removeAll or destruction.
 * The editing methods check mutability first, then the index against an inclusive limit through
 * checkIndex.
 */
#include "platform/CFArray.h"

#include "platform/CFRegistry.h"

#include <memory>

CFTypeRef CFArray::create(const std::vector<CFTypeRef>& values, bool isMutable) {
    // Looks every value up first, so a value that is not alive throws before any retain is taken
    // and nothing needs undoing.
    for (const CFTypeRef value : values)
        CFRegistry::get(value);
    std::shared_ptr<CFArray> array(new CFArray(isMutable));
    array->mValues.reserve(values.size());
    for (const CFTypeRef value : values) {
        CFRegistry::retain(value);
        array->mValues.push_back(value);
    }
    return CFRegistry::add(std::move(array));
}

CFArray::~CFArray() {
    for (const CFTypeRef value : mValues)
        CFRegistry::releaseIfAlive(value);
}

CFTypeRef CFArray::at(CFIndex index) const {
    // On an empty array the limit is -1, so every index is refused.
    checkIndex(index, count() - 1);
    return mValues[static_cast<std::size_t>(index)];
}

void CFArray::append(CFTypeRef value) {
    insert(count(), value);
}

void CFArray::insert(CFIndex index, CFTypeRef value) {
    requireMutable();
    checkIndex(index, count());
    // Retained before inserting, so a value that is not alive throws with the array unchanged.
    CFRegistry::retain(value);
    mValues.insert(mValues.begin() + index, value);
}

void CFArray::set(CFIndex index, CFTypeRef value) {
    requireMutable();
    checkIndex(index, count());
    if (index == count()) {
        append(value);
        return;
    }
    // Retained before the old element goes, in case both are the same object.
    CFRegistry::retain(value);
    const CFTypeRef previous = mValues[static_cast<std::size_t>(index)];
    mValues[static_cast<std::size_t>(index)] = value;
    CFRegistry::releaseIfAlive(previous);
}

void CFArray::remove(CFIndex index) {
    requireMutable();
    checkIndex(index, count() - 1);
    const CFTypeRef previous = mValues[static_cast<std::size_t>(index)];
    mValues.erase(mValues.begin() + index);
    CFRegistry::releaseIfAlive(previous);
}

void CFArray::removeAll() {
    requireMutable();
    // The vector is emptied before any release runs, so the array never holds a reference that has
    // just been given up.
    const std::vector<CFTypeRef> previous = std::move(mValues);
    mValues.clear();
    for (const CFTypeRef value : previous)
        CFRegistry::releaseIfAlive(value);
}

bool CFArray::equals(const CFObject& other) const {
    const auto& array = static_cast<const CFArray&>(other);
    // Comparing sizes first matches hash(), which is the size: equal arrays always have equal
    // hashes.
    if (mValues.size() != array.mValues.size())
        return false;
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        if (!equalReferences(mValues[i], array.mValues[i]))
            return false;
    }
    return true;
}

void CFArray::requireMutable() const {
    if (!mMutable)
        throw CFInvalidReferenceException(
            reference(), QStringLiteral("Object reference %1 is an immutable CFArray").arg(reference()));
}

void CFArray::checkIndex(CFIndex index, CFIndex limit) {
    if (index < 0 || index > limit)
        throw OutOfBoundsException(QStringLiteral("Index %1 is outside 0 ... %2").arg(index).arg(limit));
}

/*
 * Keeps the process-wide map from handles to shared object pointers and retain counts, behind one
 * mutex. insert picks the next free handle and stamps it into the object. find, get, retain,
 * release and retainCount each look the handle up under the lock. release drops the entry when a
 * count of 1 would fall, unless the entry is permanent. Objects leave as shared pointers, so a
 * caller's copy keeps an object usable after its entry is gone.
 */
#include "platform/CFRegistry.h"

#include <limits>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// retainCount starts at 1 for the creator's reference; permanent entries are never erased.
struct Entry {
    std::shared_ptr<CFObject> object;
    CFIndex retainCount = 1;
    bool permanent = false;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<CFTypeRef, Entry> entries;
    // next is where the search for a free handle starts. It wraps from the largest value back to
    // 1, skipping 0 and the negatives.
    CFTypeRef next = 1;
};

// Never destroyed: objects released while the process ends (by other static objects) still find
// their table.
Table& table() {
    static Table* const instance = new Table;
    return *instance;
}

} // namespace

CFTypeRef CFRegistry::add(std::shared_ptr<CFObject> object) {
    return insert(std::move(object), false);
}

CFTypeRef CFRegistry::addPermanent(std::shared_ptr<CFObject> object) {
    return insert(std::move(object), true);
}

CFTypeRef CFRegistry::insert(std::shared_ptr<CFObject> object, bool permanent) {
    if (!object)
        throw CFInvalidReferenceException(0, QStringLiteral("No object to register"));
    Table& state = table();
    const std::lock_guard lock(state.mutex);
    // If every positive handle were in use, the search below could never end, so exhaustion is
    // reported instead.
    if (state.entries.size() >= static_cast<std::size_t>(std::numeric_limits<CFTypeRef>::max()))
        throw std::bad_alloc();
    CFTypeRef reference = 0;
    // Handles still in use after a wrap are skipped; next at the maximum yields that handle and
    // moves to 1.
    do {
        reference = state.next;
        state.next = state.next == std::numeric_limits<CFTypeRef>::max() ? 1 : state.next + 1;
    } while (state.entries.contains(reference));
    // The object learns its handle under the same lock that makes the entry.
    object->mReference = reference;
    state.entries.emplace(reference, Entry{std::move(object), 1, permanent});
    return reference;
}

bool CFRegistry::isAlive(CFTypeRef reference) noexcept {
    return find(reference) != nullptr;
}

std::shared_ptr<CFObject> CFRegistry::find(CFTypeRef reference) noexcept {
    // 0 and negative values are never handed out, so they answer null without taking the lock.
    if (reference <= 0)
        return nullptr;
    Table& state = table();
    const std::lock_guard lock(state.mutex);
    const auto found = state.entries.find(reference);
    return found == state.entries.end() ? nullptr : found->second.object;
}

std::shared_ptr<CFObject> CFRegistry::get(CFTypeRef reference) {
    std::shared_ptr<CFObject> object = find(reference);
    if (!object)
        raiseNotAlive(reference);
    return object;
}

void CFRegistry::retain(CFTypeRef reference) {
    Table& state = table();
    const std::lock_guard lock(state.mutex);
    const auto found = reference > 0 ? state.entries.find(reference) : state.entries.end();
    if (found == state.entries.end())
        raiseNotAlive(reference);
    ++found->second.retainCount;
}

void CFRegistry::release(CFTypeRef reference) {
    // The object is destroyed after the table is unlocked: its destructor releases what it holds.
    std::shared_ptr<CFObject> destroyed;
    Table& state = table();
    {
        const std::lock_guard lock(state.mutex);
        const auto found = reference > 0 ? state.entries.find(reference) : state.entries.end();
        if (found == state.entries.end())
            raiseNotAlive(reference);
        Entry& entry = found->second;
        // For example, a count of 2 becomes 1 and the entry stays. A count of 1 removes the entry,
        // except for a permanent one, which stays at 1.
        if (entry.retainCount > 1) {
            --entry.retainCount;
        } else if (!entry.permanent) {
            // std::mutex is not recursive, so a destructor that calls release under this lock, as
            // CFURL's does, would deadlock. A caller still holding a shared pointer keeps the
            // object past this point.
            destroyed = std::move(entry.object);
            state.entries.erase(found);
        }
    }
}

void CFRegistry::releaseIfAlive(CFTypeRef reference) noexcept {
    if (!isAlive(reference))
        return;
    try {
        release(reference);
    } catch (const CFInvalidReferenceException&) {
        // Released meanwhile by another thread: nothing left to do.
    }
}

CFIndex CFRegistry::retainCount(CFTypeRef reference) {
    Table& state = table();
    const std::lock_guard lock(state.mutex);
    const auto found = reference > 0 ? state.entries.find(reference) : state.entries.end();
    if (found == state.entries.end())
        raiseNotAlive(reference);
    return found->second.retainCount;
}

void CFRegistry::raiseNotAlive(CFTypeRef reference) {
    throw CFInvalidReferenceException(
        reference, reference == 0 ? QStringLiteral("Null object reference")
                                  : QStringLiteral("Object reference %1 is not alive").arg(reference));
}

void CFRegistry::raiseWrongKind(CFTypeRef reference, const CFObject& object, const QString& expected) {
    throw CFInvalidReferenceException(reference, QStringLiteral("Object reference %1 is a %2, not a %3")
                                                     .arg(reference)
                                                     .arg(object.typeName(), expected));
}

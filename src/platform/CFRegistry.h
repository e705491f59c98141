#pragma once

#include "platform/CFBase.h"
#include "platform/CFInvalidReferenceException.h"
#include "platform/CFObject.h"

#include <memory>
#include <type_traits>

// The process-wide table of the layer's live objects. It hands out the references: positive
// 32-bit handles, never 0 or negative, counted up from 1, so that the handle of a destroyed object
// stays dead (a handle comes round again only after 2^31 - 1 further objects, and never while
// its object lives). It keeps each object's retain count; the last release removes the object.
//
// The table itself may be used from any thread; the objects are not synchronised and belong to
// the thread that uses them (the event loop).
class CFRegistry {
public:
    // Takes a new object with retain count 1 and gives its reference.
    static CFTypeRef add(std::shared_ptr<CFObject> object);
    // Takes an object that is never destroyed (the shared constants): its count follows retains
    // and releases but never falls below 1.
    static CFTypeRef addPermanent(std::shared_ptr<CFObject> object);

    static bool isAlive(CFTypeRef reference) noexcept;
    // The object, or nullptr when the reference is not alive.
    static std::shared_ptr<CFObject> find(CFTypeRef reference) noexcept;
    // The object; CFInvalidReferenceException when the reference is not alive.
    static std::shared_ptr<CFObject> get(CFTypeRef reference);
    // The object as the kind T; CFInvalidReferenceException when the reference is not alive or
    // names an object of another kind.
    template <class T> static std::shared_ptr<T> get(CFTypeRef reference);

    // Both raise CFInvalidReferenceException for a reference that is not alive.
    static void retain(CFTypeRef reference);
    static void release(CFTypeRef reference);
    // A release that does nothing for a reference that is not alive, for destructors.
    static void releaseIfAlive(CFTypeRef reference) noexcept;
    static CFIndex retainCount(CFTypeRef reference);

    [[noreturn]] static void raiseNotAlive(CFTypeRef reference);
    [[noreturn]] static void raiseWrongKind(CFTypeRef reference, const CFObject& object,
                                            const QString& expected);

private:
    static CFTypeRef insert(std::shared_ptr<CFObject> object, bool permanent);
};

template <class T> std::shared_ptr<T> CFRegistry::get(CFTypeRef reference) {
    static_assert(std::is_base_of_v<CFObject, T>);
    std::shared_ptr<CFObject> object = get(reference);
    if (object->typeID() != T::kTypeID)
        raiseWrongKind(reference, *object, T::kTypeName);
    return std::static_pointer_cast<T>(std::move(object));
}

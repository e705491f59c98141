#pragma once

#include "platform/Object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

// Root of the library's model objects. A model object does not throw on its own failures: it keeps
// the code of its last failure (0 = none) and can show it in the localised error dialog.
class BaseObject : public Object {
public:
    BaseObject() = default;

    virtual bool isValid() const { return true; }
    virtual std::int32_t error() const { return libraryError; }
    // Clears the error; subclasses replace it with a reset of their whole state.
    virtual void defaultStatus() { libraryError = 0; }
    virtual QString description() const { return {}; }
    virtual QString descriptionLocalized() const { return {}; }
    virtual QString name() const { return {}; }

    // Second construction phase, run by NewObject right after the C++ constructor, when calls to
    // overridden operations reach the most derived class. Subclasses add overloads with arguments.
    virtual void Constructor() {}

protected:
    // Shows libraryError to the user (nothing when it is 0): with a detail, the localised
    // "An error of type ^0 has occurred" and the detail as explanation; without, the dialog for
    // the code alone.
    virtual void errorLocalizedDisplay(const QString& detail);

    std::int32_t libraryError = 0;
};

// Creates a model object in its two phases: the C++ constructor, then its Constructor(args...).
template <typename T, typename... Args> std::shared_ptr<T> NewObject(Args&&... args) {
    auto object = std::make_shared<T>();
    object->Constructor(std::forward<Args>(args)...);
    return object;
}

#pragma once

#include <memory>

// Root of every reference-counted object that the system shares (documents, actions, dictionaries,
// files, pictures ...). A null std::shared_ptr<Object> is the "nil" object that code checks for.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

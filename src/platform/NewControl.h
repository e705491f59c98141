#pragma once

#include <memory>
#include <utility>

class QWidget;

// Creates a control in the framework's two phases: the C++ constructor, then its Constructor(args...),
// where calls to overridden operations reach the most derived class. With a parent the parent owns
// the control, as Qt has it; without one the caller does.
template <typename T, typename... Args> T* NewControl(QWidget* parent, Args&&... args) {
    std::unique_ptr<T> control(new T(parent));
    control->Constructor(std::forward<Args>(args)...);
    return control.release();
}

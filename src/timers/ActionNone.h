#pragma once

#include "timers/Action.h"

// The action that does nothing: exactly the common parameters, always valid. The stopwatch's default
// action and the action stored when no valid action is given.
class ActionNone : public Action {
public:
    ActionNone() = default;

    using Action::Constructor;
    void Constructor() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionNone"); }
};

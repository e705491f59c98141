#pragma once

#include "actions/ActionSystem.h"

// Logs the user out without asking. Power code 4.
class ActionSystemLogOut : public ActionSystem {
public:
    ActionSystemLogOut() = default;

    using ActionSystem::Constructor;
    void Constructor() override;

    // The localised kind text with the login name ($USER, "" when unset) in place of its first "^0".
    QString ActionDescription() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionLogOut"); }
    std::int32_t systemActionType() const override { return 4; }
};

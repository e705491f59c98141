/*
 * Names the restart kind for localisation and supplies code 2, which ActionSystem::Execute sends
 * as the "rest" event.
 */
#pragma once

#include "actions/ActionSystem.h"

// Restarts the computer. Power code 2.
class ActionSystemRestart : public ActionSystem {
public:
    ActionSystemRestart() = default;

    using ActionSystem::Constructor;
    void Constructor() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionRestart"); }
    std::int32_t systemActionType() const override { return 2; }
};

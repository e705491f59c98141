/*
 * Names the sleep kind for localisation and supplies code 3, which ActionSystem::Execute sends as
 * the "slep" event.
 */
#pragma once

#include "actions/ActionSystem.h"

// Puts the computer to sleep. Power code 3.
class ActionSystemSleep : public ActionSystem {
public:
    ActionSystemSleep() = default;

    using ActionSystem::Constructor;
    void Constructor() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionSleep"); }
    std::int32_t systemActionType() const override { return 3; }
};

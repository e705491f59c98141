/*
 * Names the shut-down kind for localisation and supplies code 1, which ActionSystem::Execute sends
 * as the "shut" event.
 */
#pragma once

#include "actions/ActionSystem.h"

// Shuts the computer down. Power code 1.
class ActionSystemShutDown : public ActionSystem {
public:
    ActionSystemShutDown() = default;

    using ActionSystem::Constructor;
    void Constructor() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionShutDown"); }
    std::int32_t systemActionType() const override { return 1; }
};

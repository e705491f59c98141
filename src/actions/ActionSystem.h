#pragma once

#include "actions/ActionKind.h"

#include <cstdint>

// The common base of the power kinds: "SYST" (Int32) holds the power code, 1 shut down, 2 restart,
// 3 sleep, 4 log out, and Execute asks the system for that event. The code, not the class, decides
// what happens: a log-out action whose stored code is 1 shuts the computer down.
//
// The base itself is no kind of the factory; its code 0 makes it invalid.
class ActionSystem : public ActionKind {
public:
    ActionSystem() = default;

    using ActionKind::Constructor;
    // The common keys, then "SYST" = systemActionType().
    void Constructor() override;

    // Sends the power event of "SYST" to the system without waiting for it to be carried out. An
    // invalid code is reported (-50) and nothing is sent; a refused request goes unnoticed, and an
    // exception while reading or sending reaches the caller.
    void Execute() override;
    // "SYST", read as Int32, lies from 1 to 4; false when the key is missing.
    bool IsValid() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionSystem"); }
    // The kind's power code; 0 (none) for the base.
    virtual std::int32_t systemActionType() const { return 0; }
};

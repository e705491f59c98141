#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The script pages: script (6), shell script (14) and workflow (16).
class ScriptPages : public ActionSetupPage {
    Q_OBJECT
public:
    explicit ScriptPages(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};

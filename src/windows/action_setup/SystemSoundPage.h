#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The system-sound page (7): an alert sound of the desktop's sound theme, played a number of times.
class SystemSoundPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit SystemSoundPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};

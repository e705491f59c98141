#pragma once

#include "windows/action_setup/ActionSetupPage.h"

class CheckBox;

// The full-screen clock page (15): announce the time first ("SPTM") and beep first (the action's
// beep option, through the page's own check box). Loading hands the simple clock of the sheet's
// timer window to the action, which shows it.
class FullScreenClockPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit FullScreenClockPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    CheckBox* mAnnounce;
    CheckBox* mBeep;
};

#include "windows/action_setup/SystemSoundPage.h"

#include "controls/ActionOptionsPane.h"
#include "timers/ActionPlaySystemSnd.h"

SystemSoundPage::SystemSoundPage(ActionSetupWindow& sheet) : ActionSetupPage(sheet) {}

bool SystemSoundPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionPlaySystemSnd>(action))
        return false;
    sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsPlayAlarm"));
    sheet().showPage(7);
    return true;
}

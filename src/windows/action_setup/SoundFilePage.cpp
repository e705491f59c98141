#include "windows/action_setup/SoundFilePage.h"

#include "actions/ActionPlaySnd.h"
#include "controls/ActionOptionsPane.h"

SoundFilePage::SoundFilePage(ActionSetupWindow& sheet) : ActionSetupPage(sheet) {}

bool SoundFilePage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionPlaySnd>(action))
        return false;
    sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsPlaySong"));
    sheet().showPage(0);
    return true;
}

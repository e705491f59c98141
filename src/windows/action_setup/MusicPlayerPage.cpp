#include "windows/action_setup/MusicPlayerPage.h"

#include "actions/ActioniTunesPlay.h"
#include "actions/ActioniTunesStop.h"
#include "actions/ActioniTunesVolume.h"
#include "controls/ActionOptionsPane.h"

MusicPlayerPage::MusicPlayerPage(ActionSetupWindow& sheet) : ActionSetupPage(sheet) {}

bool MusicPlayerPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActioniTunes>(action))
        return false;
    if (std::dynamic_pointer_cast<ActioniTunesPlay>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsPlayITunes"));
        sheet().showPage(9);
    } else if (std::dynamic_pointer_cast<ActioniTunesStop>(action)) {
        sheet().showPage(10);
    } else if (std::dynamic_pointer_cast<ActioniTunesVolume>(action)) {
        sheet().showPage(13);
    }
    return true;
}

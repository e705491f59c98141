/*
 * Claims the launch-document, launch and quit-application actions, giving each its own option pane
 * and page (11, 1 and 17). Any other kind returns false, so the sheet asks the next page group.
 */
#include "windows/action_setup/ApplicationPages.h"

#include "actions/ActionLaunchDocument.h"
#include "actions/ActionQuitApp.h"
#include "controls/ActionOptionsPane.h"

ApplicationPages::ApplicationPages(ActionSetupWindow& sheet) : ActionSetupPage(sheet) {}

bool ApplicationPages::SetAction(const ActionPtr& action) {
    // Tried before ActionLaunch, so a document action that is also an ActionLaunch gets page 11.
    if (std::dynamic_pointer_cast<ActionLaunchDocument>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsLaunchDoc"));
        sheet().showPage(11);
    } else if (std::dynamic_pointer_cast<ActionLaunch>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsLaunchApp"));
        sheet().showPage(1);
    } else if (std::dynamic_pointer_cast<ActionQuitApp>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsQuitApp"));
        sheet().showPage(17);
    } else {
        return false;
    }
    return true;
}

/*
 * Shows the page of a script action without loading any of its parameters. Each of the three kinds
 * installs its own options pane, then shows its page (script 6, workflow 16, shell script 14). Any
 * other kind is refused.
 */
#include "windows/action_setup/ScriptPages.h"

#include "actions/ActionExecAutomator.h"
#include "actions/ActionExecScript.h"
#include "actions/ActionSHExec.h"
#include "controls/ActionOptionsPane.h"

ScriptPages::ScriptPages(ActionSetupWindow& sheet) : ActionSetupPage(sheet) {}

bool ScriptPages::SetAction(const ActionPtr& action) {
    if (std::dynamic_pointer_cast<ActionExecScript>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsAS"));
        sheet().showPage(6);
    } else if (std::dynamic_pointer_cast<ActionExecAutomator>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsAutomator"));
        sheet().showPage(16);
    } else if (std::dynamic_pointer_cast<ActionSHExec>(action)) {
        sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsShellScript"));
        sheet().showPage(14);
    } else {
        return false;
    }
    return true;
}

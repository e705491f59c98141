#include "windows/action_setup/UrlPages.h"

#include "actions/ActionURLFTP.h"

UrlPages::UrlPages(ActionSetupWindow& sheet) : ActionSetupPage(sheet) {}

bool UrlPages::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionShowURL>(action))
        return false;
    sheet().showPage(std::dynamic_pointer_cast<ActionURLFTP>(action) ? 3 : 2);
    return true;
}

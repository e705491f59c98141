#include "windows/action_setup/MailPage.h"

#include "actions/ActionURLMail.h"

MailPage::MailPage(ActionSetupWindow& sheet) : ActionSetupPage(sheet) {}

bool MailPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionURLMail>(action))
        return false;
    sheet().showPage(4);
    return true;
}

#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The mail page (4): recipient, subject, body and whether the message is sent at once, each written
// into the action at every change. The recipient is stored without a "mailto:" it was typed with.
class MailPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit MailPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};

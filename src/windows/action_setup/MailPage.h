/*
 * Declares the page that loads and edits mail actions on page 4.
 */
#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The mail page (4).
class MailPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit MailPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};

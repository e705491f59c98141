#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The application (1), document (11) and quit-application (17) pages.
class ApplicationPages : public ActionSetupPage {
    Q_OBJECT
public:
    explicit ApplicationPages(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};

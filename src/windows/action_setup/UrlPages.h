#pragma once

#include "windows/action_setup/ActionSetupPage.h"

// The web (2) and FTP (3) address pages.
class UrlPages : public ActionSetupPage {
    Q_OBJECT
public:
    explicit UrlPages(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;
};

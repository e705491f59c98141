#pragma once

#include "windows/action_setup/ActionSetupPage.h"
#include "windows/action_setup/FileTargetView.h"

class CheckBox;

// The application (1), document (11) and quit-application (17) pages: the target chosen through the
// action kind's own chooser and shown by name and icon, the option pane, and on the launch pages
// whether the launched item stays in front ("FORE", written at every change).
class ApplicationPages : public ActionSetupPage {
    Q_OBJECT
public:
    explicit ApplicationPages(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    // Loads the action onto one page: its pane, its target, its bring-to-front box (when the page has
    // one), then shows the page.
    void load(const char* pane, FileTargetView& target, CheckBox* front, int page);

    FileTargetView mApplication;
    FileTargetView mDocument;
    FileTargetView mQuitApplication;
};

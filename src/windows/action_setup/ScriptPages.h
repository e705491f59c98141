#pragma once

#include "windows/action_setup/ActionSetupPage.h"
#include "windows/action_setup/FileTargetView.h"

// The script pages: script (6), shell script (14) and workflow (16): the file chosen through the
// action kind's own chooser and shown by name and icon, the option pane, and on the shell-script page
// the script's parameters ("SHPM", one line: each line end stored as a blank), which can be typed
// only while a script is shown.
class ScriptPages : public ActionSetupPage {
    Q_OBJECT
public:
    explicit ScriptPages(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

    // What "SHPM" stores of the parameter field's text: every line end becomes one blank.
    static QString parametersLine(const QString& text);

private:
    // Loads the action onto one page: its pane and its target, then shows the page.
    void load(const char* pane, FileTargetView& target, int page);
    // The parameter field can be typed into exactly while a script is shown.
    void enableParameters();

    FileTargetView mScript;
    FileTargetView mShellScript;
    FileTargetView mWorkflow;
};

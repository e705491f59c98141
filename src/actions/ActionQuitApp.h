#pragma once

#include "actions/FileTargetAction.h"

// Quits another application, named by "APPL" (the chosen application's name): every process of
// this user that the name stands for (see ProcessService) is asked to end with SIGTERM. The name
// never passes through a shell. "SIGN" (the chosen application's creator) only decides validity;
// "URL" is the chosen application's path (the file-target rule, not looked at for validity: a
// deleted application file still quits by name).
class ActionQuitApp : public FileTargetAction {
public:
    ActionQuitApp() = default;

    using FileTargetAction::Constructor;
    // The common keys, then "APPL" and "SIGN" empty.
    void Constructor() override;

    // Does not ask IsValid. Processes that are gone or refuse the signal go unnoticed; a run-time
    // failure on the way is reported (-50, "Invalid Action Parameter(s)").
    void Execute() override;
    // "Quit the selected application" without "APPL", else the kind text with "APPL" (unquoted) for
    // its first "^0".
    QString ActionDescription() override;
    // "SIGN" is not empty.
    bool IsValid() override;
    bool HasGUI() override { return true; }
    // Lets the user pick an application, then derives "SIGN" and "APPL" from "URL". A "URL" that no
    // longer names an item is emptied, keeping "APPL" and "SIGN".
    void ActionDialog_SelectTarget() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionQuitApp"); }
    // The application acceptance rule (ApplicationFiles::isApplication).
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
};

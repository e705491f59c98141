#pragma once

#include "actions/FileTargetAction.h"

// Runs a compiled AppleScript ("URL") with osascript ("osascript -so PATH") when osascript is
// installed, waiting for its end; its output and status are not read. Without osascript the action
// fails with ActionError (-50, "osascript is not installed on this computer.").
class ActionExecScript : public FileTargetAction {
public:
    ActionExecScript() = default;

    using FileTargetAction::Constructor;

    void Execute() override;
    // "osascript -so " and the script's shell path; "" without a script.
    QString ShellEquivalent() override;
    bool HasGUI() override { return true; }
    void ActionDialog_SelectTarget() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionASExec"); }
    // The name contains ".scpt" (letter case ignored).
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
};

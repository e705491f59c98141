#pragma once

#include "actions/FileTargetAction.h"

// Runs an Automator workflow (the package folder in "URL") with automator ("automator PATH") when
// automator is installed, waiting for its end; its output and status are not read. Without it the
// action fails with ActionError (-50, "automator is not installed on this computer.").
class ActionExecAutomator : public FileTargetAction {
public:
    ActionExecAutomator() = default;

    using FileTargetAction::Constructor;

    void Execute() override;
    // "automator " and the workflow's shell path; "" without a workflow.
    QString ShellEquivalent() override;
    bool HasGUI() override { return true; }
    void ActionDialog_SelectTarget() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionAutomatorExec"); }
    // A folder whose name contains ".workflow" (letter case ignored) and that holds "Contents".
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
};

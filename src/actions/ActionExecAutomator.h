#pragma once

#include "actions/ScriptProgramAction.h"

// Runs an Automator workflow (the package folder in "URL") with automator ("automator PATH") when
// automator is installed, waiting for its end; its output and status are not read. Without it the
// action fails with ActionError (-50, "automator is not installed on this computer.").
class ActionExecAutomator : public ScriptProgramAction {
public:
    ActionExecAutomator() = default;

    using ScriptProgramAction::Constructor;

protected:
    QString actionName() const override { return QStringLiteral("ActionAutomatorExec"); }
    // A folder whose name contains ".workflow" (letter case ignored) and that holds "Contents".
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
    QString programName() const override { return QStringLiteral("automator"); }
    QString selectPrompt() const override {
        return QStringLiteral("Please select the automator file to execute");
    }
    // Workflows are folders; a MIME type the desktop does not know offers every item.
    QString selectFilter() const override { return QStringLiteral("application/x-automator-workflow"); }
};

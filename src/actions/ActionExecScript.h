#pragma once

#include "actions/ScriptProgramAction.h"

// Runs a compiled AppleScript ("URL") with osascript ("osascript -so PATH") when osascript is
// installed, waiting for its end; its output and status are not read. Without osascript the action
// fails with ActionError (-50, "osascript is not installed on this computer.").
class ActionExecScript : public ScriptProgramAction {
public:
    ActionExecScript() = default;

    using ScriptProgramAction::Constructor;

protected:
    QString actionName() const override { return QStringLiteral("ActionASExec"); }
    // The name contains ".scpt" (letter case ignored).
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
    QString programName() const override { return QStringLiteral("osascript"); }
    QStringList programOptions() const override { return {QStringLiteral("-so")}; }
    QString selectPrompt() const override {
        return QStringLiteral("Please select the applescript file to execute");
    }
    // The chooser offers compiled scripts; a MIME type the desktop does not know offers every file.
    QString selectFilter() const override { return QStringLiteral("application/x-applescript"); }
};

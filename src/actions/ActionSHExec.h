#pragma once

#include "actions/FileTargetAction.h"

// Runs the user's executable script ("URL") through sh with the arguments the user typed ("SHPM",
// String, default ""): the command line is the script's shell path, then a blank and "SHPM" as
// typed, so sh splits and interprets the arguments. Execute waits for the script's end (no time
// limit) with the event loop running; output and status are not read.
class ActionSHExec : public FileTargetAction {
public:
    ActionSHExec() = default;

    using FileTargetAction::Constructor;
    void Constructor() override;

    void Execute() override;
    // The script's shell path, then " " and "SHPM" when "SHPM" is not empty; "" without a script.
    QString ShellEquivalent() override;
    bool HasGUI() override { return true; }
    void ActionDialog_SelectTarget() override;

protected:
    QString actionName() const override { return QStringLiteral("ActionShellExec"); }
    // The file's mode has an execute bit (owner, group or others).
    bool OpenDialogIsSelectionRight(const FolderItemPtr& item) override;
};

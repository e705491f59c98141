#pragma once

#include "actions/FileTargetAction.h"

#include <QStringList>

// A kind that runs its target ("URL") with one program of the system, "PROGRAM OPTIONS PATH", when
// that program is installed, waiting for its end; its output and status are not read. Without the
// program the action fails with ActionError (-50, "PROGRAM is not installed on this computer.").
// The kinds name the program, its options and their chooser.
class ScriptProgramAction : public FileTargetAction {
public:
    using FileTargetAction::Constructor;

    void Execute() override;
    // The program, its options and the target's shell path, separated by spaces; "" without a
    // target.
    QString ShellEquivalent() override;
    bool HasGUI() override { return true; }
    void ActionDialog_SelectTarget() override;

protected:
    ScriptProgramAction() = default;

    // The program's name, looked up on the search path.
    virtual QString programName() const = 0;
    // The arguments put before the target's path.
    virtual QStringList programOptions() const { return {}; }
    // The chooser's prompt, before localisation.
    virtual QString selectPrompt() const = 0;
    // The chooser's MIME type filter.
    virtual QString selectFilter() const = 0;
};

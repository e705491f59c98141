/*
 * Runs the action's target with a named system program. The shown command and the command actually
 * run come from the same programName and programOptions: the shown one ends with the target's
 * shell path, the run one with its absolute path.
 */
#include "actions/ScriptProgramAction.h"

QString ScriptProgramAction::ShellEquivalent() {
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return {};
    QStringList words{programName()};
    words.append(programOptions());
    words.append(target->shellPath());
    return words.join(QLatin1Char(' '));
}

void ScriptProgramAction::Execute() {
    const FolderItemPtr target = ActionTarget();
    if (!target) {
        reportInvalidParameters();
        return;
    }
    const QString name = programName();
    const QString program = findProgram(name);
    if (program.isEmpty()) {
        reportProgramMissing(name);
        return;
    }
    // The same command as ShellEquivalent, with the path as an argument rather than through sh.
    ProgramCommand command;
    command.program = program;
    command.arguments = programOptions();
    command.arguments.append(target->absolutePath());
    command.timeoutMs = ProgramCommand::kNoTimeLimit;
    // A program that could not start gets the same report as a missing target.
    if (!runProgram(command).started)
        reportInvalidParameters();
}

void ScriptProgramAction::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(selectPrompt()), nullptr, selectFilter());
}

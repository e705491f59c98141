#include "actions/ActionExecScript.h"

namespace {
const QString kProgram = QStringLiteral("osascript");
// The chooser offers compiled scripts; a MIME type the desktop does not know offers every file.
const QString kFilter = QStringLiteral("application/x-applescript");
} // namespace

QString ActionExecScript::ShellEquivalent() {
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return {};
    return QStringLiteral("osascript -so ") + target->shellPath();
}

void ActionExecScript::Execute() {
    const FolderItemPtr target = ActionTarget();
    if (!target) {
        reportInvalidParameters();
        return;
    }
    const QString program = findProgram(kProgram);
    if (program.isEmpty()) {
        reportProgramMissing(kProgram);
        return;
    }
    // The same command as ShellEquivalent, with the path as an argument rather than through sh.
    ProgramCommand command;
    command.program = program;
    command.arguments = {QStringLiteral("-so"), target->absolutePath()};
    command.timeoutMs = ProgramCommand::kNoTimeLimit;
    if (!runProgram(command).started)
        reportInvalidParameters();
}

void ActionExecScript::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(QStringLiteral("Please select the applescript file to execute")), nullptr,
                  kFilter);
}

bool ActionExecScript::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    return item && item->name().contains(QStringLiteral(".scpt"), Qt::CaseInsensitive);
}

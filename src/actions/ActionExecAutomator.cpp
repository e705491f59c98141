#include "actions/ActionExecAutomator.h"

namespace {
const QString kProgram = QStringLiteral("automator");
// Workflows are folders; a MIME type the desktop does not know offers every item.
const QString kFilter = QStringLiteral("application/x-automator-workflow");
} // namespace

QString ActionExecAutomator::ShellEquivalent() {
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return {};
    return QStringLiteral("automator ") + target->shellPath();
}

void ActionExecAutomator::Execute() {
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
    ProgramCommand command;
    command.program = program;
    command.arguments = {target->absolutePath()};
    command.timeoutMs = ProgramCommand::kNoTimeLimit;
    if (!runProgram(command).started)
        reportInvalidParameters();
}

void ActionExecAutomator::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(QStringLiteral("Please select the automator file to execute")), nullptr,
                  kFilter);
}

bool ActionExecAutomator::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    if (!item || !item->name().contains(QStringLiteral(".workflow"), Qt::CaseInsensitive) ||
        !item->isDirectory())
        return false;
    const FolderItemPtr contents = item->child(QStringLiteral("Contents"));
    return contents && contents->exists();
}

#include "actions/ActionSHExec.h"

#include <sys/stat.h>

namespace {
const QString kArguments = QStringLiteral("SHPM");
} // namespace

void ActionSHExec::Constructor() {
    FileTargetAction::Constructor();
    pActionParams->setValue(kArguments, QString());
}

QString ActionSHExec::ShellEquivalent() {
    const FolderItemPtr target = ActionTarget();
    if (!target)
        return {};
    QString line = target->shellPath();
    // The arguments are the user's own text for sh: kept exactly as typed, unquoted.
    const QString arguments = Parameter(kArguments).toString();
    if (!arguments.isEmpty())
        line += QLatin1Char(' ') + arguments;
    return line;
}

void ActionSHExec::Execute() {
    if (!IsValid()) {
        reportInvalidParameters();
        return;
    }
    // Running the user's script with the user's arguments is this action's job: the one command
    // line that goes to sh.
    if (!runShellCommand(ShellEquivalent()).started)
        reportInvalidParameters();
}

void ActionSHExec::ActionDialog_SelectTarget() {
    OpenDialogRun(localizedString(QStringLiteral("Please select the shell script file to execute")), nullptr,
                  QString());
}

bool ActionSHExec::OpenDialogIsSelectionRight(const FolderItemPtr& item) {
    if (!item)
        return false;
    struct stat status {};
    if (::stat(item->path().c_str(), &status) != 0)
        return false;
    return (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

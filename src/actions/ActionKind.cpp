/*
 * Implements the shared helpers of the action kinds. Every failure report goes through
 * NotifyActionErrorEvent with code -50. The program helpers hand their work to the current
 * CommandRunner, or to Shell for a command line. The log helper looks up LogTarget on each call,
 * so a changed "LOGF" takes effect on the next append.
 */
#include "actions/ActionKind.h"

#include "actions/Shell.h"
#include "foundation/TarvexGlobals.h"
#include "platform/TextFunctions.h"

void ActionKind::reportFailure(const QString& message) {
    NotifyActionErrorEvent(kInvalidParameterCode, message);
}

void ActionKind::reportInvalidParameters() {
    reportFailure(invalidParametersMessage());
}

QString ActionKind::invalidParametersMessage() const {
    return localizedString(QStringLiteral("Invalid Action Parameter(s)"));
}

void ActionKind::reportProgramMissing(const QString& program) {
    // Example: program "mail" gives "mail is not installed on this computer." when the localised
    // text keeps the ^0 marker.
    reportFailure(Replace(localizedString(QStringLiteral("^0 is not installed on this computer.")),
                          QStringLiteral("^0"), program));
}

CommandResult ActionKind::runShellCommand(const QString& commandLine) {
    return Shell::execute(commandLine, ProgramCommand::kNoTimeLimit);
}

CommandResult ActionKind::runProgram(const ProgramCommand& command) {
    return CommandRunner::current().run(command);
}

bool ActionKind::startProgram(const ProgramCommand& command) {
    return CommandRunner::current().startDetached(command);
}

QString ActionKind::findProgram(const QString& name) {
    return CommandRunner::current().findExecutable(name);
}

bool ActionKind::appendToLog(const QByteArray& bytes) {
    const FolderItemPtr target = LogTarget();
    // With no "LOGF" file named, nothing is written and false is returned.
    if (!target)
        return false;
    // The user's own log file keeps the user's choice of access, unless it lies among ours.
    TarvexGlobals::Tarvex_KeepPrivateInOwnFolders(*target);
    return target->append(bytes);
}

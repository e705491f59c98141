/*
 * Records each run and each detached start in the public vectors, and answers with respond,
 * detachedResult or the canned results built by exited and notStarted.
 */
#include "actions/RecordingCommandRunner.h"

CommandResult RecordingCommandRunner::run(const ProgramCommand& command) {
    commands.push_back(command);
    // Without respond, every run answers exited(0): started, exit code 0, no output.
    return respond ? respond(command) : exited(0);
}

QString RecordingCommandRunner::findExecutable(const QString& name) const {
    return mInstalled.value(name);
}

CommandResult RecordingCommandRunner::exited(int exitCode, const QByteArray& standardOutput,
                                             const QByteArray& standardError) {
    CommandResult result;
    result.started = true;
    result.exitCode = exitCode;
    result.standardOutput = standardOutput;
    result.standardError = standardError;
    return result;
}

CommandResult RecordingCommandRunner::notStarted(const QString& errorMessage) {
    CommandResult result;
    // started stays false, so callers see a program that never launched.
    result.errorMessage = errorMessage;
    return result;
}

bool RecordingCommandRunner::startDetached(const ProgramCommand& command) {
    detached.push_back(command);
    return detachedResult;
}

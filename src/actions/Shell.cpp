/*
 * The line reaches sh as a single argument after -c, so only sh splits and interprets it; execute
 * just hands this command to the current runner.
 */
#include "actions/Shell.h"

ProgramCommand Shell::command(const QString& commandLine, int timeoutMs) {
    ProgramCommand command;
    command.program = QString::fromLatin1(kShellProgram);
    command.arguments = {QStringLiteral("-c"), commandLine};
    command.timeoutMs = timeoutMs;
    return command;
}

CommandResult Shell::execute(const QString& commandLine, int timeoutMs) {
    return CommandRunner::current().run(command(commandLine, timeoutMs));
}

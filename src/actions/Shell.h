#pragma once

#include "actions/CommandRunner.h"

#include <QString>

// Runs a real command line through sh (sh -c LINE), for the one case where running the user's own
// script or command is the action's job. Nothing that comes from a document other than that
// command line may enter it: every other program runs through CommandRunner with an argument list.
//
// The command line goes through the current CommandRunner (program "/bin/sh", arguments "-c" and the
// line), so a RecordingCommandRunner sees it too. Runs are synchronous, like every runner run.
class Shell {
public:
    static constexpr const char* kShellProgram = "/bin/sh";

    // Runs the line to its end (or to the time limit) and gives back what it printed and its status.
    static CommandResult execute(const QString& commandLine, int timeoutMs = ProgramCommand::kNoTimeLimit);
    // The program command that execute() runs for the line.
    static ProgramCommand command(const QString& commandLine, int timeoutMs = ProgramCommand::kNoTimeLimit);
};

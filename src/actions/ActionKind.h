#pragma once

#include "actions/CommandRunner.h"
#include "timers/Action.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Common base of the action kinds: the ways a kind reports that it failed, runs its command line,
// runs a program and appends to its log file. It adds no parameter and no behaviour of its own;
// a kind derives from it (or from another kind) instead of from Action directly.
class ActionKind : public Action {
public:
    using Action::Constructor;

    // The code of every failure report.
    static constexpr std::int32_t kInvalidParameterCode = -50;

protected:
    ActionKind() = default;

    // The failure report: ActionError with -50 and the message.
    void reportFailure(const QString& message);
    // The failure report with the localised "Invalid Action Parameter(s)" (table "actionframework"),
    // for an invalid action and for failures that have no message of their own.
    void reportInvalidParameters();
    // The localised "Invalid Action Parameter(s)".
    QString invalidParametersMessage() const;
    // The failure report for a program that is not installed here: the localised
    // "^0 is not installed on this computer." with the program's name.
    void reportProgramMissing(const QString& program);

    // The shell runner of the command-line kinds that run the user's own command: sh runs the line
    // to its end (no time limit) with the event loop running. The result is returned for kinds that
    // look at it; those that follow the plain runner ignore it.
    static CommandResult runShellCommand(const QString& commandLine);
    // Runs a program with an argument list through the current CommandRunner.
    static CommandResult runProgram(const ProgramCommand& command);
    // Starts a program that goes on by itself; true when it started.
    static bool startProgram(const ProgramCommand& command);
    // The path of an installed program; empty when it is not installed.
    static QString findProgram(const QString& name);

    // Appends bytes to the file that "LOGF" names (Action::LogTarget), creating it when needed.
    // false when "LOGF" is empty or the file cannot be written. Values from "LOGF" never reach a
    // shell: our code opens the file.
    bool appendToLog(const QByteArray& bytes);
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// One run of a program: the program and its arguments as a list (never a command line for a
// shell), an optional body for its standard input and a time limit.
struct ProgramCommand {
    // A bare name ("curl") or an absolute path; a bare name is looked up in PATH.
    QString program;
    // Each element reaches the program as one argument, whatever characters it holds.
    QStringList arguments;
    // Written to the program's standard input, which is then closed (empty: closed at once).
    QByteArray standardInput;
    // The folder the program starts in; empty: ours.
    QString workingDirectory;
    // Milliseconds before the program is killed; kNoTimeLimit waits for its end however long.
    int timeoutMs = kDefaultTimeoutMs;

    static constexpr int kDefaultTimeoutMs = 60'000;
    static constexpr int kNoTimeLimit = -1;
};

// What a finished (or failed) run gave back.
struct CommandResult {
    // false: the program could not be started (not found, not executable); nothing ran.
    bool started = false;
    // true: the time limit ran out and the program was killed.
    bool timedOut = false;
    // true: the program ended through a signal (a crash or the kill after a time-out).
    bool crashed = false;
    // true: the run the program was part of was called off (CancellableRun) while it ran: the wait
    // ended at once and the program was left to run on its own until its time limit (killed at once,
    // with timedOut, when the limit had run out with the call-off); its output and status are not read.
    bool calledOff = false;
    // The exit status of a normal end; -1 otherwise.
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    // Why the run failed, for messages and logs; empty after a normal end.
    QString errorMessage;

    // Started, ended normally within its time and returned 0.
    bool succeeded() const { return started && !timedOut && !crashed && !calledOff && exitCode == 0; }
};

// Runs other programs for the action kinds. Every program the system runs goes through the current
// runner, so tests see every command and nothing real starts (install a RecordingCommandRunner).
//
// run() is synchronous: it returns when the program has ended, been killed at its time limit or
// failed to start, or at once when the run it is part of is called off (the program goes on, up to
// its time limit). While it waits the event loop keeps running (windows redraw, timers count), so
// code calling run() from an event handler must expect other handlers to run meanwhile.
class CommandRunner {
public:
    virtual ~CommandRunner() = default;

    virtual CommandResult run(const ProgramCommand& command) = 0;
    // Starts a program that goes on by itself (an application being launched) and returns at once;
    // standardInput and timeoutMs are not used. true when the program was started.
    virtual bool startDetached(const ProgramCommand& command) = 0;
    // The absolute path of an installed program found in PATH; empty when it is not installed.
    virtual QString findExecutable(const QString& name) const = 0;

    // The runner in use: a ProcessCommandRunner unless another was installed.
    static CommandRunner& current();
    // Installs a runner; nullptr goes back to the ProcessCommandRunner.
    static void setCurrent(std::shared_ptr<CommandRunner> runner);
};

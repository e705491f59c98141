#include "actions/ProcessCommandRunner.h"

#include "platform/EventWait.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <limits>
#include <memory>

namespace {
// How long a killed program gets to be reaped before we stop waiting for it.
constexpr int kReapMs = 2000;

// A program whose run was called off goes on by itself until it ends or its time limit, counted
// from its start as before, runs out: then it is killed, as it would have been had its run gone on.
// The process object goes once the program has ended. Its output is read away unseen, so that a full
// pipe never holds the program up.
void leaveRunning(std::unique_ptr<QProcess> running, const QDeadlineTimer& limit) {
    QProcess* const process = running.release();
    process->disconnect();
    QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                     [process] { process->readAllStandardOutput(); });
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process] { process->readAllStandardError(); });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // Whatever it wrote before is not read either.
    process->readAllStandardOutput();
    process->readAllStandardError();
    // The kill goes with the process object, so it never reaches a program that has ended.
    if (!limit.isForever())
        QTimer::singleShot(static_cast<int>(limit.remainingTime()), process, &QProcess::kill);
}

// What a run that was stopped at its time limit gives back as its failure.
QString timeLimitMessage(const ProgramCommand& command) {
    return QStringLiteral("%1 did not end within %2 ms and was stopped")
        .arg(command.program)
        .arg(command.timeoutMs);
}

// Kills a program past its time limit and waits a while for its end.
void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(kReapMs);
}
} // namespace

CommandResult ProcessCommandRunner::run(const ProgramCommand& command) {
    CommandResult result;
    auto process = std::make_unique<QProcess>();
    process->setProgram(command.program);
    process->setArguments(command.arguments);
    if (!command.workingDirectory.isEmpty())
        process->setWorkingDirectory(command.workingDirectory);

    process->start();
    if (!process->waitForStarted(-1)) {
        result.errorMessage = process->errorString();
        return result;
    }
    result.started = true;
    if (!command.standardInput.isEmpty())
        process->write(command.standardInput);
    process->closeWriteChannel();

    // The wait ends when the program does, at its time limit, at a quit, or at once when the run
    // it belongs to is called off (its window closed, its sheet cancelled).
    EventWait wait;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        result.timedOut = true;
        wait.wake();
    });
    QObject::connect(process.get(), &QProcess::finished, &limit, [&wait] { wait.wake(); });
    // When the limit runs out: a program left to run on its own after a call-off keeps it.
    QDeadlineTimer deadline(QDeadlineTimer::Forever);
    if (command.timeoutMs >= 0) {
        limit.start(command.timeoutMs);
        deadline.setRemainingTime(command.timeoutMs);
    }
    const WaitEnd end = wait.run(std::numeric_limits<std::int64_t>::max(),
                                 [&] { return result.timedOut || process->state() == QProcess::NotRunning; });
    limit.stop();

    if (end == WaitEnd::CalledOff) {
        result.calledOff = true;
        const bool running = process->state() != QProcess::NotRunning;
        // The limit ran out in the same turn as the call-off (its timer fired, or was due): there is
        // no time left to run on with, and the program is killed as at any time-out.
        if (running && (result.timedOut || deadline.hasExpired())) {
            result.timedOut = true;
            result.crashed = true;
            result.errorMessage = timeLimitMessage(command);
            stop(*process);
            return result;
        }
        result.errorMessage = QStringLiteral("%1 was left to run on its own").arg(command.program);
        if (running)
            leaveRunning(std::move(process), deadline);
        return result;
    }
    if (result.timedOut && process->state() != QProcess::NotRunning)
        stop(*process);
    result.standardOutput = process->readAllStandardOutput();
    result.standardError = process->readAllStandardError();
    if (result.timedOut) {
        result.crashed = true;
        result.errorMessage = timeLimitMessage(command);
    } else if (process->state() != QProcess::NotRunning) {
        // A quit ended the wait: the program goes with the process object, as it always did.
        result.crashed = true;
        result.errorMessage = QStringLiteral("%1 was stopped as the application quit").arg(command.program);
    } else if (process->exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        result.errorMessage = process->errorString();
    } else {
        result.exitCode = process->exitCode();
    }
    return result;
}

QString ProcessCommandRunner::findExecutable(const QString& name) const {
    return QStandardPaths::findExecutable(name);
}

bool ProcessCommandRunner::startDetached(const ProgramCommand& command) {
    return QProcess::startDetached(command.program, command.arguments, command.workingDirectory);
}

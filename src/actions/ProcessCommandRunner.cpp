#include "actions/ProcessCommandRunner.h"

#include "platform/EventWait.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <limits>
#include <memory>

namespace {
// How long a killed program gets to be reaped before we stop waiting for it.
constexpr int kReapMs = 2000;

// A program whose run was called off goes on by itself: nothing kills it, and the process object
// goes once the program has ended. Its output is read away unseen, so that a full pipe never holds
// the program up.
void leaveRunning(std::unique_ptr<QProcess> running) {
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
    if (command.timeoutMs >= 0)
        limit.start(command.timeoutMs);
    const WaitEnd end = wait.run(std::numeric_limits<std::int64_t>::max(),
                                 [&] { return result.timedOut || process->state() == QProcess::NotRunning; });
    limit.stop();

    if (end == WaitEnd::CalledOff) {
        result.calledOff = true;
        result.errorMessage = QStringLiteral("%1 was left to run on its own").arg(command.program);
        if (process->state() != QProcess::NotRunning)
            leaveRunning(std::move(process));
        return result;
    }
    if (result.timedOut && process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(kReapMs);
    }
    result.standardOutput = process->readAllStandardOutput();
    result.standardError = process->readAllStandardError();
    if (result.timedOut) {
        result.crashed = true;
        result.errorMessage = QStringLiteral("%1 did not end within %2 ms and was stopped")
                                  .arg(command.program)
                                  .arg(command.timeoutMs);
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

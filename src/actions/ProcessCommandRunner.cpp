#include "actions/ProcessCommandRunner.h"

#include "platform/CancellableRun.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {
// How long a killed program gets to be reaped before we stop waiting for it.
constexpr int kReapMs = 2000;
} // namespace

CommandResult ProcessCommandRunner::run(const ProgramCommand& command) {
    CommandResult result;
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    if (!command.workingDirectory.isEmpty())
        process.setWorkingDirectory(command.workingDirectory);

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        result.timedOut = true;
        loop.quit();
    });

    process.start();
    if (!process.waitForStarted(-1) || failedToStart) {
        result.errorMessage = process.errorString();
        return result;
    }
    result.started = true;
    if (!command.standardInput.isEmpty())
        process.write(command.standardInput);
    process.closeWriteChannel();

    if (command.timeoutMs >= 0)
        limit.start(command.timeoutMs);
    if (process.state() != QProcess::NotRunning) {
        const CancellableRun::EventLoopPass loopPass;
        loop.exec();
    }
    limit.stop();

    if (result.timedOut && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kReapMs);
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    if (result.timedOut) {
        result.crashed = true;
        result.errorMessage = QStringLiteral("%1 did not end within %2 ms and was stopped")
                                  .arg(command.program)
                                  .arg(command.timeoutMs);
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.crashed = true;
        result.errorMessage = process.errorString();
    } else {
        result.exitCode = process.exitCode();
    }
    return result;
}

QString ProcessCommandRunner::findExecutable(const QString& name) const {
    return QStandardPaths::findExecutable(name);
}

bool ProcessCommandRunner::startDetached(const ProgramCommand& command) {
    return QProcess::startDetached(command.program, command.arguments, command.workingDirectory);
}

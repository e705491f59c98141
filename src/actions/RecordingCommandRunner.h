#pragma once

#include "actions/CommandRunner.h"

#include <QHash>
#include <functional>
#include <vector>

// A runner for tests: records every command and answers without starting anything.
//
//   auto runner = std::make_shared<RecordingCommandRunner>();
//   CommandRunner::setCurrent(runner);          // and setCurrent(nullptr) in TearDown
//   runner->setInstalled("osascript", "/usr/bin/osascript");
//   runner->respond = [](const ProgramCommand&) { CommandResult r; ...; return r; };
//   ... EXPECT_EQ(runner->commands.at(0).program, "/bin/sh");
class RecordingCommandRunner final : public CommandRunner {
public:
    // Every command run, in order.
    std::vector<ProgramCommand> commands;
    // Every program started detached, in order.
    std::vector<ProgramCommand> detached;
    // The answer of startDetached.
    bool detachedResult = true;
    // The answer to each run; unset: started, exit status 0, no output.
    std::function<CommandResult(const ProgramCommand&)> respond;

    CommandResult run(const ProgramCommand& command) override;
    bool startDetached(const ProgramCommand& command) override;
    // The path given to setInstalled for the name; empty for every other name.
    QString findExecutable(const QString& name) const override;

    void setInstalled(const QString& name, const QString& path) { mInstalled.insert(name, path); }
    void clear() {
        commands.clear();
        detached.clear();
    }

    // The answer of a normal run with the given exit status and output.
    static CommandResult exited(int exitCode, const QByteArray& standardOutput = {},
                                const QByteArray& standardError = {});
    // The answer of a program that could not be started.
    static CommandResult notStarted(const QString& errorMessage);

private:
    QHash<QString, QString> mInstalled;
};

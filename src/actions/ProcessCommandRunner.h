#pragma once

#include "actions/CommandRunner.h"

// The real runner: QProcess with an argument list, waited for in a local event loop, killed at its
// time limit. PATH lookups go through QStandardPaths::findExecutable.
class ProcessCommandRunner final : public CommandRunner {
public:
    CommandResult run(const ProgramCommand& command) override;
    bool startDetached(const ProgramCommand& command) override;
    QString findExecutable(const QString& name) const override;
};

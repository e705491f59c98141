#pragma once

#include "actions/CommandRunner.h"

// The real runner: QProcess with an argument list, waited for on the event loop (EventWait), killed
// at its time limit. When the run it is part of is called off, the program is left to run on its own
// but keeps its time limit: it is killed when that runs out, at once when it already has. PATH
// lookups go through QStandardPaths::findExecutable.
class ProcessCommandRunner final : public CommandRunner {
public:
    CommandResult run(const ProgramCommand& command) override;
    bool startDetached(const ProgramCommand& command) override;
    QString findExecutable(const QString& name) const override;
};

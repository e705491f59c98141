#include "actions/CommandRunner.h"

#include "actions/ProcessCommandRunner.h"

namespace {
std::shared_ptr<CommandRunner>& installedRunner() {
    static std::shared_ptr<CommandRunner> runner;
    return runner;
}
} // namespace

CommandRunner& CommandRunner::current() {
    std::shared_ptr<CommandRunner>& runner = installedRunner();
    if (!runner)
        runner = std::make_shared<ProcessCommandRunner>();
    return *runner;
}

void CommandRunner::setCurrent(std::shared_ptr<CommandRunner> runner) {
    installedRunner() = std::move(runner);
}

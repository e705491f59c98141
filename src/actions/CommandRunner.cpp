#include "actions/CommandRunner.h"

#include "actions/ProcessCommandRunner.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<CommandRunner, ProcessCommandRunner>;
} // namespace

CommandRunner& CommandRunner::current() {
    return Installed::get();
}

void CommandRunner::setCurrent(std::shared_ptr<CommandRunner> runner) {
    Installed::set(std::move(runner));
}

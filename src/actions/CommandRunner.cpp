/*
 * Both accessors share one InstalledService slot with ProcessCommandRunner as its default, so
 * whatever setCurrent stores is what every later current() call returns.
 */
#include "actions/CommandRunner.h"

#include "actions/ProcessCommandRunner.h"
#include "platform/InstalledService.h"

CommandRunner& CommandRunner::current() {
    return InstalledService<CommandRunner, ProcessCommandRunner>::get();
}

void CommandRunner::setCurrent(std::shared_ptr<CommandRunner> runner) {
    InstalledService<CommandRunner, ProcessCommandRunner>::set(std::move(runner));
}

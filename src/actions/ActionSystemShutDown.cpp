/*
 * Shut-down construction stores ActionSystem's keys alone, with "SYST" set to 1.
 */
#include "actions/ActionSystemShutDown.h"

void ActionSystemShutDown::Constructor() {
    ActionSystem::Constructor();
}

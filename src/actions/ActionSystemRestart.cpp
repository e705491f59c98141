/*
 * Restart construction stores ActionSystem's keys alone, with "SYST" set to 2.
 */
#include "actions/ActionSystemRestart.h"

void ActionSystemRestart::Constructor() {
    ActionSystem::Constructor();
}

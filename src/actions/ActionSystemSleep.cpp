/*
 * Sleep construction stores ActionSystem's keys alone, with "SYST" set to 3.
 */
#include "actions/ActionSystemSleep.h"

void ActionSystemSleep::Constructor() {
    ActionSystem::Constructor();
}

/*
 * The do-nothing action's setup adds nothing beyond the common parameters.
 */
#include "timers/ActionNone.h"

void ActionNone::Constructor() {
    Action::Constructor();
}

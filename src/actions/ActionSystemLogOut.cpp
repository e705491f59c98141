/*
 * Puts the $USER login name into the log-out description; construction adds no keys of its own.
 */
#include "actions/ActionSystemLogOut.h"

#include "platform/TextFunctions.h"

#include <QtGlobal>

void ActionSystemLogOut::Constructor() {
    ActionSystem::Constructor();
}

QString ActionSystemLogOut::ActionDescription() {
    return Replace(localizedString(actionName()), QStringLiteral("^0"), qEnvironmentVariable("USER"));
}

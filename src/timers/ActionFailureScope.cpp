#include "timers/ActionFailureScope.h"

namespace {
ActionFailureScope*& innermostFailureScope() {
    static ActionFailureScope* innermost = nullptr;
    return innermost;
}
} // namespace

ActionFailureScope::ActionFailureScope(Receiver receiver)
    : mReceiver(std::move(receiver)), mOuter(innermostFailureScope()) {
    innermostFailureScope() = this;
}

ActionFailureScope::~ActionFailureScope() {
    innermostFailureScope() = mOuter;
}

bool ActionFailureScope::report(const QString& message) {
    ActionFailureScope* const scope = innermostFailureScope();
    if (!scope)
        return false;
    // The receiver may run another action whose failure belongs to this scope as well.
    if (scope->mReceiver)
        scope->mReceiver(message);
    return true;
}

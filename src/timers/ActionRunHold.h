#pragma once

#include "platform/DeletionHold.h"
#include "timers/Action.h"

#include <initializer_list>
#include <memory>
#include <vector>

class QObject;

// Holds the windows that run an action (a timer's window; a sheet and the window under it) for as
// long as the action may wait on the event loop: a window the user closes meanwhile stays until the
// run has returned to the code that started it, and its closing calls the action's run off
// (CancellableRun), so that the wait ends at once and nothing more is written into it.
class ActionRunHold {
public:
    // Nil holders are passed over.
    ActionRunHold(const ActionPtr& action, std::initializer_list<QObject*> holders);
    ~ActionRunHold();
    ActionRunHold(const ActionRunHold&) = delete;
    ActionRunHold& operator=(const ActionRunHold&) = delete;

    // Whether one of the holders was closed (or deleted) while the action ran: the caller touches
    // none of them any more, and their deletion follows once this hold ends.
    bool holderClosed() const;

private:
    ActionPtr mAction;
    std::vector<std::unique_ptr<DeletionHold>> mHolds;
};

#pragma once

#include "timers/Action.h"

#include <QString>

class AppPreferences;
class Window;

// How a holder of one action (the timer window's action popup, a combined-action row, a preference
// pane's action row) takes a kind the user chose, or its own action edited again: a kind without
// settings is taken at once; one with settings goes to its editor first (the combined-action editor
// for a combined action, the action setup sheet for the others), prefilled with the speech text and
// system sound last confirmed, and is taken only when the editor confirms, which also remembers
// those values for the next new action.
class ActionEditing {
public:
    enum class Outcome {
        Nothing,     // no action was given
        TakenAtOnce, // no settings to edit: the holder takes the action as it is
        Confirmed,   // the editor confirmed: the holder takes the (edited) action
        Cancelled,   // the editor closed without confirming: the holder keeps what it had
        // The holder's window (the one the editor was shown within) was closed while the editor
        // ran: it goes once the holder is back in the event loop, and the holder touches it no more.
        WindowClosed,
    };

    // A new action of kind when the holder's current action is of another kind (or it has none);
    // nil when the kind is already current or the factory makes no such kind.
    static ActionPtr changedKind(const QString& kind, const ActionPtr& current);

    // Runs the setup of action with its editor modal within parent, the action's timer window being
    // container. prefs (may be nil) gives and keeps the last-used values. Neither window is deleted
    // while the editor runs.
    static Outcome setup(const ActionPtr& action, AppPreferences* prefs, Window* parent, Window* container);

    // The caption of the button beside the kind: "Edit..." for an action with settings, "Test" for
    // one without (the button then runs it); empty for nil.
    static QString buttonCaption(const ActionPtr& action);
};

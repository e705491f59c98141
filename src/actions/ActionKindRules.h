#pragma once

#include "timers/Action.h"
#include "timers/TimersContainer.h"

#include <QString>
#include <functional>

// What the windows that choose and edit actions (the timer window, the preferences' action rows,
// the combined-action rows) know about the kinds, in one place.
class ActionKindRules {
public:
    // The editor an action of its kind opens: none for a kind without settings (taken as it is),
    // the combined-action editor for a combined action, the action setup sheet for the others.
    enum class Editor { None, SetupSheet, CombinedEditor };
    static Editor editorOf(const ActionPtr& action);

    // Whether running action starts programs, scripts or power commands; a combined action does when
    // one of its steps does.
    static bool runsPrograms(const ActionPtr& action);

    // A new action starts from what the user confirmed last for its kind: a speech action without a
    // text takes speechText, a system-sound action without a sound takes systemSound.
    static void putRemembered(const ActionPtr& action, const QString& speechText, const QString& systemSound);

    // What a confirmed action leaves to remember: its text for a speech action (to speechText), its
    // sound for a system-sound action (to systemSound); nothing for the other kinds.
    static void remember(const ActionPtr& action, const std::function<void(const QString&)>& speechText,
                         const std::function<void(const QString&)>& systemSound);

    // Gives container (a timer window, not owned) to the actions among action and its steps that
    // report on the window they belong to: the window that shows or reads an action hands itself.
    static void attachContainer(const ActionPtr& action, TimersContainer* container);
};

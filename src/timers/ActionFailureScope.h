#pragma once

#include <QString>
#include <functional>

// Who hears the failures that actions report while a scope is open. An action's report goes to
// its own ActionError handler when it has one; otherwise to the innermost open scope: the timer
// whose moment ran the action (its window writes the message into its event log), the start-up or
// the quit of the application. Scopes nest as the runs do (an action that lets the event loop run
// can let another timer fire inside it). Outside every scope a report changes nothing.
class ActionFailureScope {
public:
    using Receiver = std::function<void(const QString& message)>;

    explicit ActionFailureScope(Receiver receiver);
    ~ActionFailureScope();
    ActionFailureScope(const ActionFailureScope&) = delete;
    ActionFailureScope& operator=(const ActionFailureScope&) = delete;

    // Hands message to the innermost open scope; false when none is open.
    static bool report(const QString& message);

private:
    Receiver mReceiver;
    ActionFailureScope* mOuter;
};

#pragma once

#include "foundation/BaseObject.h"
#include "timers/Action.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

// Creates, copies and runs actions by kind name.
//
// The thirty kind names are fixed (kindNames(), in the order in which they are compared). The
// classes of "ActionNone" and "PlaySystemSound" live beside this module and are always available;
// every other kind's class comes from the action-kinds library, which registers it at start-up
// through registerKind. Until a kind is registered, NewAction and NewActionCopy answer nil for its
// name, exactly as for a name that is no kind at all, and IsActionRequiringQuit is false for it.
//
// Kind names are compared exactly (letter case included), as the system writes them.
namespace ActionFactory {

using Creator = std::function<ActionPtr()>;
using Copier = std::function<ActionPtr(const ActionPtr& source)>;
// True when the action is an instance of the registered kind's class or of a class derived from it.
using InstanceTest = std::function<bool(const Action& action)>;

enum KindFlag : unsigned {
    NoFlags = 0,
    // Logs out, restarts, shuts down or quits this application (with the classes derived from it):
    // running it sets the application's "quit silently" flag first.
    RequiresQuit = 1u << 0,
    // Speaks: after a beep before it, the run path waits one second before Execute.
    Speaking = 1u << 1,
};

// Registers the class of one kind of the table. Answers false (and registers nothing) for a name
// that is not in the table and for the two kinds that are always available. A second registration
// of a name replaces the first.
bool registerKind(const QString& kindName, Creator creator, Copier copier, InstanceTest isInstance,
                  unsigned flags = NoFlags);
// The usual registration: NewObject<T>() creates, NewObject<T>(source) copies, dynamic_cast tests.
template <typename T> bool registerKind(const QString& kindName, unsigned flags = NoFlags) {
    static_assert(std::is_base_of_v<Action, T>);
    return registerKind(
        kindName, [] { return ActionPtr(NewObject<T>()); },
        [](const ActionPtr& source) { return ActionPtr(NewObject<T>(source)); },
        [](const Action& action) { return dynamic_cast<const T*>(&action) != nullptr; }, flags);
}
// Removes a registration (tests; a kind that is always available stays).
void unregisterKind(const QString& kindName);
// True when NewAction can make the kind now.
bool isKindAvailable(const QString& kindName);
// The thirty kind names, in the order of the kind table.
const QStringList& kindNames();

// A new action of the kind with its defaults; nil for a name in no row (or not registered yet).
ActionPtr NewAction(const QString& kindName);
// A new action of the source's kind ("NAME") holding the same parameters; nil for nil or an unknown kind.
ActionPtr NewActionCopy(const ActionPtr& source);
// True for "CombinedAction" only.
bool IsActionSpecial(const QString& kindName);
// True when the action logs out, restarts, shuts down or quits this application; false for nil.
bool IsActionRequiringQuit(const ActionPtr& action);
// For a valid action: the beep (then, for a speaking kind, a one-second wait with the event loop
// running in 10 ms slices) and the alert window, which does not block. A run called off during the
// wait (CancellableRun) ends there, without the alert.
void ActionExecuteOptions(const ActionPtr& action);
// Runs a valid action: its options, the "quit silently" flag for quitting kinds, then Execute.
// A nil action is skipped; an invalid one runs nothing and reports that it is not set up
// (Action::reportNotSetUp). The action runs under its own reference and as a run that its holder
// can call off (CancellableRun, keyed by the action object); a call-off during the options' wait
// skips Execute. An action whose run is already under way is not run again inside it: the firing is
// passed over.
void ActionExecute(const ActionPtr& action);
// Execute alone, once, as a Test button or a preview runs an action (no validity test, beep or
// alert), under its own reference and as a run that can be called off; passed over, as above, when
// a run of the action is under way.
void ActionExecuteAlone(const ActionPtr& action);
// True for a valid action; an invalid one is told as not set up (Action::reportNotSetUp), so that
// whatever runs it (a timer, a Test button) never runs it in silence. False for nil.
bool ActionReady(const ActionPtr& action);

// Called just before a quitting action runs. The application installs one that sets its
// gQuitSilently; with none installed, nothing is set.
using QuitSilentlyHandler = std::function<void()>;
void setQuitSilentlyHandler(QuitSilentlyHandler handler);

} // namespace ActionFactory

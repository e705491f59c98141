#include "timers/ActionFactory.h"

#include "platform/CancellableRun.h"
#include "platform/EventLoop.h"
#include "platform/SystemBeep.h"
#include "timers/ActionAlertPresenter.h"
#include "timers/ActionNone.h"
#include "timers/ActionPlaySystemSnd.h"

#include <map>

namespace ActionFactory {
namespace {

struct Kind {
    Creator creator;
    Copier copier;
    InstanceTest isInstance;
    unsigned flags = NoFlags;
};

const QString kActionNone = QStringLiteral("ActionNone");
const QString kPlaySystemSound = QStringLiteral("PlaySystemSound");
const QString kCombinedAction = QStringLiteral("CombinedAction");

// After a beep, a speaking action starts one second (60 ticks) later.
constexpr std::int64_t kSpeakingDelayTicks = 60;

template <typename T> Kind builtInKind() {
    return Kind{[] { return ActionPtr(NewObject<T>()); },
                [](const ActionPtr& source) { return ActionPtr(NewObject<T>(source)); },
                [](const Action& action) { return dynamic_cast<const T*>(&action) != nullptr; }, NoFlags};
}

std::map<QString, Kind>& registry() {
    static std::map<QString, Kind> kinds = {
        {kActionNone, builtInKind<ActionNone>()},
        {kPlaySystemSound, builtInKind<ActionPlaySystemSnd>()},
    };
    return kinds;
}

bool isBuiltIn(const QString& kindName) {
    return kindName == kActionNone || kindName == kPlaySystemSound;
}

// The kind of a name of the table, when its class is available.
const Kind* findKind(const QString& kindName) {
    if (!kindNames().contains(kindName))
        return nullptr;
    const auto found = registry().find(kindName);
    return found == registry().end() ? nullptr : &found->second;
}

bool hasFlag(const Action& action, KindFlag flag) {
    for (const auto& [name, kind] : registry()) {
        if ((kind.flags & flag) && kind.isInstance && kind.isInstance(action))
            return true;
    }
    return false;
}

QuitSilentlyHandler& quitSilentlyHandler() {
    static QuitSilentlyHandler handler;
    return handler;
}

} // namespace

const QStringList& kindNames() {
    static const QStringList names = {
        QStringLiteral("ActionNone"),
        QStringLiteral("PlaySound"),
        QStringLiteral("PlaySystemSound"),
        QStringLiteral("iTunesActionPlay"),
        QStringLiteral("iTunesActionStop"),
        QStringLiteral("iTunesActionPause"),
        QStringLiteral("iTunesActionVolume"),
        QStringLiteral("iTunesActionVisualizerOn"),
        QStringLiteral("iTunesActionVisualizerOff"),
        QStringLiteral("ShowUrlHTTP"),
        QStringLiteral("ShowUrlFTP"),
        QStringLiteral("ShowUrlMAIL"),
        QStringLiteral("ActionLaunch"),
        QStringLiteral("ActionLaunchDocument"),
        QStringLiteral("ActionLogOut"),
        QStringLiteral("ActionRestart"),
        QStringLiteral("ActionShutDown"),
        QStringLiteral("ActionSleep"),
        QStringLiteral("ActionQuitApp"),
        QStringLiteral("ActionQuitTimer"),
        QStringLiteral("FullScreenClock"),
        QStringLiteral("BlankScreen"),
        QStringLiteral("ActionSpeak"),
        QStringLiteral("ActionSpeakTime"),
        QStringLiteral("ActionASExec"),
        QStringLiteral("ActionAutomatorExec"),
        QStringLiteral("ActionShellExec"),
        QStringLiteral("ActionPing"),
        QStringLiteral("LogStatus"),
        QStringLiteral("CombinedAction"),
    };
    return names;
}

bool registerKind(const QString& kindName, Creator creator, Copier copier, InstanceTest isInstance,
                  unsigned flags) {
    if (!kindNames().contains(kindName) || isBuiltIn(kindName) || !creator || !copier || !isInstance)
        return false;
    registry()[kindName] = Kind{std::move(creator), std::move(copier), std::move(isInstance), flags};
    return true;
}

void unregisterKind(const QString& kindName) {
    if (!isBuiltIn(kindName))
        registry().erase(kindName);
}

bool isKindAvailable(const QString& kindName) {
    return findKind(kindName) != nullptr;
}

ActionPtr NewAction(const QString& kindName) {
    const Kind* kind = findKind(kindName);
    return kind ? kind->creator() : nullptr;
}

ActionPtr NewActionCopy(const ActionPtr& source) {
    if (!source)
        return nullptr;
    const Kind* kind = findKind(source->Name());
    return kind ? kind->copier(source) : nullptr;
}

bool IsActionSpecial(const QString& kindName) {
    return kindName == kCombinedAction;
}

bool IsActionRequiringQuit(const ActionPtr& action) {
    return action && hasFlag(*action, RequiresQuit);
}

void ActionExecuteOptions(const ActionPtr& given) {
    // Its own reference: the holder may let the action go while the beep's wait runs the event loop.
    const ActionPtr action = given;
    if (!action || !action->IsValid())
        return;
    if (action->playAlertBeforeExec()) {
        Beep();
        if (hasFlag(*action, Speaking)) {
            // Let the beep end before the voice starts; the event loop (and every other timer) keeps
            // running meanwhile, and a quit, or the action's run called off, ends the wait.
            if (waitWithEvents(kSpeakingDelayTicks) == WaitEnd::CalledOff)
                return;
        }
    }
    if (action->displayAlertBeforeExec()) {
        const QString message = action->displayAlertMessage();
        if (!message.isEmpty())
            ActionAlertPresenter::current().showAlert(message);
    }
}

bool ActionReady(const ActionPtr& action) {
    if (!action)
        return false;
    if (action->IsValid())
        return true;
    // Nothing runs, but the user hears why: the timer's log, the Test button's box.
    action->reportNotSetUp();
    return false;
}

void ActionExecute(const ActionPtr& given) {
    // The run keeps the action for itself: while it waits on the event loop its holder may replace
    // it, or its window may close and take the holder along.
    const ActionPtr action = given;
    // A firing that comes while the action still runs (a timer that ended again during the run's
    // wait) is passed over: the run under way goes on, and the action never runs inside itself.
    if (action && CancellableRun::underway(action.get()))
        return;
    if (!ActionReady(action))
        return;
    const CancellableRun run(action.get());
    ActionExecuteOptions(action);
    if (run.calledOff())
        return;
    if (IsActionRequiringQuit(action) && quitSilentlyHandler())
        quitSilentlyHandler()();
    action->Execute();
}

void ActionExecuteAlone(const ActionPtr& given) {
    const ActionPtr action = given;
    if (!action || CancellableRun::underway(action.get()))
        return;
    const CancellableRun run(action.get());
    action->Execute();
}

void setQuitSilentlyHandler(QuitSilentlyHandler handler) {
    quitSilentlyHandler() = std::move(handler);
}

} // namespace ActionFactory

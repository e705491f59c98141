/*
 * Fills the action factory with each kind and the name it is registered under. Most kinds go
 * through the template registerKind, which builds the kind from its type. Two kinds give explicit
 * lambdas: one makes a new action, one copies from a source action, and one recognises an existing
 * action by dynamic type. For the full-screen clock, the nullptr is cast to TimerSimpleClock* so
 * that NewObject picks the clock overload of Constructor rather than the copy overload. For the
 * classes shown, each registered name equals the class's actionName.
 */
#include "actions/ActionKinds.h"

#include "actions/ActionBlankScreen.h"
#include "actions/ActionCombo.h"
#include "actions/ActionExecAutomator.h"
#include "actions/ActionExecScript.h"
#include "actions/ActionFullScreenClock.h"
#include "actions/ActionLaunch.h"
#include "actions/ActionLaunchDocument.h"
#include "actions/ActionLogStatus.h"
#include "actions/ActionPing.h"
#include "actions/ActionPlaySnd.h"
#include "actions/ActionQuitApp.h"
#include "actions/ActionQuitTimer.h"
#include "actions/ActionSHExec.h"
#include "actions/ActionShowURL.h"
#include "actions/ActionSpeak.h"
#include "actions/ActionSpeakTime.h"
#include "actions/ActionSystemLogOut.h"
#include "actions/ActionSystemRestart.h"
#include "actions/ActionSystemShutDown.h"
#include "actions/ActionSystemSleep.h"
#include "actions/ActionURLFTP.h"
#include "actions/ActionURLMail.h"
#include "actions/ActioniTunesPause.h"
#include "actions/ActioniTunesPlay.h"
#include "actions/ActioniTunesStop.h"
#include "actions/ActioniTunesVisualizerOff.h"
#include "actions/ActioniTunesVisualizerOn.h"
#include "actions/ActioniTunesVolume.h"
#include "timers/ActionFactory.h"

void registerActionKinds() {
    using namespace ActionFactory;
    registerKind<ActionPlaySnd>(QStringLiteral("PlaySound"));
    registerKind<ActioniTunesPlay>(QStringLiteral("iTunesActionPlay"));
    registerKind<ActioniTunesStop>(QStringLiteral("iTunesActionStop"));
    registerKind<ActioniTunesPause>(QStringLiteral("iTunesActionPause"));
    registerKind<ActioniTunesVolume>(QStringLiteral("iTunesActionVolume"));
    registerKind<ActioniTunesVisualizerOn>(QStringLiteral("iTunesActionVisualizerOn"));
    registerKind<ActioniTunesVisualizerOff>(QStringLiteral("iTunesActionVisualizerOff"));
    registerKind<ActionLaunch>(QStringLiteral("ActionLaunch"));
    registerKind<ActionLaunchDocument>(QStringLiteral("ActionLaunchDocument"));
    registerKind<ActionQuitApp>(QStringLiteral("ActionQuitApp"));
    // Of the quit and power kinds, the quit-timer, log-out, restart and shut-down kinds carry
    // RequiresQuit; sleep is registered without it.
    registerKind<ActionQuitTimer>(QStringLiteral("ActionQuitTimer"), RequiresQuit);
    registerKind<ActionSystemLogOut>(QStringLiteral("ActionLogOut"), RequiresQuit);
    registerKind<ActionSystemRestart>(QStringLiteral("ActionRestart"), RequiresQuit);
    registerKind<ActionSystemShutDown>(QStringLiteral("ActionShutDown"), RequiresQuit);
    registerKind<ActionSystemSleep>(QStringLiteral("ActionSleep"));
    registerKind<ActionShowURL>(QStringLiteral("ShowUrlHTTP"));
    registerKind<ActionURLFTP>(QStringLiteral("ShowUrlFTP"));
    registerKind<ActionURLMail>(QStringLiteral("ShowUrlMAIL"));
    registerKind<ActionPing>(QStringLiteral("ActionPing"));
    // Only ActionSpeak carries Speaking; ActionSpeakTime is registered plain.
    registerKind<ActionSpeak>(QStringLiteral("ActionSpeak"), Speaking);
    registerKind<ActionSpeakTime>(QStringLiteral("ActionSpeakTime"));
    // These names and "ActionShellExec" below also appear in ActionKindRules::runsPrograms, so
    // renaming one here means renaming it there too.
    registerKind<ActionExecScript>(QStringLiteral("ActionASExec"));
    registerKind<ActionExecAutomator>(QStringLiteral("ActionAutomatorExec"));
    registerKind<ActionSHExec>(QStringLiteral("ActionShellExec"));
    registerKind<ActionLogStatus>(QStringLiteral("LogStatus"));
    registerKind<ActionBlankScreen>(QStringLiteral("BlankScreen"));
    // The factory makes a full-screen clock without a clock to show; its holder gives it one.
    registerKind(
        QStringLiteral("FullScreenClock"),
        [] { return ActionPtr(NewObject<ActionFullScreenClock>(static_cast<TimerSimpleClock*>(nullptr))); },
        [](const ActionPtr& source) { return ActionPtr(NewObject<ActionFullScreenClock>(source)); },
        [](const Action& action) { return dynamic_cast<const ActionFullScreenClock*>(&action) != nullptr; });
    // The copy lambda passes the whole source action to NewObject<ActionCombo>. The recognise
    // lambda matches any object whose dynamic type is ActionCombo or derives from it.
    registerKind(
        QStringLiteral("CombinedAction"), [] { return ActionPtr(NewObject<ActionCombo>()); },
        [](const ActionPtr& source) { return ActionPtr(NewObject<ActionCombo>(source)); },
        [](const Action& action) { return dynamic_cast<const ActionCombo*>(&action) != nullptr; });
}

/*
 * Answers questions about an action by its name and dynamic type: which editor it opens, whether
 * it runs programs, which remembered values it takes and gives back, and which steps get a timer
 * window. Combined actions are walked with ActionCount and ActionGet, and the walk recurses, so a
 * combo inside a combo is covered too.
 */
#include "actions/ActionKindRules.h"

#include "actions/ActionCombo.h"
#include "actions/ActionLogStatus.h"
#include "actions/ActionSpeak.h"
#include "platform/Variant.h"
#include "timers/ActionPlaySystemSnd.h"

#include <QStringList>

namespace {
const QString kSpeechMessage = QStringLiteral("MESG");
const QString kSound = QStringLiteral("URL");
} // namespace

ActionKindRules::Editor ActionKindRules::editorOf(const ActionPtr& action) {
    // A null action, the "ActionNone" kind in any letter case, and kinds without settings open no
    // editor. The combo test comes after this, so a combo without GUI also gets none.
    if (!action || action->Name().compare(QStringLiteral("ActionNone"), Qt::CaseInsensitive) == 0 ||
        !action->HasGUI())
        return Editor::None;
    if (std::dynamic_pointer_cast<ActionCombo>(action))
        return Editor::CombinedEditor;
    return Editor::SetupSheet;
}

bool ActionKindRules::runsPrograms(const ActionPtr& action) {
    if (!action)
        return false;
    // These are kind names as registered with the factory. They are compared ignoring case, so
    // "actionlaunch" matches too.
    static const QStringList kinds = {"ActionAutomatorExec",  "ActionASExec",   "ActionLaunch",
                                      "ActionLaunchDocument", "ActionQuitApp",  "ActionQuitTimer",
                                      "ActionShellExec",      "ActionSystem",   "ActionLogOut",
                                      "ActionRestart",        "ActionShutDown", "ActionSleep"};
    const QString name = action->Name();
    for (const QString& kind : kinds) {
        if (kind.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // Example: a combo whose second step is "ActionSleep" answers true when the recursive call
    // reaches that step.
    if (auto combo = std::dynamic_pointer_cast<ActionCombo>(action)) {
        for (std::int32_t index = 0; index < combo->ActionCount(); ++index) {
            if (runsPrograms(combo->ActionGet(index)))
                return true;
        }
    }
    return false;
}

void ActionKindRules::putRemembered(const ActionPtr& action, const QString& speechText,
                                    const QString& systemSound) {
    // Only an empty value is filled, so a text or sound already set on the action is kept.
    if (std::dynamic_pointer_cast<ActionSpeak>(action)) {
        if (action->Parameter(kSpeechMessage).toString().isEmpty())
            action->Parameter(kSpeechMessage, Variant(speechText));
    } else if (std::dynamic_pointer_cast<ActionPlaySystemSnd>(action)) {
        if (action->Parameter(kSound).toString().isEmpty())
            action->Parameter(kSound, Variant(systemSound));
    }
}

void ActionKindRules::remember(const ActionPtr& action, const std::function<void(const QString&)>& speechText,
                               const std::function<void(const QString&)>& systemSound) {
    if (std::dynamic_pointer_cast<ActionSpeak>(action))
        speechText(action->Parameter(kSpeechMessage).toString());
    else if (std::dynamic_pointer_cast<ActionPlaySystemSnd>(action))
        systemSound(action->Parameter(kSound).toString());
}

void ActionKindRules::attachContainer(const ActionPtr& action, TimersContainer* container) {
    // A log-status action takes the container, and a combo passes it to each of its steps
    // recursively. Other kinds are left alone.
    if (auto logStatus = std::dynamic_pointer_cast<ActionLogStatus>(action)) {
        logStatus->ActionContainerSource(container);
    } else if (auto combo = std::dynamic_pointer_cast<ActionCombo>(action)) {
        for (std::int32_t index = 0; index < combo->ActionCount(); ++index)
            attachContainer(combo->ActionGet(index), container);
    }
}

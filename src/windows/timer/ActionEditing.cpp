/*
 * Shared steps of editing a timer's action: changedKind decides whether a kind picked in the
 * pop-up needs a new action, setup runs the action's editor and reports how it ended, and
 * buttonCaption names the edit button. For speak and system-sound actions, setup fills an empty
 * message or sound with the preferences' last-used value before editing and stores the edited
 * value back only after a confirmed edit.
 */
#include "windows/timer/ActionEditing.h"

#include "actions/ActionCombo.h"
#include "actions/ActionSpeak.h"
#include "foundation/Locales.h"
#include "platform/Dictionary.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "timers/ActionFactory.h"
#include "timers/ActionPlaySystemSnd.h"
#include "windows/timer/TimerWindowCompanions.h"

namespace {
const QString kMessage = QStringLiteral("MESG");
const QString kSound = QStringLiteral("URL");

// The parameter that keeps a last-used value for the action's kind; empty for other kinds.
QString rememberedParameter(const ActionPtr& action) {
    if (std::dynamic_pointer_cast<ActionSpeak>(action))
        return kMessage;
    if (std::dynamic_pointer_cast<ActionPlaySystemSnd>(action))
        return kSound;
    return QString();
}
} // namespace

// Picking the kind the current action already has gives nullptr, so nothing is replaced; for
// example a current "ActionSpeak" with kind "actionspeak" matches regardless of case.
ActionPtr ActionEditing::changedKind(const QString& kind, const ActionPtr& current) {
    if (current && current->Name().compare(kind, Qt::CaseInsensitive) == 0)
        return nullptr;
    return ActionFactory::NewAction(kind);
}

ActionEditing::Outcome ActionEditing::setup(const ActionPtr& action, AppPreferences* prefs, Window* parent,
                                            Window* container) {
    if (!action)
        return Outcome::Nothing;
    // The empty action and actions without an editor need no dialog, and the caller applies them
    // directly.
    if (action->Name().compare(QStringLiteral("ActionNone"), Qt::CaseInsensitive) == 0 || !action->HasGUI())
        return Outcome::TakenAtOnce;

    const QString remembered = rememberedParameter(action);
    // A last-used value is put in only where the parameter is still empty, so an action's own
    // message or sound is kept.
    if (prefs && !remembered.isEmpty() && action->Parameter(remembered).toString().isEmpty())
        action->Parameter(remembered, Variant(remembered == kMessage ? prefs->lastUsedSpeakMessage()
                                                                     : prefs->lastUsedSystemSound()));

    // The editor reads the action from "ACTION" and marks a confirmed edit by adding "UPDATE",
    // which is checked below.
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    // Both editors close at once without a timer window as the action's context.
    if (!container)
        return Outcome::Cancelled;
    // A combo action opens the combo editor, which takes no parent window.
    if (std::dynamic_pointer_cast<ActionCombo>(action))
        TimerWindowCompanions::current().ActionsComboEntryPoint(editor, container);
    else
        TimerWindowCompanions::current().ActionSetupEntryPoint(editor, parent, container);
    if (!editor->hasKey(QStringLiteral("UPDATE")))
        return Outcome::Cancelled;

    // Only a confirmed edit becomes the new last-used value.
    if (prefs && remembered == kMessage)
        prefs->lastUsedSpeakMessage(action->Parameter(kMessage).toString());
    else if (prefs && remembered == kSound)
        prefs->lastUsedSystemSound(action->Parameter(kSound).toString());
    return Outcome::Confirmed;
}

QString ActionEditing::buttonCaption(const ActionPtr& action) {
    if (!action)
        return QString();
    return action->HasGUI() ? Locales::localizedAction(QStringLiteral("Edit")) + QStringLiteral("...")
                            : Locales::localizedAction(QStringLiteral("Test"));
}

/*
 * Decides how an action holder takes a chosen kind or re-edits its own action. changedKind turns a
 * popup choice into a new action, or into nil when the kind is already current; setup sends an
 * action with settings to the combined-action editor or the setup sheet through
 * TimerWindowCompanions, and reports what the holder should do from what the editor left in a
 * shared dictionary. buttonCaption names the button beside the kind.
 */
#include "windows/host/ActionEditing.h"

#include "actions/ActionKindRules.h"
#include "foundation/Locales.h"
#include "gui/Window.h"
#include "platform/DeletionHold.h"
#include "platform/Dictionary.h"
#include "platform/Variant.h"
#include "storage/AppPreferences.h"
#include "timers/ActionFactory.h"
#include "windows/host/TimerWindowCompanions.h"

// The kind is compared without regard to letter case, so a kind differing from the current name
// only in case counts as current and gives nil.
ActionPtr ActionEditing::changedKind(const QString& kind, const ActionPtr& current) {
    if (current && current->Name().compare(kind, Qt::CaseInsensitive) == 0)
        return nullptr;
    return ActionFactory::NewAction(kind);
}

ActionEditing::Outcome ActionEditing::setup(const ActionPtr& action, AppPreferences* prefs, Window* parent,
                                            Window* container) {
    // A nil action, such as changedKind's answer for the current kind, leaves the holder as it is.
    if (!action)
        return Outcome::Nothing;
    const ActionKindRules::Editor kind = ActionKindRules::editorOf(action);
    if (kind == ActionKindRules::Editor::None)
        return Outcome::TakenAtOnce;

    // The remembered speech text and sound are put in before the editor opens, so that it shows
    // them prefilled.
    if (prefs)
        ActionKindRules::putRemembered(action, prefs->lastUsedSpeakMessage(), prefs->lastUsedSystemSound());

    // The editor's loop may outlast a close of either window (another window's action waiting
    // inside it): they stay until the holder is back in the event loop.
    const DeletionHold holdParent(parent);
    const DeletionHold holdContainer(container);
    // The editor reads the action under "ACTION" and marks a confirmation by adding "UPDATE".
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    // Both editors close at once without a timer window as the action's context.
    if (!container)
        return Outcome::Cancelled;
    if (kind == ActionKindRules::Editor::CombinedEditor)
        TimerWindowCompanions::current().ActionsComboEntryPoint(editor, container);
    else
        TimerWindowCompanions::current().ActionSetupEntryPoint(editor, parent, container);
    // Tested before "UPDATE": once the holder's window is closing, the holder must not store
    // anything into it, even when the editor confirmed.
    if (holdParent.deletionAsked())
        return Outcome::WindowClosed;
    if (!editor->hasKey(QStringLiteral("UPDATE")))
        return Outcome::Cancelled;

    // The values are remembered only on confirmation, so a cancelled editor changes nothing the
    // next action starts from.
    if (prefs) {
        ActionKindRules::remember(
            action, [prefs](const QString& text) { prefs->lastUsedSpeakMessage(text); },
            [prefs](const QString& sound) { prefs->lastUsedSystemSound(sound); });
    }
    return Outcome::Confirmed;
}

// An action with settings gets the localized "Edit" plus "...", any other one the localized
// "Test".
QString ActionEditing::buttonCaption(const ActionPtr& action) {
    if (!action)
        return QString();
    return action->HasGUI() ? Locales::localizedAction(QStringLiteral("Edit")) + QStringLiteral("...")
                            : Locales::localizedAction(QStringLiteral("Test"));
}

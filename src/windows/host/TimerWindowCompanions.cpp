/*
 * Gives the timer window's companions their default answers: Iconize shows the owner again at
 * once, and the quit alert asks through the dialog service. current and setCurrent go through
 * InstalledService, which answers with these defaults until the application installs its own
 * companions.
 */
#include "windows/host/TimerWindowCompanions.h"

#include "gui/Window.h"
#include "platform/Bundle.h"
#include "platform/DialogService.h"
#include "platform/InstalledService.h"
#include "platform/Variant.h"

namespace {
// Until the application installs its own, companions that open nothing answer.
using InstalledCompanions = InstalledService<TimerWindowCompanions, TimerWindowCompanions>;
// Without a main bundle the key itself is the text, so the alert still shows English wording.
QString lookUp(const QString& key, const QString& table) {
    const std::shared_ptr<Bundle> bundle = Bundle::main();
    return bundle ? bundle->localizedString(key, QString(), table) : key;
}
} // namespace

void TimerWindowCompanions::Iconize(Window* owner, TimerServiceInterface*, std::int32_t, std::int32_t) {
    if (owner)
        owner->show();
}

void TimerWindowCompanions::AlertQuitDisplay(const DictionaryPtr& editor) {
    // A nil editor has nowhere to put the answer: no alert is shown.
    if (!editor)
        return;
    DialogService::Message message;
    message.icon = DialogService::Caution;
    message.message = lookUp(QStringLiteral("Quitting Application"), QStringLiteral("localizable"));
    message.explanation = lookUp(
        QStringLiteral("There are one or more timers currently running, are you sure you want to quit?"),
        QStringLiteral("localizable"));
    message.actionCaption = lookUp(QStringLiteral("Close"), QStringLiteral("actions"));
    message.cancelCaption = lookUp(QStringLiteral("Cancel"), QStringLiteral("actions"));
    message.cancelVisible = true;
    // Only the confirming button sets "ACTION"; Cancel leaves the dictionary untouched, so the
    // caller reads it as not confirmed.
    if (DialogService::current().showMessage(message) == DialogService::Button::Action)
        editor->setValue(Variant(QStringLiteral("ACTION")), Variant(true));
}

TimerWindowCompanions& TimerWindowCompanions::current() {
    return InstalledCompanions::get();
}

void TimerWindowCompanions::setCurrent(std::shared_ptr<TimerWindowCompanions> companions) {
    InstalledCompanions::set(std::move(companions));
}

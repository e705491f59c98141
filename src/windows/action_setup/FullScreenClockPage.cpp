/*
 * Binds the full-screen clock page's two check boxes, captioned on open, and writes each change
 * straight into the edited action. The announce box goes into the SPTM parameter and the beep box
 * into the action's beep-before-execution option.
 */
#include "windows/action_setup/FullScreenClockPage.h"

#include "actions/ActionFullScreenClock.h"
#include "gui/CheckBox.h"
#include "platform/StaticText.h"
#include "platform/Variant.h"
#include "timers/TimersContainer.h"

namespace {
const QString kSpeakTime = QStringLiteral("SPTM");
} // namespace

FullScreenClockPage::FullScreenClockPage(ActionSetupWindow& sheet)
    : ActionSetupPage(sheet), mAnnounce(control<CheckBox>("CheckAnnounceTime")),
      mBeep(control<CheckBox>("CheckPlayAlert")) {
    auto* heading = control<StaticText>("StaticText35");
    onOpen(heading, [heading] { heading->setText(localized("Options")); });
    onOpen(mAnnounce, [this] { mAnnounce->setCaption(localized("Announce the time")); });
    onOpen(mBeep, [this] { mBeep->setCaption(localized("Play Alert Beep")); });
    on(mAnnounce, &CheckBox::Action, [this] {
        // Nothing is written while no action is loaded.
        if (const ActionPtr& action = this->sheet().actionEdited())
            action->Parameter(kSpeakTime, Variant(mAnnounce->Value()));
    });
    on(mBeep, &CheckBox::Action, [this] {
        if (const ActionPtr& action = this->sheet().actionEdited())
            action->playAlertBeforeExec(mBeep->Value());
    });
}

bool FullScreenClockPage::SetAction(const ActionPtr& action) {
    const auto clockAction = std::dynamic_pointer_cast<ActionFullScreenClock>(action);
    if (!clockAction)
        return false;
    TimersContainer* const container = sheet().source();
    // Without a timer window the load raises, which closes the sheet unseen.
    if (!container)
        throw NilObjectException(QStringLiteral("FullScreenClockPage: no timer window"));
    clockAction->clock(container->TMCNT_SimpleClockInstance());
    // Both boxes take the stored values before the page is shown.
    mBeep->setValue(action->playAlertBeforeExec());
    mAnnounce->setValue(action->Parameter(kSpeakTime).toBool());
    sheet().showPage(15);
    return true;
}

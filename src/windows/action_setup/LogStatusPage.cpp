/*
 * Binds the log-status page: an email check box that enables the address, the subject and the
 * two-button option group. The address field is written into URL on every change, the subject is
 * only shown, and the option chosen is written into EVTFLG. Loading copies the action's parameters
 * into the controls, then hands the action the sheet's timer window.
 */
#include "windows/action_setup/LogStatusPage.h"

#include "actions/ActionLogStatus.h"
#include "controls/EditTimersEvents.h"
#include "foundation/Locales.h"
#include "gui/CheckBox.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "platform/StaticText.h"
#include "platform/TextFunctions.h"
#include "platform/Variant.h"

namespace {
const QString kEmail = QStringLiteral("EMAIL");
const QString kAddress = QStringLiteral("URL");
const QString kEventFlag = QStringLiteral("EVTFLG");
const QColor kSubjectColor(127, 127, 127);
} // namespace

LogStatusPage::LogStatusPage(ActionSetupWindow& sheet)
    : ActionSetupPage(sheet), mEmail(control<CheckBox>("CheckEmailLog")),
      mAddress(control<EditTimersEvents>("EditEmailLogAddress")),
      mSubject(control<EditField>("EditEmailLogSubject")),
      mOptions(sheet.radioGroup(QStringLiteral("RadioEmailLogOptions"))) {
    onOpen(mEmail, [this] { mEmail->setCaption(localized("Email Log")); });
    on(mEmail, &CheckBox::Action, [this] { CheckEmailLog_Action(); });
    auto* addressLabel = control<StaticText>("StaticText18");
    onOpen(addressLabel, [addressLabel] { addressLabel->setText(localized("Address")); });
    auto* subjectLabel = control<StaticText>("StaticText20");
    onOpen(subjectLabel, [subjectLabel] { subjectLabel->setText(localized("Subject")); });
    on(mAddress, &EditTimersEvents::TextChange, [this] { EditEmailLogAddress_TextChange(); });
    // The subject is drawn gray, set once here and not on each load.
    mSubject->setFieldTextColor(kSubjectColor);
    onOpen(mSubject, [this] { EditEmailLogSubject_Open(); });
    on(mSubject, &EditField::GotFocus, [this] { EditEmailLogSubject_GotFocus(); });
    // The group's captions are set when its first member opens.
    onOpen(mOptions->member(0), [this] { RadioEmailLogOptions_Open(); });
    connect(mOptions, &RadioGroup::Action, this,
            [this](int index) { RunGuarded([&] { RadioEmailLogOptions_Action(index); }); });
}

bool LogStatusPage::SetAction(const ActionPtr& action) {
    const auto logStatus = std::dynamic_pointer_cast<ActionLogStatus>(action);
    if (!logStatus)
        return false;
    mAddress->setText(action->Parameter(kAddress).toString());
    mEmail->setValue(action->Parameter(kEmail).toBool());
    // The mail controls follow the stored EMAIL value, not the check box's design default.
    mailOptionsEnabled(mEmail->Value());
    // The action mails the whole log for every flag but 0.
    mOptions->setSelectedIndex(action->Parameter(kEventFlag).toInt32() == 0 ? 0 : 1);
    logStatus->ActionContainerSource(sheet().source());
    sheet().showPage(12);
    return true;
}

void LogStatusPage::CheckEmailLog_Action() {
    // The value is written into the action before the mail controls follow it, and nothing is
    // written while no action is loaded.
    const bool email = mEmail->Value();
    if (const ActionPtr& action = sheet().actionEdited())
        action->Parameter(kEmail, Variant(email));
    mailOptionsEnabled(email);
}

void LogStatusPage::mailOptionsEnabled(bool enabled) {
    mAddress->setEnabled(enabled);
    mSubject->setEnabled(enabled);
    mOptions->member(0)->setEnabled(enabled);
    mOptions->member(1)->setEnabled(enabled);
}

void LogStatusPage::EditEmailLogAddress_TextChange() {
    if (const ActionPtr& action = sheet().actionEdited())
        action->Parameter(kAddress, Variant(mAddress->text()));
}

void LogStatusPage::EditEmailLogSubject_Open() {
    // The ^0 in the localized template is replaced by a fixed name, not by any setting.
    mSubject->setText(Replace(Locales::localizedString(QStringLiteral("^0 Log Date and Time")),
                              QStringLiteral("^0"), QStringLiteral("Tarvex Timer")));
}

void LogStatusPage::EditEmailLogSubject_GotFocus() {
    // The subject is only shown: no control keeps the focus, so the Edit menu has no target.
    if (QWidget* focused = sheet().focusWidget())
        focused->clearFocus();
}

void LogStatusPage::RadioEmailLogOptions_Open() {
    mOptions->member(0)->setCaption(localized("Log and send current state"));
    mOptions->member(1)->setCaption(localized("Log and send all the log"));
}

void LogStatusPage::RadioEmailLogOptions_Action(int index) {
    if (const ActionPtr& action = sheet().actionEdited())
        action->Parameter(kEventFlag, Variant(static_cast<std::int32_t>(index)));
}

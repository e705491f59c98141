/*
 * Binds the mail page's controls to the parameters of the mail action being edited. The address,
 * subject and body fields each write their text on every change, and the send choice writes a
 * boolean on every action of its radio group. SetAction refuses any action that is not a mail
 * action; otherwise it copies the stored address, subject, body and send flag into the controls
 * and shows page 4. Every caption is set as its control opens.
 */
#include "windows/action_setup/MailPage.h"

#include "actions/ActionURLMail.h"
#include "controls/EditTimersEvents.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "windows/action_setup/PageCaptions.h"

namespace {
const QString kMailURL = QStringLiteral("URL");
const QString kSubject = QStringLiteral("SUBJ");
const QString kBody = QStringLiteral("BODY");
const QString kMailSend = QStringLiteral("SEND");
const QString kScheme = QStringLiteral("mailto:");

// The page index that SetAction shows.
constexpr int kMailPage = 4;
// The members of RadioMailSend.
constexpr int kSendNow = 0;
constexpr int kComposeOnly = 1;
} // namespace

MailPage::MailPage(ActionSetupWindow& window) : ActionSetupPage(window) {
    PageCaptions::labels(window, this,
                         {{"StaticText8", "Address"},
                          {"StaticText10", "Subject"},
                          {"StaticText11", "Body"},
                          {"StaticText38", "Options"}});
    RadioGroup* send = window.radioGroup(QStringLiteral("RadioMailSend"));
    const char* captions[] = {"Send the email right away with this application",
                              "Just compose the email in your email client without sending it"};
    // captions is indexed by the member index, so its order must follow kSendNow and kComposeOnly.
    for (const int index : {kSendNow, kComposeOnly}) {
        RadioButton* member = send->member(index);
        const char* caption = captions[index];
        onOpen(member, [member, caption] { member->setCaption(localized(caption)); });
    }
    // SEND is true only while the first member is selected; composing only stores false.
    on(send, &RadioGroup::Action,
       [this, send] { sheet().actionEdited()->Parameter(kMailSend, send->selectedIndex() == kSendNow); });

    EditTimersEvents* address = control<EditTimersEvents>("EditMailAddress");
    // The typed address is passed through withoutScheme with "mailto:" before it is stored under
    // URL.
    on(address, &EditField::TextChange, [this, address] {
        sheet().actionEdited()->Parameter(kMailURL, ActionShowURL::withoutScheme(address->text(), kScheme));
    });
    const struct {
        const char* control;
        const QString& key;
    } texts[] = {{"EditMailSubject", kSubject}, {"EditMailBody", kBody}};
    for (const auto& text : texts) {
        EditTimersEvents* field = control<EditTimersEvents>(text.control);
        // A copy of the key, so each lambda owns its own string.
        const QString key = text.key;
        on(field, &EditField::TextChange,
           [this, field, key] { sheet().actionEdited()->Parameter(key, field->text()); });
    }
}

bool MailPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionURLMail>(action))
        return false;
    control<EditTimersEvents>("EditMailAddress")->setText(action->Parameter(kMailURL).toString());
    control<EditTimersEvents>("EditMailSubject")->setText(action->Parameter(kSubject).toString());
    control<EditTimersEvents>("EditMailBody")->setText(action->Parameter(kBody).toString());
    // A stored true selects sending now; false selects composing only.
    sheet()
        .radioGroup(QStringLiteral("RadioMailSend"))
        ->setSelectedIndex(action->Parameter(kMailSend).toBool() ? kSendNow : kComposeOnly);
    sheet().showPage(kMailPage);
    return true;
}

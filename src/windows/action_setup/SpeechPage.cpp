/*
 * Edits speak actions. SetAction refuses any other kind, installs the speak options pane, loads
 * MESG into the field and shows page 5. Every change of the text writes MESG back. After both,
 * checkSpeakMessage sets the sheet's buttons from whether the field holds text.
 */
#include "windows/action_setup/SpeechPage.h"

#include "actions/ActionSpeak.h"
#include "controls/ActionOptionsPane.h"
#include "controls/EditTimersEvents.h"
#include "gui/PushButton.h"
#include "platform/StaticText.h"
#include "platform/Variant.h"

namespace {
const QString kMessage = QStringLiteral("MESG");
} // namespace

SpeechPage::SpeechPage(ActionSetupWindow& sheet)
    : ActionSetupPage(sheet), mMessage(control<EditTimersEvents>("EditSpeakMessage")) {
    auto* heading = control<StaticText>("StaticText14");
    onOpen(heading, [heading] { heading->setText(localized("Type in a message to speak")); });
    auto* options = control<StaticText>("StaticText29");
    onOpen(options, [options] { options->setText(localized("Options")); });
    on(mMessage, &EditTimersEvents::TextChange, [this] { EditSpeakMessage_TextChange(); });
}

bool SpeechPage::SetAction(const ActionPtr& action) {
    if (!std::dynamic_pointer_cast<ActionSpeak>(action))
        return false;
    sheet().useOptionsPane(control<ActionOptionsPane>("ActionOptionsSpeakMessage"));
    mMessage->setText(action->Parameter(kMessage).toString());
    // Run before the page shows, so a loaded empty message already opens with Done and Test
    // disabled.
    checkSpeakMessage();
    sheet().showPage(5);
    return true;
}

void SpeechPage::EditSpeakMessage_TextChange() {
    // Without an edited action only the buttons are updated.
    if (const ActionPtr& action = sheet().actionEdited())
        action->Parameter(kMessage, Variant(mMessage->text()));
    checkSpeakMessage();
}

void SpeechPage::checkSpeakMessage() {
    auto* done = control<PushButton>("BtnApply");
    auto* cancel = control<PushButton>("BtnClose");
    auto* test = control<PushButton>("BtnTest");
    const bool hasText = !mMessage->text().isEmpty();
    done->setEnabled(hasText);
    // Exactly one of Cancel and Done is the default: empty text makes Cancel the default.
    cancel->setDefault(!hasText);
    done->setDefault(hasText);
    test->setEnabled(hasText);
}

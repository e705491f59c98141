#pragma once

#include "windows/action_setup/ActionSetupPage.h"

class EditTimersEvents;

// The speech page (5): the text the action speaks, written into "MESG" as the field holds it.
// While the text is empty the sheet can be neither confirmed nor tested: Done and Test are
// disabled and Cancel is the default button.
class SpeechPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit SpeechPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    void EditSpeakMessage_TextChange();
    void checkSpeakMessage();

    EditTimersEvents* mMessage;
};

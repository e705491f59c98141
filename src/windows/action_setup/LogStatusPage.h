#pragma once

#include "windows/action_setup/ActionSetupPage.h"

class CheckBox;
class EditField;
class EditTimersEvents;
class RadioGroup;

// The log-status page (12): whether the status is mailed ("EMAIL"), to which address ("URL"),
// and whether the mail holds the current state or the whole log ("EVTFLG" 0 or 1). The subject
// field only shows the subject's pattern. Loading hands the sheet's timer window to the action,
// which reports on it.
class LogStatusPage : public ActionSetupPage {
    Q_OBJECT
public:
    explicit LogStatusPage(ActionSetupWindow& sheet);

    bool SetAction(const ActionPtr& action) override;

private:
    void CheckEmailLog_Action();
    void EditEmailLogAddress_TextChange();
    void EditEmailLogSubject_Open();
    void EditEmailLogSubject_GotFocus();
    void RadioEmailLogOptions_Open();
    void RadioEmailLogOptions_Action(int index);
    void mailOptionsEnabled(bool enabled);

    CheckBox* mEmail;
    EditTimersEvents* mAddress;
    EditField* mSubject;
    RadioGroup* mOptions;
};

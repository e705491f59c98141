#pragma once

#include "gui/ContainerControl.h"
#include "timers/Action.h"

class CheckBox;
class EditTimersEvents;

// The pane that edits the options every action has for the moment before it runs: beep first, show
// an alert box first, and the alert box's text. It edits the action it is given in place, so a change
// in the pane is a change of the action at once; undoing is the holder's affair.
class ActionOptionsPane : public ContainerControl {
    Q_OBJECT
public:
    static constexpr int kWidth = 272;
    static constexpr int kHeight = 115;

    explicit ActionOptionsPane(QWidget* parent = nullptr);

    // Makes action the edited action and shows its options; nil detaches the pane and keeps what the
    // controls show.
    void init(const ActionPtr& action);
    const ActionPtr& action() const { return mAction; }

    CheckBox* CheckPlayAlert() const { return mCheckPlayAlert; }
    CheckBox* CheckDisplayAlert() const { return mCheckDisplayAlert; }
    EditTimersEvents* EditAlert() const { return mEditAlert; }

Q_SIGNALS:
    // The alert field got the keyboard focus (the field), or lost it (nullptr): the holder's Edit menu
    // follows the focused text field.
    void TextEditChanged(EditTimersEvents* field);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CheckPlayAlert_Open();
    void CheckPlayAlert_Action();
    void CheckDisplayAlert_Open();
    void CheckDisplayAlert_Action();
    void EditAlert_TextChange();
    void EditAlert_GotFocus();
    void EditAlert_LostFocus();

    ActionPtr mAction;
    CheckBox* mCheckPlayAlert;
    CheckBox* mCheckDisplayAlert;
    EditTimersEvents* mEditAlert;
};

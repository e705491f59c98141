#pragma once

#include "gui/ContainerControl.h"
#include "platform/FolderItem.h"
#include "timers/Action.h"

#include <cstdint>
#include <memory>

class BevelButton;
class PopUpMenuActions;

namespace Ui {
class PrefGeneralHandler;
}

// The General pane. Its two top rows choose the action run when the application starts (row 0) and
// when it quits (row 1): a popup of action kinds and a button that edits the action ("Edit...") or,
// for a kind without settings, runs it once ("Test"). Below them: asking before quitting while timers
// run, keeping the event log and mailing it at a rate to an address, the chime intervals of the
// stopwatch and count-down and of the alarm clock with their little arrows, and the chime sound.
// Each control shows its preference when it opens and writes it back at every change.
class PrefGeneralHandler : public ContainerControl {
    Q_OBJECT
public:
    explicit PrefGeneralHandler(QWidget* parent = nullptr);
    ~PrefGeneralHandler() override;

private:
    void PopupAction_Open(int index);
    void PopupAction_Change(int index);
    void BtnEditAction_Action(int index);
    void CheckUpdateLog_Open();
    void CheckUpdateLog_Action();
    void CheckMailLog_Open();
    void CheckMailLog_Action();
    void PopupMailLog_Open();
    void PopupMailLog_Change();
    void EditMailLog_Open();
    void EditMailLog_TextChange();
    void TickerTime1_Open();
    void TickerTime1_DataChange(double seconds);
    void TickerTime2_Open();
    void TickerTime2_DataChange(double seconds);
    void PopupTickerSound_Open();
    void PopupTickerSound_Change();
    void CheckAlertOnQuit_Open();
    void CheckAlertOnQuit_Action();

    // Applies action to row index, through its editor when the kind has settings.
    // false when the preferences window was closed while the editor ran: the pane is going.
    bool Action_Setup(const ActionPtr& action, int index);
    void MailLogOptionsEnabled(bool enabled);
    // Appends the chime sounds to their popup and selects selected (row 0 when it is not listed).
    void SoundsSystemCreateList(const FolderItemPtr& selected);
    // Plays file once as a preview.
    static void PlaySystemSound(const FolderItemPtr& file);

    // The stored action of row index, and storing one there.
    static ActionPtr storedAction(int index);
    static void storeAction(int index, const ActionPtr& action);
    PopUpMenuActions* popupAction(int index) const;
    BevelButton* btnEditAction(int index) const;
    // Shows and captions the button of row index for its stored action.
    void showEditButton(int index);

    // True only while the chime sound list is filled at open: selections then play nothing.
    bool pJustOpenFlag = false;
    std::unique_ptr<Ui::PrefGeneralHandler> ui;
};

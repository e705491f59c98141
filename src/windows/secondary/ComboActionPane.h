#pragma once

#include "gui/ContainerControl.h"
#include "timers/Action.h"

#include <QPointer>
#include <cstdint>
#include <memory>

class ComboPaneActionHandler;
class Window;

namespace Ui {
class ComboActionPane;
}

// One row of the combined-action editor: the popup of action kinds (the combined action itself is
// not offered), the button that edits the row's action ("Edit...") or runs it ("Test"), and the
// buttons that ask the editor for a new row below this one or for this row's removal.
//
// The row owns its own action: a copy of the sub-action it was given, or a new action of the kind
// the user picked (taken as ActionEditing takes a kind). The editor collects the rows' actions only
// when the user confirms.
class ComboActionPane : public ContainerControl {
    Q_OBJECT
public:
    explicit ComboActionPane(QWidget* parent = nullptr);
    ~ComboActionPane() override;

    // Called once, after the row has opened: src is the timer window of the combined action, handed
    // on to the action setup sheet; handler hears the row's requests. A copy of action becomes the
    // row's action and its kind is selected; without action the first kind of the popup is chosen as
    // the user would choose it.
    void init(Window* src, ComboPaneActionHandler* handler, const ActionPtr& action);
    // Unique among the rows of the process, hence of one editor.
    std::int32_t identifier() const { return pPaneIdentifier; }
    // Runs the row's action directly (no beep, no alert), through the editor, which calls the run off
    // when it closes.
    void startTest();
    // Stops the row's action while it runs.
    void endTest();
    // The row's own action; nil when it has none.
    ActionPtr getAction() const { return pAction; }
    // The editor shows the delete button on every row but its first.
    void showDeleteButton();

private:
    void PopUpActions_Open();
    void PopUpActions_Change();
    void BtnAction_Open();
    void BtnAction_Action();
    void BtnDelete_Open();
    void BtnDelete_Action();
    void BtnAdd_Open();
    void BtnAdd_Action();
    void Action_Setup(const ActionPtr& action);
    // Runs action, when it is set up, through the editor.
    void runTest(const ActionPtr& action);

    std::unique_ptr<Ui::ComboActionPane> ui;
    ActionPtr pAction;
    QPointer<Window> pSrc;
    std::int32_t pPaneIdentifier = 0;
    ComboPaneActionHandler* pRequestHandler = nullptr;
};

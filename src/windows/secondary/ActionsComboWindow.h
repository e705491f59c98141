#pragma once

#include "gui/Window.h"
#include "platform/Dictionary.h"
#include "timers/Action.h"
#include "windows/secondary/ComboPaneActionHandler.h"

#include <QPointer>
#include <memory>
#include <vector>

class ActionCombo;
class ComboActionPane;
class ContentScroller;

namespace Ui {
class ActionsComboWindow;
}

// The modal editor of one combined action: one row per sub-action, stacked from the top (ten at
// most), with Done, Cancel and Test. It grows with its rows but stays on the free area of its
// screen: where that is too short, the rows scroll above the buttons. It works on copies: each row copies its
// sub-action, and the combined action is rewritten, in place, only by Done, which also sets "UPDATE" in the
// editor dictionary. Cancel and Escape leave both untouched. A new window serves each edit.
class ActionsComboWindow : public Window, public ComboPaneActionHandler {
    Q_OBJECT
public:
    // The most rows the editor holds.
    static constexpr int kMaxRows = 10;
    // Every row's height: the stack grows and shrinks by it.
    static constexpr int kRowHeight = 49;

    explicit ActionsComboWindow(QWidget* parent = nullptr);
    ~ActionsComboWindow() override;

    // Edits the combined action under params' "ACTION" for the timer window src and returns when
    // the window has closed. Without src, params, an action or with an action that is no combined
    // action, it closes at once without showing.
    void EntryPoint(const DictionaryPtr& params, Window* src);

    void addRequest(std::int32_t paneId) override;
    void removeRequest(std::int32_t paneId) override;
    bool editorClosed() const override { return mClosed; }
    void runTest(const ActionPtr& action) override;

    // The rows in display order.
    const std::vector<ComboActionPane*>& panes() const { return pPanes; }
    // The area the rows scroll in.
    ContentScroller* rowsScroller() const { return mRows; }

protected:
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    void Event_Close() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Fills the rows from action; false when it is no combined action.
    bool SetActionItem(const ActionPtr& action);
    void insertPane(int after, const ActionPtr& action);
    void removePane(int index);
    int PaneIndexForIdentifier(std::int32_t id) const;
    void ApplyConfig();
    void Test();
    // The height the rows need, as much of it as the screen's free height allows; the buttons keep
    // their distance to the bottom edge, and the window stays on the screen.
    void fitRows();

    std::unique_ptr<Ui::ActionsComboWindow> ui;
    ContentScroller* mRows = nullptr;
    // Kept on the screen with the window manager's frame since it was last shown.
    bool mPlacedWithFrame = false;
    // Set as the editor closes: a Test under way tries no further rows.
    bool mClosed = false;
    // The actions of the Tests under way (the rows' own and the editor's), once for each run: the
    // editor calls them off as it closes, whatever has become of their rows.
    std::vector<ActionPtr> mTested;
    DictionaryPtr pParamsPtr;
    QPointer<Window> pSrc;
    std::vector<ComboActionPane*> pPanes;
    std::shared_ptr<ActionCombo> pActionEdited;
};

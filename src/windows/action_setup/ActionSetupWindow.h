#pragma once

#include "gui/ContentScroller.h"
#include "gui/Window.h"
#include "platform/Dictionary.h"
#include "platform/RuntimeException.h"
#include "timers/Action.h"

#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

class ActionOptionsPane;
class ActionSetupPage;
class DraggableWindow;
class PagePanel;
class PushButton;
class RadioGroup;
class TimersContainer;

namespace Ui {
class ActionSetupWindow;
}

// The sheet that edits one action in place: one page of its 18-page panel for each kind with
// settings. The caller hands it an editor dictionary holding the action under "ACTION"; every
// change on the page is written into that action at once, Test runs it as a timer would, and only
// Done reports back, storing the action again under "ACTION" and true under "UPDATE". Cancel and
// Escape close it and leave the dictionary alone (the action keeps what was changed: a caller
// that needs its action unchanged passes a copy).
//
// The page groups (ActionSetupPage) are made by the window, bind to its controls by name and reach
// the edited action, the container, the option pane and the page selection through it.
class ActionSetupWindow : public Window {
    Q_OBJECT
public:
    // The sheet with every control built and opened (captions set), on page 0 and 555 high.
    explicit ActionSetupWindow(QWidget* parent = nullptr);
    ~ActionSetupWindow() override;

    // The timer window's entry: parent is also the timer container. Returns when the sheet has
    // closed; a missing argument, no action under "ACTION", or a failure while loading closes the
    // sheet unseen.
    void EntryPoint(const DictionaryPtr& params, DraggableWindow* parent);
    // The entry of the combined-action rows and the preferences: the sheet over parent's window,
    // container the timer window the action belongs to. The same contract.
    void EntryPoint(const DictionaryPtr& params, Window* parent, TimersContainer* container);

    // What the entry operations do before the sheet is shown: checks the arguments, loads the action
    // and sets the height. False when the sheet has closed instead (nothing to show).
    bool LoadAction(const DictionaryPtr& params, Window* parent, TimersContainer* container);

    // Opens a new sheet on editor's action modal within parent, the action belonging to the timer
    // window container (which must be a timer window), and returns when it has closed. This is what
    // the timer windows' companions run for their action setup.
    static void Edit(const DictionaryPtr& editor, Window* parent, Window* container);

    // --- what the page groups use ---

    // The control of that name; a lookup by name never reaches the controls inside an option pane
    // (those are reached through their pane). Raises NilObjectException when there is none.
    template <typename Control> Control* control(const QString& name) const {
        auto* found = dynamic_cast<Control*>(controlNamed(name));
        if (!found)
            throw NilObjectException(QStringLiteral("ActionSetupWindow: no control ") + name);
        return found;
    }
    // The radio-button array of that name (its members are named "<name>_<index>").
    RadioGroup* radioGroup(const QString& name) const;

    // The action being edited; nil until one is loaded.
    const ActionPtr& actionEdited() const { return pActionEdited; }
    // The timer window the action belongs to (not owned; valid while the sheet is up).
    TimersContainer* source() const { return pSrc; }
    // Initialises pane with the edited action and makes it the option pane of the page on show.
    void useOptionsPane(ActionOptionsPane* pane);
    ActionOptionsPane* optionsPane() const { return pOptionsPane; }
    // Shows page (0 … 17) of the panel.
    void showPage(int page);
    int pageShown() const;
    // True from the sheet's opening until a page consumes it.
    bool justOpened() const { return pJustOpenFlag; }
    void consumeJustOpened() { pJustOpenFlag = false; }
    // The window height that fits the page on show: its lowest visible control's bottom plus 80;
    // the present height when the page shows nothing.
    std::int32_t ManageWindowHeight() const;
    // Sets the sheet's height, never more than the free height of its screen (less the window's
    // frame): a page that needs more scrolls above the bottom row, which stays anchored to the
    // bottom edge.
    void setSheetHeight(int height);
    // The area the page shows in: the page panel scrolls in it when the sheet is shorter than
    // the page.
    QScrollArea* pageScroller() const { return mPageScroller; }

    // The text field the Edit menu acts on; nullptr when none has the focus.
    QWidget* textTarget() const { return editTarget(); }

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    void Event_Resized() override;

private:
    void SetActionItem(const ActionPtr& action);
    void ApplyConfig();
    void BtnApply_Action();
    void BtnClose_Action();
    void BtnTest_Action();
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void trackTextFocus();
    void placeBottomRow();
    // Puts the page panel into the page scroller, keeping the design's tab order.
    void makePageScroll();
    QObject* controlNamed(const QString& name) const;

    std::unique_ptr<Ui::ActionSetupWindow> ui;
    std::vector<std::unique_ptr<ActionSetupPage>> mPages;
    std::vector<RadioGroup*> mRadioGroups;

    ActionPtr pActionEdited;
    DictionaryPtr pParamsPtr;
    bool pJustOpenFlag = false;
    // Set as the sheet closes: a Test under way touches it no more.
    bool mClosed = false;
    TimersContainer* pSrc = nullptr;
    ActionOptionsPane* pOptionsPane = nullptr;
    // Whether the loading showed a page for the action.
    bool mPageChosen = false;
    ContentScroller* mPageScroller = nullptr;
    // The window the sheet opens over.
    QPointer<QWidget> mOver;
    // The height of the page above the bottom row when the whole page shows.
    int mPageHeight = 0;
};

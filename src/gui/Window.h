#pragma once

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class EditField;
class LineEditField;
class MenuBar;
class NestedEventLoop;
class PushButton;
class QAction;
class QEventLoop;
class QMouseEvent;

// The framework's window: a top-level widget whose geometry is that of its content area in screen
// coordinates, built from a design and then opened once.
//
// Opening: when the window's design is built, the subclass calls openWindow(); it opens every
// control of the window (OpenControls) and then raises the window's own Open. Showing a window that
// has not been opened opens it first, so Open always comes before the first show. A window closed
// by its own Open handling is not shown.
//
// Events: each framework event is a protected virtual Event_<name> that a subclass overrides; the
// default raises the Qt signal of that name to whoever holds the window (Close raises Closed, since
// Close() is the operation that closes). Events that answer a Boolean ask the std::function member
// on<name> by default.
//
// Keys: Return and Enter press the window's default push button, Escape its cancel button, when the
// focused control leaves the key to the window and Event_KeyDown does not handle it.
class QMenuBar;

class Window : public QWidget {
    Q_OBJECT
public:
    // The window's frame, in the framework's numbering.
    enum Frame { Document = 0, MovableModal = 1, PlainBox = 4, GlobalFloating = 7, Sheet = 8 };

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The content area, in screen coordinates; setting one moves or resizes the window.
    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    // The content area's size: below the window's own menu bar when it shows one.
    int Width() const { return geometry().width(); }
    int Height() const { return geometry().height() - mMenuBarHeight; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }

    // Size limits of the user's resizing; they hold while the window is resizable.
    int MinWidth() const { return mMinWidth; }
    int MinHeight() const { return mMinHeight; }
    int MaxWidth() const { return mMaxWidth; }
    int MaxHeight() const { return mMaxHeight; }
    void setMinWidth(int width);
    void setMinHeight(int height);
    void setMaxWidth(int width);
    void setMaxHeight(int height);
    // The limits the windows' designs give: 64 to 32000 pixels each way.
    static constexpr int kDesignMinSize = 64;
    static constexpr int kDesignMaxSize = 32000;
    void setDesignSizeLimits();

    // A window that is not resizable keeps the size it has (code may still set another size); a
    // resizable one can be sized by the user within its limits.
    bool Resizable() const { return mResizable; }

    // Gives the window its menu bar. Where the desktop shows a global menu bar the bar goes there;
    // elsewhere it stands at the top of the window, above the content area, and the window grows by
    // its height, so the controls keep the design's coordinates inside content(). Call it before the
    // design is built.
    void setWindowMenuBar(QMenuBar* bar);
    // The widget that holds the window's controls: the window itself, or the area below its menu bar.
    QWidget* content() { return mContent ? mContent : this; }
    int menuBarHeight() const { return mMenuBarHeight; }
    void setResizable(bool resizable);

    Frame frame() const { return mFrame; }
    // Sets the window kind; call it before the window is first shown.
    void setFrame(Frame frame);

    bool Visible() const { return isVisible(); }

    // Opens the window's controls, then raises Open; only the first call does anything.
    void openWindow();
    bool isWindowOpen() const { return mWindowOpened; }

    // Shows the window and brings it in front.
    void Show();
    // Shows the window application-modal and returns when it has been closed or hidden. The
    // window is not deleted while it runs: a deletion asked for meanwhile (deleteLater, a close that
    // deletes) is done once the caller is back in the event loop. Answers false when that happened:
    // the caller then uses the window no further.
    bool ShowModal();
    // Shows the window as a sheet of parent's window (window-modal) and returns when it has been
    // closed or hidden; closed while it or parent's window is active, it leaves parent's window in
    // front and active. parent owns the window only while it is shown this way. Neither window is
    // deleted while it runs (see ShowModal); answers false when either was closed meanwhile, so
    // that the caller touches neither any more.
    bool ShowModalWithin(QWidget* parent);
    // Closes the window as the close box does: CancelClose may keep it open. Asked again while the
    // window's close is under way, the close is not dropped (see closeAgainWhileClosing).
    void Close();
    // Minimises the window to the desktop's task bar; Minimize is raised once it is.
    void Minimize();

    void setVisible(bool visible) override;

    // Asked before the window closes; true keeps it open.
    std::function<bool()> onCancelClose;
    // Whether the close that CancelClose is asked about comes from the application quitting.
    static bool appQuitting();

    // Qt's quit passes over a window whose close event is still on the stack, held up by a wait that
    // runs above the question it asked (see CloseDecision). Before the quit closes the windows, each
    // such window whose question was answered Cancel decides its close as any window would (asked
    // where it asks), shown or put aside as its small floating window (which Qt's quit would only
    // show again); false when one stays open, which stops the quit. After a quit that went on, each
    // such window still open decides its close once more: a question can no longer be answered
    // then, so this closes the windows that a quit closes without asking (an action that quits, the
    // session's end), and the rest stay open as the program ends.
    static bool closeHeldWindowsBeforeQuit();
    static void closeHeldWindowsAfterQuit();
    // Asked for a key the focused control left to the window; true: handled.
    std::function<bool(QKeyEvent* event)> onKeyDown;

    // The Edit menu's commands on the text field that has the focus: Cut, Copy, Paste, Clear (which
    // empties the whole text) and Select All act on the window's edit target, a followed field
    // while it has the focus. A window binds them to the items of those names with
    // addEditMenuHandlers and enables them in its enabling step with enableEditMenuItems.
    void followTextFocus(EditField* field);
    void followTextFocus(LineEditField* field);
    // Makes field (an EditField or a LineEditField; nullptr: none) the edit target.
    void setEditTarget(QWidget* field) { mEditTarget = field; }
    QWidget* editTarget() const { return mEditTarget; }
    // Whether there is an edit target and it takes changes (is not read-only).
    bool editTargetWritable() const;
    // Where the items' keyboard shortcuts act: through the menu bar, or in this window itself (a
    // sheet blocks its parent's menu bar).
    enum class EditShortcuts { InMenuBar, InWindow };
    void addEditMenuHandlers(MenuBar& bar, EditShortcuts shortcuts = EditShortcuts::InMenuBar);
    // Copy and Select All while there is an edit target; Cut, Paste and Clear while it is writable.
    void enableEditMenuItems(MenuBar& bar) const;

    // A contextual click: the secondary button, or the primary one with the Meta key (the key that
    // makes a click contextual where Control is the command key).
    static bool IsContextualClick(const QMouseEvent* event);
    // The contextual menu on show; nullptr when none is.
    QMenu* contextualMenu() const { return mContextualMenu; }

Q_SIGNALS:
    void Open();
    void Closed();
    void Activate();
    void Deactivate();
    void Resizing();
    void Resized();
    void Maximize();
    void Moved();
    void Minimized();
    void MouseEnter();
    void MouseExit();

protected:
    virtual void Event_Open();
    virtual bool Event_CancelClose();
    virtual void Event_Close();
    virtual void Event_Activate();
    virtual void Event_Deactivate();
    // Raised at every size change of the shown window; Resized follows it.
    virtual void Event_Resizing();
    virtual void Event_Resized();
    // The window was zoomed to its largest size.
    virtual void Event_Maximize();
    virtual void Event_Moved();
    virtual bool Event_KeyDown(QKeyEvent* event);
    // The window was minimised (raises Minimized).
    virtual void Event_Minimize();
    // The pointer came over the window, or left it; moving over the window's own controls is
    // still over the window.
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    // A mouse button went down on the window itself (not on a control that takes the click); true:
    // handled. A contextual click that is not handled brings up the contextual menu.
    virtual bool Event_MouseDown(QMouseEvent* event);
    // Fills base, the window's contextual menu, for a contextual click at point (content
    // coordinates); the menu shows when it holds an item afterwards. Answers whether it was handled.
    virtual bool Event_ConstructContextualMenu(QMenu* base, const QPoint& point);
    // An item of the contextual menu (or of one of its submenus) was chosen; true: handled.
    virtual bool Event_ContextualMenuAction(QAction* item);

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // One decision on whether the window closes: a close event's, or one the window makes itself.
    // CancelClose may ask the user in a loop of its own (the quit question), and an action that
    // fires meanwhile may wait inside that loop: the question can be answered, but the loop cannot
    // return before the wait does, and all that time Qt counts the window as closing (it drops
    // close(), and its quit passes the window over). So an answer given while a loop of ours runs
    // above the question is carried out at once: the decision held up is settled, and the window
    // decides its close again itself, in which CancelClose takes the answer given (see
    // closeByItself). The held frames only finish once the waits above return.
    struct CloseDecision;
    // The decisions under way, of every window, outermost first.
    static std::vector<CloseDecision*>& closeDecisions();
    // The windows of those decisions, each once.
    static std::vector<QPointer<Window>> windowsDecidingClose();
    // Decides the close once more (CancelClose): closed from above meanwhile (while a wait held this
    // decision up), kept open (CancelClose said so, or the decision was settled from above), or to
    // go ahead here.
    // ClosedMeanwhileQuitOver: closed from above, and the quit the decision was part of is over (a
    // window stayed).
    enum class CloseOutcome { ClosedMeanwhile, ClosedMeanwhileQuitOver, Stays, GoesAhead };
    CloseOutcome decideClose();
    // What every close does once decided: Close raised, and the window out of the window list.
    void finishClose();
    // A close the window decides and carries out itself, while a close event of it is held up: Qt
    // would drop one asked now. Once decided it completes as Qt's would: the window leaves the screen
    // and the window list, its own runs are called off (they end the waits that held it up), and a
    // window deleted on close goes once the held frames have returned. True when it closed.
    bool closeByItself();
    // The question of the decision serial (asked in a loop of ours that a wait above held up) was
    // answered: that decision is settled, and its window decides its close now. Nothing when the
    // decision has returned meanwhile.
    static void settleHeldClose(std::uint64_t serial);
    // Whether a decision on the window's close is on the stack; whether one of them is not settled.
    bool closeUnderway() const;
    bool closeUndecided() const;
    // The close asked again (the close box, Close) while a close event of the window is still on the
    // stack: Qt drops a close asked then, and the close box would only take the window off the
    // screen, leaving a program without a window that runs until the wait ends. While the window's
    // question is up (or a wait runs inside its close check) the runs that hold the window are
    // called off, so that the close under way completes; once every decision under way was settled
    // (the question answered Cancel), the window decides its close anew, as any close would.
    void closeAgainWhileClosing();
    // Shows the contextual menu when the window fills it; false when it stays empty.
    bool showContextualMenu(const QPoint& point, const QPoint& globalPoint);
    bool runModal(Qt::WindowModality modality, QWidget* parent);
    void applySizeLimits();
    // The visible, enabled push button of this window with the default (or the cancel) role.
    PushButton* roleButton(bool defaultRole) const;
    // Runs the Edit menu item of that name on the edit target.
    void runEditCommand(const QString& item);

    int mMinWidth = 0;
    int mMinHeight = 0;
    int mMaxWidth = QWIDGETSIZE_MAX;
    int mMaxHeight = QWIDGETSIZE_MAX;
    bool mResizable = true;
    QMenuBar* mMenuBar = nullptr;
    QWidget* mContent = nullptr;
    int mMenuBarHeight = 0;
    Frame mFrame = Document;
    bool mWindowOpened = false;
    bool mOpening = false;
    bool mClosedWhileOpening = false;
    // The window closed while a close event of it was held up: the held events close nothing more.
    bool mCloseCompleted = false;
    QPointer<QEventLoop> mModalLoop;
    // While the window runs modal: its loop's place among ours, and the close decision the window
    // asks its question for (serial; 0: none).
    const NestedEventLoop* mModalNesting = nullptr;
    std::uint64_t mServedClose = 0;
    // The window this one runs as a sheet of, while it does.
    QPointer<QWidget> mModalWithin;
    // The sheet, or its window, was the active window as the sheet was being hidden.
    bool mAttendedAsHidden = false;
    QPointer<QMenu> mContextualMenu;
    QPointer<QWidget> mEditTarget;
    // The context of the focus connections: it goes before mEditTarget, so that a field losing
    // its focus while the window is destroyed no longer reaches it.
    QObject mEditFocusContext;
};

#include "gui/Window.h"

#include "gui/ApplicationQuitting.h"
#include "gui/EditField.h"
#include "gui/LineEditField.h"
#include "gui/MenuBar.h"
#include "gui/PushButton.h"
#include "gui/WindowList.h"
#include "platform/Control.h"
#include "platform/DeletionHold.h"
#include "platform/NestedEventLoop.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

namespace {
// The Edit menu's commands on either kind of text field; Clear empties the whole text.
struct WindowEditCommand {
    const char* item;
    bool changesText;
    void (*onEditField)(EditField& field);
    void (*onLineField)(LineEditField& field);
};

const WindowEditCommand kWindowEditCommands[] = {
    {"EditCut", true, [](EditField& field) { field.cut(); }, [](LineEditField& field) { field.cut(); }},
    {"EditCopy", false, [](EditField& field) { field.copy(); }, [](LineEditField& field) { field.copy(); }},
    {"EditPaste", true, [](EditField& field) { field.paste(); }, [](LineEditField& field) { field.paste(); }},
    {"EditClear", true, [](EditField& field) { field.setText(QString()); },
     [](LineEditField& field) { field.clear(); }},
    {"EditSelectAll", false,
     [](EditField& field) {
         field.setSelStart(0);
         field.setSelLength(field.textLength());
     },
     [](LineEditField& field) { field.selectAll(); }},
};

// Watches a window's platform window while the window's close is under way: a close that comes
// then (the close box) goes to the window instead of taking the platform window away.
class CloseUnderwayWatcher final : public QObject {
public:
    CloseUnderwayWatcher(QWindow* watched, std::function<void()> closeAgain)
        : mWatched(watched), mCloseAgain(std::move(closeAgain)) {
        if (watched)
            watched->installEventFilter(this);
    }
    ~CloseUnderwayWatcher() override {
        if (mWatched)
            mWatched->removeEventFilter(this);
    }
    CloseUnderwayWatcher(const CloseUnderwayWatcher&) = delete;
    CloseUnderwayWatcher& operator=(const CloseUnderwayWatcher&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != mWatched || event->type() != QEvent::Close)
            return false;
        // The platform window stays: the window decides what a close asked now does.
        event->ignore();
        mCloseAgain();
        return true;
    }

private:
    QPointer<QWindow> mWatched;
    std::function<void()> mCloseAgain;
};

std::uint64_t gCloseDecisionsMade = 0;

// Qt's widgets are at most QWIDGETSIZE_MAX wide and high; held within it, a place plus a size (a
// rectangle's far edge, a size plus the menu bar) cannot overflow an int.
int withinWidgetRange(int value, int lowest = -QWIDGETSIZE_MAX) {
    return std::clamp(value, lowest, QWIDGETSIZE_MAX);
}
} // namespace

struct Window::CloseDecision {
    explicit CloseDecision(Window& decided)
        : window(&decided), serial(++gCloseDecisionsMade), loopDepth(NestedEventLoop::depth()),
          quit(ApplicationQuitting::current()) {}

    Window* const window;
    const std::uint64_t serial;
    // How many of our loops ran as it began: a question asked for it runs its loop at this depth.
    const int loopDepth;
    // The quit it is part of (0: none).
    const std::uint64_t quit;
    // Decided from above while this one was held up: it decides nothing more.
    bool settled = false;
};

std::vector<Window::CloseDecision*>& Window::closeDecisions() {
    static std::vector<CloseDecision*> decisions;
    return decisions;
}

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {
    WindowList::add(this);
    ApplicationQuitting::watch();
}

bool Window::appQuitting() {
    return ApplicationQuitting::isQuitting();
}

Window::~Window() {
    WindowList::remove(this);
    if (mModalLoop)
        mModalLoop->quit();
}

void Window::setLeft(int left) {
    setGeometry(QRect(QPoint(withinWidgetRange(left), Top()), geometry().size()));
}

void Window::setTop(int top) {
    setGeometry(QRect(QPoint(Left(), withinWidgetRange(top)), geometry().size()));
}

void Window::setWidth(int width) {
    width = withinWidgetRange(width, 0);
    if (mResizable)
        resize(width, Height() + mMenuBarHeight);
    else
        setFixedSize(width, Height() + mMenuBarHeight);
}

void Window::setHeight(int height) {
    height = withinWidgetRange(height, 0);
    if (mResizable)
        resize(Width(), height + mMenuBarHeight);
    else
        setFixedSize(Width(), height + mMenuBarHeight);
}

void Window::setWindowMenuBar(QMenuBar* bar) {
    if (!bar || mMenuBar)
        return;
    mMenuBar = bar;
    bar->setParent(this);
    bar->setNativeMenuBar(true);
    if (bar->isNativeMenuBar())
        return;
    mMenuBarHeight = bar->sizeHint().height();
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("content"));
    const int contentHeight = std::max(0, height());
    resize(width(), contentHeight + mMenuBarHeight);
    bar->setGeometry(0, 0, width(), mMenuBarHeight);
    mContent->setGeometry(0, mMenuBarHeight, width(), contentHeight);
    bar->show();
    applySizeLimits();
}

void Window::setMinWidth(int width) {
    mMinWidth = width;
    applySizeLimits();
}

void Window::setMinHeight(int height) {
    mMinHeight = height;
    applySizeLimits();
}

void Window::setMaxWidth(int width) {
    mMaxWidth = width;
    applySizeLimits();
}

void Window::setMaxHeight(int height) {
    mMaxHeight = height;
    applySizeLimits();
}

void Window::setDesignSizeLimits() {
    mMinWidth = kDesignMinSize;
    mMinHeight = kDesignMinSize;
    mMaxWidth = kDesignMaxSize;
    mMaxHeight = kDesignMaxSize;
    applySizeLimits();
}

void Window::setResizable(bool resizable) {
    mResizable = resizable;
    applySizeLimits();
}

void Window::applySizeLimits() {
    if (mResizable) {
        // The limits are the content's: the menu bar comes on top.
        const auto withBar = [this](int height) {
            return static_cast<int>(std::min<qint64>(QWIDGETSIZE_MAX, qint64(height) + mMenuBarHeight));
        };
        setMinimumSize(mMinWidth, withBar(mMinHeight));
        setMaximumSize(mMaxWidth, withBar(mMaxHeight));
    } else {
        // Equal minimum and maximum sizes are what tells the window manager that the user cannot
        // resize the window.
        setFixedSize(geometry().size());
    }
}

void Window::setFrame(Frame frame) {
    mFrame = frame;
    switch (frame) {
    case Document:
        setWindowFlags(Qt::Window);
        break;
    case MovableModal:
        setWindowFlags(Qt::Dialog);
        break;
    case PlainBox:
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        break;
    case GlobalFloating:
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        break;
    case Sheet:
        setWindowFlags(Qt::Sheet);
        break;
    }
}

void Window::openWindow() {
    if (mWindowOpened)
        return;
    mWindowOpened = true;
    mOpening = true;
    OpenControls(this);
    Event_Open();
    mOpening = false;
}

void Window::setVisible(bool visible) {
    if (visible && !mWindowOpened) {
        // A failing Open handler must not keep the window from coming up half-built and silent:
        // the failure is reported and the window shows what it has.
        RunGuarded([this] { openWindow(); });
        mOpening = false;
        if (mClosedWhileOpening)
            return;
    }
    if (visible)
        WindowList::bringToFront(this);
    // Whether the sheet, or the window it belongs to, has the user's attention as it goes: asked
    // before Qt hides it, which takes the activation away at once.
    if (!visible && isVisible() && mModalWithin) {
        const QWidget* const active = QApplication::activeWindow();
        mAttendedAsHidden = active && (active == this || active == mModalWithin);
    }
    QWidget::setVisible(visible);
}

void Window::Show() {
    show();
    raise();
    activateWindow();
}

void Window::Minimize() {
    showMinimized();
}

bool Window::ShowModal() {
    return runModal(Qt::ApplicationModal, nullptr);
}

bool Window::ShowModalWithin(QWidget* parent) {
    return runModal(Qt::WindowModal, parent ? parent->window() : nullptr);
}

bool Window::runModal(Qt::WindowModality modality, QWidget* parent) {
    const QPointer<Window> self(this);
    const QPointer<QWidget> previousParent = parentWidget();
    // The user may close windows while the window runs, its own window too: while the loop is on
    // the stack they stay, and go once it has returned (another window's action may wait inside
    // this loop, so that it returns long after the user closed the sheet).
    const DeletionHold holdSelf(this);
    const DeletionHold holdParent(parent);
    const QPointer<QWidget> heldParent = parent;
    // Qt applies a modality when the window is shown.
    if (isVisible())
        hide();
    if (parent)
        setParent(parent, windowFlags());
    setWindowModality(modality);

    // The close decision this window asks its question for: one that began at this depth of our
    // loops, no loop between them.
    const std::vector<CloseDecision*>& decisions = closeDecisions();
    if (!decisions.empty() && decisions.back()->loopDepth == NestedEventLoop::depth())
        mServedClose = decisions.back()->serial;
    QEventLoop loop;
    const NestedEventLoop nesting;
    mModalLoop = &loop;
    mModalNesting = &nesting;
    mModalWithin = modality == Qt::WindowModal ? heldParent : nullptr;
    show();
    if (self && isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return false;
    mModalLoop = nullptr;
    mModalNesting = nullptr;
    mServedClose = 0;
    mModalWithin = nullptr;
    setWindowModality(Qt::NonModal);
    if (heldParent && parentWidget() == heldParent)
        setParent(previousParent, windowFlags());
    return !holdSelf.deletionAsked() && !holdParent.deletionAsked();
}

void Window::Event_Open() {
    Q_EMIT Open();
}

bool Window::Event_CancelClose() {
    return onCancelClose ? onCancelClose() : false;
}

void Window::Event_Close() {
    Q_EMIT Closed();
}

void Window::Event_Activate() {
    Q_EMIT Activate();
}

void Window::Event_Deactivate() {
    Q_EMIT Deactivate();
}

void Window::Event_Resizing() {
    Q_EMIT Resizing();
}

void Window::Event_Resized() {
    Q_EMIT Resized();
}

void Window::Event_Maximize() {
    Q_EMIT Maximize();
}

void Window::Event_Moved() {
    Q_EMIT Moved();
}

bool Window::Event_KeyDown(QKeyEvent* event) {
    return onKeyDown ? onKeyDown(event) : false;
}

void Window::Event_Minimize() {
    Q_EMIT Minimized();
}

void Window::Event_MouseEnter() {
    Q_EMIT MouseEnter();
}

void Window::Event_MouseExit() {
    Q_EMIT MouseExit();
}

void Window::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    RunGuarded([this] { Event_MouseEnter(); });
}

void Window::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    RunGuarded([this] { Event_MouseExit(); });
}

bool Window::Event_MouseDown(QMouseEvent* /*event*/) {
    return false;
}

bool Window::Event_ConstructContextualMenu(QMenu* /*base*/, const QPoint& /*point*/) {
    return false;
}

bool Window::Event_ContextualMenuAction(QAction* /*item*/) {
    return false;
}

bool Window::IsContextualClick(const QMouseEvent* event) {
    if (!event)
        return false;
    return event->button() == Qt::RightButton ||
           (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
}

void Window::mousePressEvent(QMouseEvent* event) {
    bool handled = false;
    RunGuarded([&] { handled = Event_MouseDown(event); });
    if (!handled && IsContextualClick(event)) {
        const QPoint point = content()->mapFrom(this, event->position().toPoint());
        handled = showContextualMenu(point, event->globalPosition().toPoint());
    }
    if (handled) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool Window::showContextualMenu(const QPoint& point, const QPoint& globalPoint) {
    if (mContextualMenu)
        mContextualMenu->close();
    // The menu goes away with its last use; a chosen item reaches the window before that.
    auto* menu = new QMenu(this);
    RunGuarded([&] { Event_ConstructContextualMenu(menu, point); });
    if (menu->actions().isEmpty()) {
        delete menu;
        return false;
    }
    connect(menu, &QMenu::triggered, this,
            [this](QAction* item) { RunGuarded([&] { Event_ContextualMenuAction(item); }); });
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    mContextualMenu = menu;
    menu->popup(globalPoint);
    return true;
}

void Window::Close() {
    if (closeUnderway())
        closeAgainWhileClosing();
    else
        close();
}

bool Window::closeUnderway() const {
    const std::vector<CloseDecision*>& decisions = closeDecisions();
    return std::any_of(decisions.begin(), decisions.end(),
                       [this](const CloseDecision* decision) { return decision->window == this; });
}

bool Window::closeUndecided() const {
    const std::vector<CloseDecision*>& decisions = closeDecisions();
    return std::any_of(decisions.begin(), decisions.end(), [this](const CloseDecision* decision) {
        return decision->window == this && !decision->settled;
    });
}

void Window::closeAgainWhileClosing() {
    if (mCloseCompleted)
        return;
    if (closeUndecided())
        DeletionHold::endWaitsHolding(this);
    else
        closeByItself();
}

Window::CloseOutcome Window::decideClose() {
    // A close completed from above while this decision is held up deletes the window only once the
    // decision has returned.
    const DeletionHold hold(this);
    CloseDecision decision(*this);
    std::vector<CloseDecision*>& decisions = closeDecisions();
    decisions.push_back(&decision);
    bool cancel = false;
    {
        const CloseUnderwayWatcher watcher(windowHandle(), [this] { closeAgainWhileClosing(); });
        RunGuarded([&] { cancel = Event_CancelClose(); });
    }
    std::erase(decisions, &decision);
    if (mCloseCompleted)
        return ApplicationQuitting::refused(decision.quit) ? CloseOutcome::ClosedMeanwhileQuitOver
                                                           : CloseOutcome::ClosedMeanwhile;
    return cancel || decision.settled ? CloseOutcome::Stays : CloseOutcome::GoesAhead;
}

void Window::finishClose() {
    RunGuarded([this] { Event_Close(); });
    WindowList::remove(this);
    if (mOpening)
        mClosedWhileOpening = true;
}

void Window::closeEvent(QCloseEvent* event) {
    switch (decideClose()) {
    case CloseOutcome::ClosedMeanwhile:
        // Qt only finishes what it began. Once the last held frame has returned, the window is as
        // any closed window (one kept on close can be shown and closed again).
        mCloseCompleted = closeUnderway();
        event->accept();
        break;
    case CloseOutcome::ClosedMeanwhileQuitOver:
        // The same, but the quit that asked is over (a window stayed): Qt's quit stops here rather
        // than go on to close the windows the user kept.
        mCloseCompleted = closeUnderway();
        event->ignore();
        break;
    case CloseOutcome::Stays:
        event->ignore();
        break;
    case CloseOutcome::GoesAhead:
        finishClose();
        event->accept();
        break;
    }
}

bool Window::closeByItself() {
    const CloseOutcome outcome = decideClose();
    if (outcome != CloseOutcome::GoesAhead)
        return outcome != CloseOutcome::Stays;
    mCloseCompleted = true;
    finishClose();
    hide();
    // Its own runs end now: they may be what holds its close event up.
    DeletionHold::endWaitsHolding(this);
    if (testAttribute(Qt::WA_DeleteOnClose)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        deleteLater();
    }
    return true;
}

void Window::settleHeldClose(std::uint64_t serial) {
    const std::vector<CloseDecision*>& decisions = closeDecisions();
    const auto held =
        std::find_if(decisions.begin(), decisions.end(),
                     [serial](const CloseDecision* decision) { return decision->serial == serial; });
    // Gone: the held frame returned first, and decided the close itself.
    if (held == decisions.end() || (*held)->settled || (*held)->window->mCloseCompleted)
        return;
    (*held)->settled = true;
    const std::uint64_t quit = (*held)->quit;
    // Kept open: the quit that asked is over now, although Qt's handling of it returns only once
    // the held frames have.
    if (!(*held)->window->closeByItself())
        ApplicationQuitting::refuse(quit);
}

std::vector<QPointer<Window>> Window::windowsDecidingClose() {
    std::vector<QPointer<Window>> windows;
    for (const CloseDecision* decision : closeDecisions()) {
        if (std::find(windows.begin(), windows.end(), decision->window) == windows.end())
            windows.emplace_back(decision->window);
    }
    return windows;
}

bool Window::closeHeldWindowsBeforeQuit() {
    const std::uint64_t quit = ApplicationQuitting::current();
    for (const QPointer<Window>& window : windowsDecidingClose()) {
        // Also a window that is not shown (put aside as its small floating window): Qt's quit would
        // only show it again, then pass it over.
        if (!window || window->mCloseCompleted || window->closeUndecided())
            continue;
        // A window stayed: also one whose question was answered Cancel while a wait held this
        // window's close up (it may have closed since), which ends the quit as well.
        if (!window->closeByItself() || ApplicationQuitting::refused(quit))
            return false;
    }
    return true;
}

void Window::closeHeldWindowsAfterQuit() {
    for (const QPointer<Window>& window : windowsDecidingClose()) {
        if (window && !window->mCloseCompleted)
            window->closeByItself();
    }
}

void Window::hideEvent(QHideEvent* event) {
    const bool attended = std::exchange(mAttendedAsHidden, false);
    QWidget::hideEvent(event);
    // A modal run ends when its window goes away, closed or only hidden.
    if (!mModalLoop || event->spontaneous())
        return;
    mModalLoop->quit();
    // Answered while a loop of ours runs above the question, which cannot return before it: the
    // close the question was asked for is decided now, at the next turn of the loop that runs.
    if (mServedClose != 0 && mModalNesting && mModalNesting->heldUp())
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [serial = mServedClose] { RunGuarded([&] { settleHeldClose(serial); }); });
    // A sheet that had the user's attention hands it back to its window, in front of the others,
    // rather than to whichever window the window system picks. At the next turn of the event loop,
    // once the sheet is gone, and not when the sheet's loop returns: that may be much later (another
    // window's wait runs inside it), when the user is elsewhere.
    if (!attended)
        return;
    QTimer::singleShot(0, mModalWithin, [window = mModalWithin, sheet = QPointer<Window>(this)] {
        const QWidget* const now = QApplication::activeWindow();
        if (!window || !window->isVisible() || (now && now != window && now != sheet))
            return;
        window->raise();
        window->activateWindow();
    });
}

void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            WindowList::bringToFront(this);
            RunGuarded([this] { Event_Activate(); });
        } else {
            RunGuarded([this] { Event_Deactivate(); });
        }
    } else if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if (isMaximized() && !(change->oldState() & Qt::WindowMaximized))
            RunGuarded([this] { Event_Maximize(); });
        if (isMinimized() && !(change->oldState() & Qt::WindowMinimized))
            RunGuarded([this] { Event_Minimize(); });
    }
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mContent) {
        mMenuBar->setGeometry(0, 0, width(), mMenuBarHeight);
        mContent->setGeometry(0, mMenuBarHeight, width(), std::max(0, height() - mMenuBarHeight));
    }
    // The size a hidden window gets is no resize the window's handlers need to follow; they see the
    // size when it is shown.
    if (!isVisible())
        return;
    RunGuarded([this] {
        Event_Resizing();
        Event_Resized();
    });
}

void Window::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible())
        RunGuarded([this] { Event_Moved(); });
}

void Window::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    RunGuarded([&] { handled = Event_KeyDown(event); });
    if (handled) {
        event->accept();
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    PushButton* button = nullptr;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        button = roleButton(true);
    else if (plain && event->key() == Qt::Key_Escape)
        button = roleButton(false);
    if (button) {
        event->accept();
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

PushButton* Window::roleButton(bool defaultRole) const {
    const auto buttons = findChildren<PushButton*>();
    for (PushButton* button : buttons) {
        if (button->window() != this || !button->isVisible() || !button->isEnabled())
            continue;
        if (defaultRole ? button->isDefault() : button->isCancel())
            return button;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Edit menu on the focused text field

void Window::followTextFocus(EditField* field) {
    connect(field, &EditField::GotFocus, &mEditFocusContext, [this, field] { mEditTarget = field; });
    connect(field, &EditField::LostFocus, &mEditFocusContext, [this] { mEditTarget = nullptr; });
}

void Window::followTextFocus(LineEditField* field) {
    connect(field, &LineEditField::GotFocus, &mEditFocusContext, [this, field] { mEditTarget = field; });
    connect(field, &LineEditField::LostFocus, &mEditFocusContext, [this] { mEditTarget = nullptr; });
}

bool Window::editTargetWritable() const {
    if (const auto* edit = qobject_cast<const EditField*>(mEditTarget.data()))
        return !edit->isReadOnly();
    if (const auto* line = qobject_cast<const LineEditField*>(mEditTarget.data()))
        return !line->isReadOnly();
    return false;
}

void Window::runEditCommand(const QString& item) {
    for (const WindowEditCommand& command : kWindowEditCommands) {
        if (item != QLatin1String(command.item))
            continue;
        if (auto* edit = qobject_cast<EditField*>(mEditTarget.data()))
            command.onEditField(*edit);
        else if (auto* line = qobject_cast<LineEditField*>(mEditTarget.data()))
            command.onLineField(*line);
        return;
    }
}

void Window::addEditMenuHandlers(MenuBar& bar, EditShortcuts shortcuts) {
    for (const WindowEditCommand& command : kWindowEditCommands) {
        const QString name = QString::fromLatin1(command.item);
        bar.addMenuHandler(this, name, MenuBar::Handler([this, name] {
                               RunGuarded([&] { runEditCommand(name); });
                               return true;
                           }));
        if (shortcuts == EditShortcuts::InWindow) {
            if (const MenuItemPtr menuItem = bar.Lookup(name))
                addAction(menuItem->action());
        }
    }
}

void Window::enableEditMenuItems(MenuBar& bar) const {
    const bool editing = mEditTarget != nullptr;
    const bool writable = editTargetWritable();
    for (const WindowEditCommand& command : kWindowEditCommands) {
        if (const MenuItemPtr menuItem = bar.Lookup(QString::fromLatin1(command.item)))
            menuItem->setEnabled(command.changesText ? writable : editing);
    }
}

#pragma once

#include "controls/TimerDisplayLoan.h"
#include "gui/Window.h"
#include "timers/TimerLabel.h"

#include <QPointer>
#include <memory>
#include <vector>

class StaticText;
class TimerServiceInterface;

namespace Ui {
class FullScreenWindow;
}

// The full-screen timer window: one timer's time in large white figures on black over the whole
// screen, its status line below and, while it runs, its time-left text; the stopwatch's tenths
// figure beside its time; the clock's date above its time. It counts nothing itself: it borrows
// the timer's display receivers and gives them back when it lets the timer go.
//
// There is one at most. It is the one home of the application's full-screen mode: instance() opens
// it, isFullScreenMode() is true exactly while it is open, and everything else that speaks of full
// screen (the timer windows, the full-screen-clock action, the session-bus methods) asks it.
//
// The space bar starts and stops the timer on show; any other key and a plain click close the
// window. Its contextual menu lists the timers of every timer window, to switch to one of them, and
// an item that closes the window.
class FullScreenWindow : public Window {
    Q_OBJECT
public:
    ~FullScreenWindow() override;

    // The open window, or a new one built from its design, opened and shown full screen.
    static FullScreenWindow* instance();
    // The open window; nullptr when none is.
    static FullScreenWindow* openWindowOrNull();
    // The window is open (from its opening until it has closed).
    static bool isFullScreenMode();
    // Closes the open window, if there is one.
    static void closeOpenWindow();

    // Shows timer, letting the one on show go first; nil or a timer that is no timer label closes
    // the window.
    void Display(TimerServiceInterface* timer);
    // A timer window's report that timer stopped: the status follows when it is the timer on show.
    void TimerStopped(TimerLabel* timer);

    // The timer on show; nullptr when none is (or it was destroyed with its timer window).
    TimerLabel* shownTimer() const { return pTimer.data(); }

protected:
    void Event_Open() override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    void Event_Resized() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    bool Event_MouseDown(QMouseEvent* event) override;
    bool Event_ConstructContextualMenu(QMenu* base, const QPoint& point) override;
    bool Event_ContextualMenuAction(QAction* item) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit FullScreenWindow(QWidget* parent = nullptr);

    void letTimerGo();
    void showStatus();
    // The texts follow the window's size as their design anchors them.
    void followWindowSize(const QSize& size);

    void positionTextBlocks();
    void setOptimalFontSizeForBlock(StaticText* text);
    int textBlockWidth(const StaticText* text) const;
    int textBlockHeight(const StaticText* text) const;
    void positionMainBlocks(bool withTenths);
    void positionSimpleClockBlocks();

    std::unique_ptr<Ui::FullScreenWindow> ui;
    QPointer<TimerLabel> pTimer;
    TimerDisplayLoan mLoan;
    // The clock's DisplayEnabled before this window took it; given back when it lets the clock go.
    bool mClockWasDisplayed = false;
    // The size the texts were last anchored to.
    QSize mAnchoredSize;
    // The timers listed in the contextual menu on show; an item's data is its index here.
    std::vector<QPointer<TimerLabel>> mMenuTimers;
};

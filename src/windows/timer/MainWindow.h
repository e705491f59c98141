#pragma once

#include "controls/DraggableWindow.h"
#include "timers/Action.h"
#include "timers/TimerManager.h"
#include "windows/host/TimerWindowInterface.h"
#include "windows/timer/ScriptableTimerWindow.h"
#include "windows/timer/TimerWindowCommands.h"
#include "windows/timer/TimerWindowLayout.h"

#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class MainWindow;
}

class AppDocument;
class AppPreferences;
class AppleRemoteShellController;
class MenuItem;
class QMenuBar;
class RadioGroup;
class TextEditInterface;
class TimerLabel;
class TimerServiceInterface;
class TimerEventLog;
class TimerSimpleClock;
class TimerWindowClosePolicy;
class TimerWindowDocument;
class TimerWindowMenus;
using MenuItemPtr = std::shared_ptr<MenuItem>;

// The timer window: the four timers of one timer document (stopwatch, count-down, alarm clock and
// clock, pages 0 to 3), one of them on show, with its setters, action, options, lock and the
// document's event log. The design is MainWindow.ui; this class holds the behaviour and the state
// of what it shows. Its parts of their own: TimerWindowDesign (what the design becomes as the
// controls open), TimerEventLog (the log, its mailing, export and printing), TimerWindowMenus
// (menus and keys, running the window's TimerWindowCommands, the log's and the document's),
// TimerWindowDocument (reading the document into a TimerWindowLayout that the window applies, and
// saving the layout the window gives) and TimerWindowClosePolicy (whether a close is refused). The
// timer manager keeps the log mail's LogMailSchedule.
//
// The application creates one per open document with the document's position in its list as the
// window's index (0 marks the default document, saved to the support folder's "TimerInfo" when its
// window closes). The window reaches the application through TimerWindowHost and the windows of
// other parts (setup sheet, combined-action editor, full screen, iconized window, quit alert)
// through TimerWindowCompanions.
class MainWindow : public DraggableWindow,
                   public ScriptableTimerWindow,
                   public TimerWindowInterface,
                   public TimerWindowCommands {
    Q_OBJECT
public:
    // The window's periodic timer manager, the non-visual control "TimerController" (100 ms,
    // repeating). It adds nothing to the manager but its place in the window.
    class TimerController : public TimerManager {
    public:
        explicit TimerController(MainWindow* owner);
        MainWindow* Window() const { return ownerWindow; }
        std::int32_t Index = 0;

    private:
        MainWindow* ownerWindow;
    };

    // Builds the window from its design, reads the document into it and starts the timers marked to
    // start at launch. fromSupportFolder: the document is one of the support folder's own; timers of
    // a document opened from elsewhere whose action runs programs ask once before they start.
    MainWindow(std::shared_ptr<AppDocument> document, std::int32_t index, bool fromSupportFolder = true,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // TimersContainer
    QString TMCNT_LogAndGet() override;
    QString TMCNT_LogAndGetAll() override;
    TimerSimpleClock* TMCNT_SimpleClockInstance() override;

    // Public operations, on the timer on show.
    void LogMailSendStatusChanged();
    void MainWD_Iconize() override;
    void LogPasswordFailureEvent();
    // Enters the failure that an action of the application (start-up, quit) reported.
    void LogActionFailure(const QString& message);
    void TMCNT_Start() override;
    void TMCNT_Stop() override;
    void TMCNT_SelectTimer(std::int32_t page) override;
    void TMCNT_Reset() override;
    std::int32_t TMCNT_TimerStopTime() override;
    // A locked timer keeps its target time: a new one would re-arm a running count-down or alarm,
    // which only the unlocked window may do.
    bool TMCNT_TimerStopTime(std::int32_t seconds) override;
    void TMCNT_FullScreenMode() override;
    void MAINWD_IconizedCoord(std::int32_t x, std::int32_t y) override;

    // TimerWindowCommands
    void TimerService_StartStop() override;
    void TimerService_Reset() override;
    bool tabIntoLog() override;
    TimerWindowLayout layout() const override;

    // What the window shows, for the application and tests.
    std::int32_t shownPage() const override { return pLastTimerBtnIndex; }
    TimerServiceInterface* shownTimer() const override { return pTMTarget; }
    bool isLogShown() const { return pShowStoredLog; }
    // The log while it has the focus: the text the Format menu acts on.
    TextEditInterface* textTarget() const override;
    const std::shared_ptr<AppDocument>& document() const { return mDocument; }
    std::int32_t index() const { return mIndex; }
    TimerController* timerController() const override { return mTimerController; }
    AppleRemoteShellController* irController() const { return mIRController; }
    std::array<std::int32_t, 2> minHeights() const { return pMinHeights; }

    // The menu item of that name (member index of an item set) of the window's menu bar; nil when
    // the window has no menu bar or the bar no such item.
    MenuItemPtr menuItem(const QString& name, std::int32_t index = -1) const;
    // The enabling step of the window's menu items; run before a menu opens or a shortcut acts.
    void Event_EnableMenuItems();

protected:
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Maximize() override;
    bool Event_KeyDown(QKeyEvent* event) override;
    bool Event_CancelClose() override;
    void Event_Close() override;
    bool focusNextPrevChild(bool next) override;

private:
    // Construction and document reading.
    void designSetUp();
    void connectControls();
    void _init();
    // Applies the layout the document keeps; without one the log is hidden.
    void applyLayout(const std::optional<TimerWindowLayout>& layout);
    void MAINWD_PositionAtOpen(std::int32_t left, std::int32_t top, std::int32_t height);

    // Running and status.
    void TimerService_Changed();
    void TimerService_UpdateStatus();
    void timerStarted(const QString& source);
    void timerStopped(TimerLabel* timer, const QString& source);
    void followShownTimer(TimerLabel* timer);
    void timerTimeOver(const QString& source);
    QString startCaption() const;

    // Setters.
    void pushDuration(double seconds);
    void pushAlarmMoment();
    void Action_GetSelectedTime(const ActionPtr& action);
    double alarmMoment() const;
    void RadioChrono_Action(int index);
    void BtnCurTime_Action();

    // Action and options.
    void PopupActions_Change();
    void BtnUniEditAction_Action();
    // Runs the action's editor and takes what it confirms; false when the window was closed
    // meanwhile (it goes once back in the event loop and is touched no further).
    bool Action_Setup(const ActionPtr& action);
    void applyAction(const ActionPtr& action);
    void CheckRepeatAction_Action();
    void TimerService_SetTicker(bool on);
    void CheckStartupLaunch_Action();

    // Lock.
    void CheckLockTimers_Action();
    void TimerService_ToggleLock(bool lock);
    void TimerService_HandleLockedStatus();
    // Shows the lock state in the check box without raising its Action.
    void showLockState(bool locked);

    // Event log.
    void StoredInfoShowHide(bool show);
    void TimerController_MailLog();

    // Layout and resizing.
    void MainWD_ContentThicknessManager();
    // The window may grow down to the bottom of the main screen's available area.
    void limitHeightToScreen();

    // Views, toolbar and remote.
    void NavBar_Action();
    void ClockBtn_Action();
    void MainWD_ChangeView(std::int32_t page);
    void SettingsShowHide();
    void SettingsShowClockMode(bool clockShown);
    void BtnStored_Action();
    void IRController_NextButtonPressed();
    void IRController_PreviousButtonPressed();

    std::shared_ptr<AppPreferences> prefs() const;
    TimerServiceInterface* timerOfPage(std::int32_t page) const;
    bool isClock(TimerServiceInterface* timer) const;
    bool isAlarm(TimerServiceInterface* timer) const;
    bool isCountDown(TimerServiceInterface* timer) const;

    std::unique_ptr<Ui::MainWindow> ui;
    // The document, before the parts that keep it.
    std::shared_ptr<AppDocument> mDocument;
    std::int32_t mIndex = 0;
    std::unique_ptr<TimerEventLog> mLog;
    std::unique_ptr<TimerWindowDocument> mDocumentKeeper;
    std::unique_ptr<TimerWindowClosePolicy> mClosePolicy;
    // Last of the parts, so that it goes first: its handlers reach the others.
    std::unique_ptr<TimerWindowMenus> mMenus;
    std::int32_t pLastTimerBtnIndex = 0;
    TimerServiceInterface* pTMTarget = nullptr;
    std::array<std::int32_t, 2> pMinHeights{0, 0};
    bool pResizeEditField = false;
    bool pShowStoredLog = false;

    TimerController* mTimerController = nullptr;
    AppleRemoteShellController* mIRController = nullptr;
    RadioGroup* mRadioChrono = nullptr;
    QPointer<QMenuBar> mMenuBar;
    // The check box is being set from the timers' state.
    bool mShowingLock = false;
    // The close has run: the document is saved and the application told once, however often the
    // window is closed.
    bool mClosed = false;
};

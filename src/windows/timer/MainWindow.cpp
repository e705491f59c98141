/*
 * The timer window: four timers (stopwatch, countdown, alarm clock and a plain clock) on pages,
 * with their setters, action pop-up, options and an event log. pTMTarget, set from the page, is
 * the timer that every button, setter and option acts on. A setter or the pop-up writes into the
 * target's action, then TimerService_UpdateStatus redraws the status, captions and visibility, and
 * TimerService_HandleLockedStatus enables controls by the lock. The menus, log, closing and
 * document saving are handed to companion objects made in designSetUp, and the document is read
 * and written through TimerWindowDocument.
 */
#include "windows/timer/MainWindow.h"

#include "actions/ActionKindRules.h"
#include "controls/AppleRemoteShellController.h"
#include "controls/ClockBar.h"
#include "controls/DateTimeField.h"
#include "controls/EditTimersEvents.h"
#include "controls/MainBar.h"
#include "controls/PopUpMenuActions.h"
#include "controls/TimeField.h"
#include "controls/ZRKBarButton.h"
#include "foundation/BaseObject.h"
#include "foundation/Locales.h"
#include "gui/BevelButton.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "gui/DesignFonts.h"
#include "gui/LittleArrows.h"
#include "gui/MenuBar.h"
#include "gui/MenuItem.h"
#include "gui/PagePanel.h"
#include "gui/Placement.h"
#include "gui/ProgressWheel.h"
#include "gui/PushButton.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "gui/Separator.h"
#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/Date.h"
#include "platform/DeletionHold.h"
#include "platform/StaticText.h"
#include "platform/SystemBeep.h"
#include "platform/TextFunctions.h"
#include "platform/UnhandledExceptionHandler.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "storage/TimerWindowStatus.h"
#include "timers/ActionFactory.h"
#include "timers/ActionRunHold.h"
#include "timers/SystemSounds.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerLabel.h"
#include "timers/TimerSimpleClock.h"
#include "ui_MainWindow.h"
#include "windows/host/ActionEditing.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/TimerEventLog.h"
#include "windows/timer/TimerWindowClosePolicy.h"
#include "windows/timer/TimerWindowDesign.h"
#include "windows/timer/TimerWindowDocument.h"
#include "windows/timer/TimerWindowMenus.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// TimerController

MainWindow::TimerController::TimerController(MainWindow* owner) : TimerManager(owner), ownerWindow(owner) {
    setObjectName(QStringLiteral("TimerController"));
}

// ---------------------------------------------------------------------------------------------
// Construction and document reading

MainWindow::MainWindow(std::shared_ptr<AppDocument> document, std::int32_t index, bool fromSupportFolder,
                       QWidget* parent)
    : DraggableWindow(parent), ui(std::make_unique<Ui::MainWindow>()), mDocument(std::move(document)),
      mIndex(index) {
    // designSetUp makes the controller, log and document keeper that _init uses, so it must come
    // first.
    designSetUp();
    _init();
    // A place stored on another desktop (or at the screen's corner) puts the content there; the
    // title bar above it must still be on the screen to be seen and dragged.
    Placement::keepOnScreenOnceFramed(*this);
    // The timers set to launch are started only once the document has been read into them.
    mDocumentKeeper->startLaunchTimers(fromSupportFolder);
    // The window locks its timers together: the stopwatch stands for them all.
    if (TimerServiceInterface* stopwatch = ui->StaticTimerChrono)
        showLockState(stopwatch->lock());
    // Loads the setters and pop-up from the target's action; it does nothing while no page has set
    // a target.
    TimerService_Changed();
}

MainWindow::~MainWindow() {
    // The menu handlers reach the window's parts: they go first.
    mMenus.reset();
    // The timers are destroyed with the window's widgets; nothing may tick them on the way.
    if (mTimerController)
        mTimerController->Mode(TimerManager::kModeOff);
    // The controls go after this object's own parts: none of their events may reach it then.
    const auto children = findChildren<QObject*>();
    // disconnect(this) cuts every connection from the child whose receiver is this window.
    for (QObject* child : children)
        child->disconnect(this);
}

void MainWindow::designSetUp() {
    // The application's menu bar first, then the window's settings, then the controls.
    if (std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar()) {
        mMenuBar = bar->createMenuBar(this);
        setWindowMenuBar(mMenuBar);
    }
    // The design is built inside the content area, below the menu bar set just above.
    ui->setupUi(content());
    // The width is pinned both as a widget size and as the design's limits; only the height ever
    // changes.
    setFixedWidth(640);
    setDesignSizeLimits();
    setMinWidth(640);
    setMaxWidth(640);

    // Fonts in pixels as the design gives them; the system font at its default size elsewhere.
    DesignFonts::apply(this);
    TimerWindowDesign::prepare(*ui);

    // The controller is created before the companions because they take references to it.
    mTimerController = new TimerController(this);
    mTimerController->Period(100);
    mTimerController->Mode(TimerManager::kModeMultiple);
    mIRController = new AppleRemoteShellController(this);
    mIRController->setObjectName(QStringLiteral("IRController"));
    mRadioChrono = new RadioGroup(this);
    mRadioChrono->add(ui->RadioChrono0);
    mRadioChrono->add(ui->RadioChrono1);

    // The log comes before the document keeper and the menus, which hold references to it.
    mLog = std::make_unique<TimerEventLog>(*ui->EditStored, *this);
    mDocumentKeeper =
        std::make_unique<TimerWindowDocument>(*this, mDocument, mIndex, *mTimerController, *mLog);
    mClosePolicy = std::make_unique<TimerWindowClosePolicy>(*this, *mTimerController);
    mMenus = std::make_unique<TimerWindowMenus>(*this, *this, *mLog, *mDocumentKeeper);

    // connectControls ends by calling the menus' addHandlers, so the menus must exist by then.
    connectControls();
    // The controls' Open handlers, which run before the window's own construction goes on.
    TimerWindowDesign::connectOpenHandlers(*this, *ui);
    // Opened only after every handler is connected, so the Open events reach them.
    openWindow();
    setHeight(510);
}

void MainWindow::connectControls() {
    // Wraps each handler so that an exception thrown in it is handled by RunGuarded instead of
    // escaping the signal.
    auto guarded = [](auto function) { return [function] { RunGuarded(function); }; };
    connect(mTimerController, &TimerManager::MailLog, this, guarded([this] { TimerController_MailLog(); }));
    connect(mIRController, &AppleRemoteShellController::PlayPauseButtonPressed, this,
            guarded([this] { TimerService_StartStop(); }));
    connect(mIRController, &AppleRemoteShellController::NextButtonPressed, this,
            guarded([this] { IRController_NextButtonPressed(); }));
    connect(mIRController, &AppleRemoteShellController::PreviousButtonPressed, this,
            guarded([this] { IRController_PreviousButtonPressed(); }));

    connect(ui->NavBar, &TimersBar::Action, this, guarded([this] { NavBar_Action(); }));
    connect(ui->ClockBtn, &TimersBar::Action, this, guarded([this] { ClockBtn_Action(); }));
    connect(ui->BtnStart, &PushButton::Action, this, guarded([this] { TimerService_StartStop(); }));
    connect(ui->BtnReset, &PushButton::Action, this, guarded([this] { TimerService_Reset(); }));
    connect(ui->CheckLockTimers, &CheckBox::Action, this, guarded([this] { CheckLockTimers_Action(); }));
    followTextFocus(ui->EditStored);

    connect(ui->BtnNewTimer, &ZRKBarButton::Action, this,
            guarded([] { TimerWindowHost::current().App_CreateTimerWindow(); }));
    connect(ui->BtnFullScreen, &ZRKBarButton::Action, this, guarded([this] { TMCNT_FullScreenMode(); }));
    connect(ui->BtnStored, &ZRKBarButton::Action, this, guarded([this] { BtnStored_Action(); }));
    connect(ui->BtnIconize, &ZRKBarButton::Action, this, guarded([this] { MainWD_Iconize(); }));

    // Timer events of the three timers that log; the clock's start and stop are not logged.
    struct Source {
        TimerLabel* timer;
        QString name;
    };
    // The plain clock is not in this list, so its start and stop are neither logged nor followed
    // here.
    for (const Source& source : {Source{ui->StaticTimerChrono, QStringLiteral("Stopwatch")},
                                 Source{ui->StaticTimerCDown, QStringLiteral("Countdown")},
                                 Source{ui->StaticTimerAlarm, QStringLiteral("Alarm Clock")}}) {
        TimerLabel* timer = source.timer;
        const QString name = source.name;
        // The status follows only after the event is logged; followShownTimer ignores timers that
        // are not on show.
        connect(timer, &TimerLabel::StartTimer, this, [this, timer, name] {
            timerStarted(name);
            followShownTimer(timer);
        });
        connect(timer, &TimerLabel::StopTimer, this, [this, timer, name] {
            timerStopped(timer, name);
            followShownTimer(timer);
        });
        connect(timer, &TimerLabel::TimeOver, this, [this, name] { timerTimeOver(name); });
        // What the timer's action reports when it fails is logged whatever the log setting says.
        connect(timer, &TimerLabel::ActionFailed, this, [this, name](const QString& message) {
            RunGuarded([&] { mLog->logEvent(message, Locales::localizedString(name)); });
        });
    }

    // Setters.
    connect(ui->LittleArrows4, &LittleArrows::Up, ui->TimerSetterChrono, &TimeField::Increment);
    connect(ui->LittleArrows4, &LittleArrows::Down, ui->TimerSetterChrono, &TimeField::Decrement);
    connect(ui->LittleArrows3, &LittleArrows::Up, ui->TimerSetter, &TimeField::Increment);
    connect(ui->LittleArrows3, &LittleArrows::Down, ui->TimerSetter, &TimeField::Decrement);
    connect(ui->ArrowsTime, &LittleArrows::Up, ui->EditTime, &DateTimeField::Increment);
    connect(ui->ArrowsTime, &LittleArrows::Down, ui->EditTime, &DateTimeField::Decrement);
    connect(ui->ArrowsDate, &LittleArrows::Up, ui->EditDate, &DateTimeField::Increment);
    connect(ui->ArrowsDate, &LittleArrows::Down, ui->EditDate, &DateTimeField::Decrement);
    // The setter reports its new duration in seconds, which goes straight into the target's
    // action.
    connect(ui->TimerSetterChrono, &TimeField::DataChange, this,
            [this](double seconds) { RunGuarded([&] { pushDuration(seconds); }); });
    connect(ui->TimerSetter, &TimeField::DataChange, this,
            [this](double seconds) { RunGuarded([&] { pushDuration(seconds); }); });
    connect(ui->EditTime, &DateTimeField::DataChange, this, guarded([this] { pushAlarmMoment(); }));
    connect(ui->EditDate, &DateTimeField::DataChange, this, guarded([this] { pushAlarmMoment(); }));
    // Index 1 turns the stopwatch's repeat on, index 0 turns it off.
    connect(mRadioChrono, &RadioGroup::Action, this,
            [this](int index) { RunGuarded([&] { RadioChrono_Action(index); }); });
    connect(ui->BtnCurTime, &BevelButton::Action, this, guarded([this] { BtnCurTime_Action(); }));

    // Action and options.
    connect(ui->PopupActions, &PopupMenu::Change, this, guarded([this] { PopupActions_Change(); }));
    connect(ui->BtnUniEditAction, &BevelButton::Action, this, guarded([this] { BtnUniEditAction_Action(); }));
    connect(ui->CheckRepeatAction, &CheckBox::Action, this, guarded([this] { CheckRepeatAction_Action(); }));
    connect(ui->CheckTicker, &CheckBox::Action, this,
            guarded([this] { TimerService_SetTicker(ui->CheckTicker->Value()); }));
    connect(ui->CheckStartupLaunch, &CheckBox::Action, this,
            guarded([this] { CheckStartupLaunch_Action(); }));

    mMenus->addHandlers();
}

void MainWindow::_init() {
    // The smallest height without the log is 20 below the Start button (a button at y 400 and 30
    // high gives 450); with the log, it is the log's middle.
    pMinHeights[0] = ui->BtnStart->y() + ui->BtnStart->height() + 20;
    pMinHeights[1] = static_cast<std::int32_t>(ui->EditStored->y() + ui->EditStored->height() / 2.0);
    // The wheel stands where the alarm sign would, in front of the timer box.
    const QPoint sign = ui->CanvasAlarmSet->mapTo(content(), QPoint(0, 0));
    // mapTo gives the alarm sign's place in content coordinates, where the wheel lives.
    ui->ChasingAction->move(sign);
    ui->ChasingAction->raise();
    // Control order: stopwatch, count-down, clock, alarm clock.
    for (TimerServiceInterface* timer : std::initializer_list<TimerServiceInterface*>{
             ui->StaticTimerChrono, ui->StaticTimerCDown, ui->StaticTimerAlarm2, ui->StaticTimerAlarm})
        mTimerController->Push(timer);
    // The pop-up starts on its first row until a timer's action selects another.
    ui->PopupActions->setListIndex(0);
    if (mDocument) {
        const std::optional<TimerWindowLayout> layout = mDocumentKeeper->read();
        // The clock's ticker is turned off, with no sound.
        ui->StaticTimerAlarm2->Ticker(nullptr, 0, false);
        applyLayout(layout);
    }
    SettingsShowHide();
}

// Applies a stored layout, or the defaults when there is none, and always selects the stored page
// at the end.
void MainWindow::applyLayout(const std::optional<TimerWindowLayout>& layout) {
    if (layout) {
        setTitle(layout->title);
        // A stored place is kept only where the whole window fits (see MAINWD_PositionAtOpen).
        if (layout->placed) {
            MAINWD_PositionAtOpen(layout->left, layout->top, layout->height);
            setHeight(layout->height);
        }
        pLastTimerBtnIndex = layout->page;
        pShowStoredLog = layout->logShown;
        ui->TimerSetterChrono->Selection(layout->chronometerSelection);
        ui->TimerSetter->Selection(layout->countDownSelection);
        ui->EditTime->Selection(layout->alarmTimeSelection);
        ui->EditDate->Selection(layout->alarmDateSelection);
        // The log mail resumes from its stored next moment, at the rate the preferences give.
        LogMailSchedule& mail = mTimerController->logMail();
        mail.nextMoment(layout->nextMailMoment);
        if (const auto pref = prefs())
            mail.resume(pref->eventLogSend(), pref->eventLogSendRate());
        setHeight(layout->height);
        if (pShowStoredLog) {
            // The log-shown limits hold for a restored height too.
            StoredInfoShowHide(true);
            // The max keeps clamp's low bound from passing its high one: with a log minimum of 300
            // and a maximum of 250, the range is 300 to 300 and the height becomes 300.
            setHeight(std::clamp(layout->height, pMinHeights[1], std::max(pMinHeights[1], MaxHeight())));
            // The log fills the window down to 20 pixels above its bottom.
            ui->EditStored->resize(ui->EditStored->width(), Height() - ui->EditStored->y() - 20);
            MainWD_ContentThicknessManager();
        } else {
            StoredInfoShowHide(false);
        }
    } else {
        pShowStoredLog = false;
        StoredInfoShowHide(false);
    }

    // The clock's page has no region in the navigation bar, which then reports -1, so the clock
    // button is selected instead.
    ui->NavBar->RgnSelect(pLastTimerBtnIndex);
    if (ui->NavBar->RgnSelect() == -1)
        ui->ClockBtn->RgnSelect(0);
}

// The counterpart of applyLayout: the same fields, read from the window as it is now, for the
// document keeper to store.
TimerWindowLayout MainWindow::layout() const {
    TimerWindowLayout layout;
    layout.title = Title();
    layout.left = Left();
    layout.top = Top();
    layout.width = Width();
    layout.height = Height();
    layout.page = pLastTimerBtnIndex;
    layout.logShown = pShowStoredLog;
    layout.chronometerSelection = ui->TimerSetterChrono->Selection();
    layout.countDownSelection = ui->TimerSetter->Selection();
    layout.alarmTimeSelection = ui->EditTime->Selection();
    layout.alarmDateSelection = ui->EditDate->Selection();
    layout.nextMailMoment = mTimerController->logMail().nextMoment();
    return layout;
}

// The checks are strict: with an area 1440 wide starting at 0, a left of 1000 and a width of 640
// reach 1640, so the stored place is ignored and the window stays where it was.
void MainWindow::MAINWD_PositionAtOpen(std::int32_t left, std::int32_t top, std::int32_t height) {
    // Only a place where the whole window lands inside the available area of the screens.
    const QRect area = Placement::mainScreenArea();
    if (left >= area.left() && top >= area.top() && left + Width() < area.left() + area.width() &&
        top + height < area.top() + area.height()) {
        setLeft(left);
        setTop(top);
    }
}

// Stores the iconized window's place in the document's status object, so the next iconizing starts
// there; without a document or status object it does nothing.
void MainWindow::MAINWD_IconizedCoord(std::int32_t x, std::int32_t y) {
    if (!mDocument)
        return;
    if (const auto status = mDocument->data().objectAs<TimerWindowStatus>()) {
        status->iconizedWindowX(x);
        status->iconizedWindowY(y);
    }
}

TextEditInterface* MainWindow::textTarget() const {
    return dynamic_cast<TextEditInterface*>(editTarget());
}

TimerSimpleClock* MainWindow::TMCNT_SimpleClockInstance() {
    return ui->StaticTimerAlarm2;
}

// ---------------------------------------------------------------------------------------------
// Running, status and timer events

bool MainWindow::isClock(TimerServiceInterface* timer) const {
    return dynamic_cast<TimerSimpleClock*>(timer) != nullptr;
}
bool MainWindow::isAlarm(TimerServiceInterface* timer) const {
    return dynamic_cast<TimerClock*>(timer) != nullptr;
}
bool MainWindow::isCountDown(TimerServiceInterface* timer) const {
    return dynamic_cast<TimerCountDown*>(timer) != nullptr;
}

std::shared_ptr<AppPreferences> MainWindow::prefs() const {
    return TimerWindowHost::current().gAppPref();
}

// The plain clock is never started or stopped here, and a locked timer asks for the password
// first.
void MainWindow::TimerService_StartStop() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer || isClock(timer))
        return;
    if (timer->lock() && !TimerWindowHost::current().App_ValidateWithPassword())
        return;
    if (timer->IsRunning()) {
        timer->Stop();
        // Stopping also cancels the action the timer was about to fire.
        if (const ActionPtr action = timer->ActionToFire())
            action->ExecuteCancel();
    } else if (timer->IsValid()) {
        timer->Start();
    } else {
        // A timer that cannot start, such as one with nothing set, only beeps.
        SystemBeep::current().beep();
    }
    TimerService_UpdateStatus();
}

void MainWindow::TimerService_Reset() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer)
        return;
    if (timer->lock() && !TimerWindowHost::current().App_ValidateWithPassword())
        return;
    timer->Reset();
    TimerService_Changed();
}

// Reloads the pop-up and the setters from the target's action; any exception leaves the controls
// as far as they were set.
void MainWindow::TimerService_Changed() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer)
        return;
    try {
        const ActionPtr action = timer->ActionToFire();
        // The action is given this window as its container before it is shown or edited.
        ActionKindRules::attachContainer(action, this);
        if (action) {
            ui->PopupActions->SelectAction(action->Name());
        } else {
            // Without an action, the pop-up goes back to its first row and the setter shows zero;
            // the status is not refreshed in this case.
            ui->PopupActions->setListIndex(0);
            if (isCountDown(timer))
                ui->TimerSetter->Data(0);
            else
                ui->TimerSetterChrono->Data(0);
            return;
        }
        if (isAlarm(timer)) {
            // The alarm's one moment fills both fields: the time field shows its time of day, the
            // date field its day.
            ui->EditTime->Data(action->ActionDate());
            ui->EditDate->Data(action->ActionDate());
        } else if (isCountDown(timer)) {
            ui->TimerSetter->Data(action->ActionTime());
        } else {
            ui->TimerSetterChrono->Data(action->ActionTime());
        }
        TimerService_UpdateStatus();
    } catch (const std::exception&) {
        // A failed reload leaves what was set so far.
    }
}

// The alarm clock says on and off, the others Start and Pause; with no target the caption is the
// idle one.
QString MainWindow::startCaption() const {
    TimerServiceInterface* timer = pTMTarget;
    const bool alarm = isAlarm(timer);
    if (timer && timer->IsRunning())
        return alarm ? Locales::localizedString("Turn Alarm Off") : Locales::localizedAction("Pause");
    return alarm ? Locales::localizedString("Turn Alarm On") : Locales::localizedAction("Start");
}

void MainWindow::TimerService_UpdateStatus() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer)
        return;
    ui->StaticTimerStatus->setText(timer->StatusShortDescription());
    // The clock has no ticker or launch option, so those boxes keep what the last timer set.
    if (!isClock(timer)) {
        ui->CheckTicker->setValue(timer->Ticker());
        ui->CheckStartupLaunch->setValue(timer->launchAtStartup());
    }
    // The wheel shows only while a countdown runs, and the alarm sign only while an alarm is on.
    ui->ChasingAction->setVisible(timer->IsRunning() && isCountDown(timer));
    ui->CanvasAlarmSet->setVisible(timer->IsRunning() && isAlarm(timer));
    if (isCountDown(timer) || isAlarm(timer)) {
        if (isAlarm(timer)) {
            // A repeating alarm fires daily, so its date controls are hidden and the current-time
            // button moves 4 pixels right of whichever arrows are still visible.
            const bool dated = !timer->Repeat();
            ui->EditDate->setVisible(dated);
            ui->StaticText11->setVisible(dated);
            ui->ArrowsDate->setVisible(dated);
            const QWidget* arrows = dated ? static_cast<QWidget*>(ui->ArrowsDate) : ui->ArrowsTime;
            ui->BtnCurTime->move(arrows->x() + arrows->width() + 4, ui->BtnCurTime->y());
        }
        ui->CheckRepeatAction->setValue(timer->Repeat());
    } else {
        // The stopwatch shows repeat through its two radio buttons instead of the check box.
        mRadioChrono->setSelectedIndex(timer->Repeat() ? 1 : 0);
    }
    const ActionPtr action = timer->ActionToFire();
    ui->BtnUniEditAction->setCaption(action && action->HasGUI() ? Locales::localizedAction("Edit") + "..."
                                                                : Locales::localizedAction("Test"));
    const QString caption = startCaption();
    ui->BtnStart->setCaption(caption);
    ui->BtnReset->setVisible(!isAlarm(timer) && !isClock(timer));
    // The Controls menu's Start item carries the same caption as the button.
    if (const MenuItemPtr item = menuItem("ControlsStart"))
        item->setText(caption);
    TimerService_HandleLockedStatus();
}

void MainWindow::timerStarted(const QString& source) {
    RunGuarded([&] {
        // Missing preferences count as logging on.
        if (const auto pref = prefs(); !pref || pref->eventLogUpdate())
            mLog->logRegisteredEvent("Timer Started", source);
    });
}

void MainWindow::timerStopped(TimerLabel* timer, const QString& source) {
    RunGuarded([&] {
        // The full-screen window is told of the stop so its status follows when this timer is the
        // one on show.
        if (TimerWindowHost::current().fullScreenMode())
            TimerWindowCompanions::current().FullScreenTimerStopped(timer);
        if (const auto pref = prefs(); !pref || pref->eventLogUpdate())
            mLog->logRegisteredEvent("Timer Stopped", source);
    });
}

void MainWindow::followShownTimer(TimerLabel* timer) {
    // Started or stopped elsewhere (the full-screen window's space bar, a script): the window's
    // status and Start button follow the timer on show.
    if (timer == pTMTarget)
        RunGuarded([this] { TimerService_UpdateStatus(); });
}

void MainWindow::timerTimeOver(const QString& source) {
    RunGuarded([&] {
        TimerService_UpdateStatus();
        // The icon bounces only while the application is in the background.
        if (TimerWindowHost::current().App_IsInBackground())
            ZRK_LibMacProcesses::NMBounceIconInDock(true);
        if (const auto pref = prefs(); !pref || pref->eventLogUpdate())
            mLog->logRegisteredEvent("Time Over", source);
    });
}

// These entry points act only when the state differs, so the toggle in TimerService_StartStop
// moves the right way; its password and validity checks still apply.
void MainWindow::TMCNT_Start() {
    if (pTMTarget && !pTMTarget->IsRunning())
        TimerService_StartStop();
}

void MainWindow::TMCNT_Stop() {
    if (pTMTarget && pTMTarget->IsRunning())
        TimerService_StartStop();
}

void MainWindow::TMCNT_Reset() {
    if (pTMTarget && pTMTarget->isResettable())
        TimerService_Reset();
}

// ---------------------------------------------------------------------------------------------
// Setters

void MainWindow::pushDuration(double seconds) {
    if (!pTMTarget)
        return;
    const ActionPtr action = pTMTarget->ActionToFire();
    if (!action)
        return;
    action->ActionTime(seconds);
    pTMTarget->ActionToFire(action);
    TimerService_UpdateStatus();
}

void MainWindow::pushAlarmMoment() {
    if (!pTMTarget)
        return;
    const ActionPtr action = pTMTarget->ActionToFire();
    if (!action)
        return;
    Action_GetSelectedTime(action);
    pTMTarget->ActionToFire(action);
    TimerService_UpdateStatus();
}

// The day comes from the date field and the time of day from the time field; a missing field
// borrows from the other, and both missing give now. A day D with a time of 07:30:00 gives D at
// 07:30:00.
double MainWindow::alarmMoment() const {
    const std::optional<Date> day = ui->EditDate->Data();
    const std::optional<Date> time = ui->EditTime->Data();
    const Date base = day ? *day : (time ? *time : Date());
    const Date clock = time ? *time : base;
    return Date(base.year(), base.month(), base.day(), clock.hour(), clock.minute(), clock.second())
        .totalSeconds();
}

void MainWindow::Action_GetSelectedTime(const ActionPtr& action) {
    if (!action)
        return;
    if (isAlarm(pTMTarget))
        action->ActionDate(alarmMoment());
    else if (isCountDown(pTMTarget))
        action->ActionTime(ui->TimerSetter->Data());
    else
        action->ActionTime(ui->TimerSetterChrono->Data());
}

void MainWindow::RadioChrono_Action(int index) {
    if (!pTMTarget)
        return;
    pTMTarget->Repeat(index == 1);
    TimerService_UpdateStatus();
}

void MainWindow::BtnCurTime_Action() {
    // Cut to a whole second; both fields get the same moment.
    const double now = std::floor(Date().totalSeconds());
    ui->EditTime->Data(now);
    ui->EditDate->Data(now);
}

// The alarm's moment is a double in seconds and is clamped to the int32 range before the cast.
std::int32_t MainWindow::TMCNT_TimerStopTime() {
    if (!pTMTarget || isClock(pTMTarget))
        return 0;
    if (isAlarm(pTMTarget))
        return static_cast<std::int32_t>(std::clamp(alarmMoment(), -2147483648.0, 2147483647.0));
    if (isCountDown(pTMTarget))
        return static_cast<std::int32_t>(ui->TimerSetter->Data());
    return static_cast<std::int32_t>(ui->TimerSetterChrono->Data());
}

// The clock accepts and ignores any value; a locked timer or a negative value is refused.
bool MainWindow::TMCNT_TimerStopTime(std::int32_t seconds) {
    if (!pTMTarget || isClock(pTMTarget))
        return true;
    // The setters would show a negative duration as "-03:-14:-08".
    if (pTMTarget->lock() || seconds < 0)
        return false;
    if (isAlarm(pTMTarget)) {
        ui->EditTime->Data(static_cast<double>(seconds));
        ui->EditDate->Data(static_cast<double>(seconds));
    } else if (isCountDown(pTMTarget)) {
        ui->TimerSetter->Data(seconds);
        // InvokeDataChange raises the setter's DataChange, whose handler pushes the new value into
        // the action.
        ui->TimerSetter->InvokeDataChange();
    } else {
        ui->TimerSetterChrono->Data(seconds);
        ui->TimerSetterChrono->InvokeDataChange();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Action and options

void MainWindow::PopupActions_Change() {
    if (!pTMTarget)
        return;
    try {
        // A row's tag is either a number, the index of a recent action (tag "2" picks recent
        // action 2), or an action kind's name.
        const Variant tag = ui->PopupActions->RowTag(ui->PopupActions->ListIndex());
        const QString text = tag.toString();
        bool isNumber = false;
        const int recent = text.toInt(&isNumber);
        if (isNumber) {
            if (pTMTarget->ActionToFire(static_cast<std::int32_t>(recent)))
                TimerService_Changed();
        } else {
            // Closed while its editor ran: the window is going and is left as it is.
            if (!Action_Setup(ActionEditing::changedKind(text, pTMTarget->ActionToFire())))
                return;
        }
    } catch (const std::exception&) {
        // A failed choice is dropped silently.
    }
    // The edit button is hidden on the clock's page and when the pop-up is on its first row.
    ui->BtnUniEditAction->setVisible(ui->PageTimers->Value() != 3 && ui->PopupActions->ListIndex() != 0);
}

void MainWindow::BtnUniEditAction_Action() {
    if (!pTMTarget)
        return;
    const ActionPtr action = pTMTarget->ActionToFire();
    if (!action)
        return;
    // An action with an editor is edited as a copy, so cancelling leaves the timer's action as it
    // was; other actions are run at once as a test.
    if (action->HasGUI()) {
        Action_Setup(ActionFactory::NewActionCopy(action));
        return;
    }
    // The window may be closed while the action waits on the event loop: it stays until the run has
    // returned, which it does at once.
    const ActionRunHold hold(action, {this});
    ActionFactory::ActionExecuteAlone(action);
}

// Returns false only when the window was closed while the editor ran; a null action or target
// counts as done.
bool MainWindow::Action_Setup(const ActionPtr& action) {
    if (!action || !pTMTarget)
        return true;
    switch (ActionEditing::setup(action, prefs().get(), this, this)) {
    case ActionEditing::Outcome::TakenAtOnce:
    case ActionEditing::Outcome::Confirmed:
        // The setters' values are written into the new action first, so a change of kind keeps the
        // time already set.
        Action_GetSelectedTime(action);
        applyAction(action);
        break;
    case ActionEditing::Outcome::Cancelled:
        // Reloading from the timer shows its unchanged action again and puts the pop-up back on
        // its row.
        TimerService_Changed();
        break;
    case ActionEditing::Outcome::Nothing:
        break;
    case ActionEditing::Outcome::WindowClosed:
        return false;
    }
    return true;
}

void MainWindow::applyAction(const ActionPtr& action) {
    pTMTarget->ActionToFire(action);
    TimerService_UpdateStatus();
}

void MainWindow::CheckRepeatAction_Action() {
    if (!pTMTarget)
        return;
    // On an alarm, the fields then show the action's date again.
    pTMTarget->Repeat(ui->CheckRepeatAction->Value());
    if (isAlarm(pTMTarget)) {
        if (const ActionPtr action = pTMTarget->ActionToFire()) {
            ui->EditTime->Data(action->ActionDate());
            ui->EditDate->Data(action->ActionDate());
        }
    }
    TimerService_UpdateStatus();
}

void MainWindow::TimerService_SetTicker(bool on) {
    const auto pref = prefs();
    // Without a chosen sound the system's default sound is used; without preferences the lead
    // times default to 900 for the alarm and 10 for the others.
    FolderItemPtr sound = pref ? pref->tickerSoundFile() : nullptr;
    if (!sound)
        sound = FolderItem::fromPath(SystemSounds::defaultSoundPath());
    if (!pTMTarget)
        return;
    if (isAlarm(pTMTarget))
        pTMTarget->Ticker(sound, pref ? pref->tickerTimeForAlarm() : 900, on);
    else
        pTMTarget->Ticker(sound, pref ? pref->tickerTimeForStopWatchAndCountDown() : 10, on);
    TimerService_UpdateStatus();
}

void MainWindow::CheckStartupLaunch_Action() {
    if (pTMTarget)
        pTMTarget->launchAtStartup(ui->CheckStartupLaunch->Value());
}

// ---------------------------------------------------------------------------------------------
// Lock

void MainWindow::showLockState(bool locked) {
    // Set from the timers' state, the box raises nothing: a refusal followed by the user's next
    // click must ask again, not be swallowed by an event of our own.
    mShowingLock = true;
    ui->CheckLockTimers->setValue(locked);
    mShowingLock = false;
}

void MainWindow::CheckLockTimers_Action() {
    // A change made by showLockState is not a user's click and is ignored.
    if (mShowingLock)
        return;
    TimerService_ToggleLock(ui->CheckLockTimers->Value());
    // The box then shows the real state, so a refused password puts it back.
    showLockState(pTMTarget ? pTMTarget->lock() : false);
}

// One password check locks or unlocks every timer of the window together.
void MainWindow::TimerService_ToggleLock(bool lock) {
    if (!TimerWindowHost::current().App_ValidateWithPassword())
        return;
    for (TimerServiceInterface* timer : mTimerController->List())
        timer->lock(lock);
    TimerService_HandleLockedStatus();
}

// Enables the target's controls by its lock; only the controls of the target's kind are touched.
void MainWindow::TimerService_HandleLockedStatus() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer)
        return;
    const bool locked = timer->lock();
    ui->PopupActions->setEnabled(!locked);
    ui->BtnUniEditAction->setEnabled(!locked);
    ui->CheckStartupLaunch->setEnabled(!locked);
    ui->CheckTicker->setEnabled(!locked);
    ui->EditStored->setReadOnly(locked);
    if (isCountDown(timer) || isAlarm(timer))
        ui->CheckRepeatAction->setEnabled(!locked);
    if (isCountDown(timer)) {
        ui->TimerSetter->setEnabled(!locked);
    } else if (isAlarm(timer)) {
        ui->EditTime->setEnabled(!locked);
        ui->EditDate->setEnabled(!locked);
    } else {
        ui->TimerSetterChrono->setEnabled(!locked);
        // The stopwatch's radio buttons follow its setter's enabled state.
        ui->RadioChrono0->setEnabled(ui->TimerSetterChrono->isEnabled());
        ui->RadioChrono1->setEnabled(ui->TimerSetterChrono->isEnabled());
    }
}

void MainWindow::LogPasswordFailureEvent() {
    mLog->logRegisteredEvent(QStringLiteral("Password validation failed"), QStringLiteral("Protection"));
}

void MainWindow::LogActionFailure(const QString& message) {
    mLog->logEvent(message, QStringLiteral("Tarvex Timer"));
}

// ---------------------------------------------------------------------------------------------
// Event log

QString MainWindow::TMCNT_LogAndGet() {
    // The log's status line for the timer on show.
    return mLog->logStatus(pTMTarget);
}

QString MainWindow::TMCNT_LogAndGetAll() {
    return mLog->content();
}

// Shows or hides the log and sets the height limits that go with it.
void MainWindow::StoredInfoShowHide(bool show) {
    if (show) {
        // With the log shown, the bottom edge may not pass the screen area's bottom.
        limitHeightToScreen();
        setMinHeight(pMinHeights[1]);
        setHeight(ui->EditStored->y() + ui->EditStored->height() + 20);
        ui->BtnStored->setToolTip(Locales::localizedString("Hide log"));
        ui->BtnStored->setIcons(ui->BtnStored->bundlePicture("infoSelected", "tiff"),
                                ui->BtnStored->bundlePicture("infoSelectedPressed", "tiff"), nullptr);
    } else {
        ui->BtnStored->setToolTip(Locales::localizedString("Show log"));
        ui->BtnStored->setIcons(ui->BtnStored->bundlePicture("infoNormal", "tiff"),
                                ui->BtnStored->bundlePicture("infoPressed", "tiff"), nullptr);
        // The limits are first widened to take the button-based height, so setHeight is not
        // clamped; then the height is pinned and the minimum goes back to the no-log value.
        const int height = ui->BtnStart->y() + ui->BtnStart->height() + 20;
        setMinHeight(std::min(MinHeight(), height));
        setMaxHeight(std::max(MaxHeight(), height));
        setHeight(height);
        setMaxHeight(height);
        setMinHeight(pMinHeights[0]);
    }
    MainWD_ContentThicknessManager();
    GrowTab(show);
    ui->EditStored->setVisible(show);
}

void MainWindow::TimerController_MailLog() {
    // No preferences to take a rate from (they bring every stored rate into their list): nothing
    // is sent, and the schedule waits until there are.
    const auto pref = prefs();
    if (mTimerController->logMail().mailedNow(pref ? pref->eventLogSendRate() : 0)) {
        // The mail program runs on the event loop, in which the window can be closed: the log it
        // writes into stays until the mail is done.
        const DeletionHold hold(this);
        mLog->mail(*pref);
    }
}

void MainWindow::LogMailSendStatusChanged() {
    mTimerController->NextMailLogChanged();
}

// ---------------------------------------------------------------------------------------------
// Layout and resizing

void MainWindow::MainWD_ContentThicknessManager() {
    // The platform draws no content border bands; the thicknesses are kept for whoever draws them.
    setProperty("contentBorderTop", 56);
    // The bottom band runs from the bottom of the timers box to the window's bottom.
    setProperty("contentBorderBottom", Height() - (ui->BoxTimers->y() + ui->BoxTimers->height()));
}

// For an area whose top is 25 and height 875, with the window's top at 100, the height may reach
// 800.
void MainWindow::limitHeightToScreen() {
    const QRect area = Placement::mainScreenArea();
    setMaxHeight(area.top() + area.height() - Top());
}

// While resizing with the log shown, the log follows the window's height.
void MainWindow::Event_Resizing() {
    if (!pShowStoredLog || !ui)
        return;
    limitHeightToScreen();
    ui->EditStored->resize(ui->EditStored->width(), Height() - ui->EditStored->y() - 20);
    MainWD_ContentThicknessManager();
}

// The log is resized once in Event_Resized, after the maximized size is known.
void MainWindow::Event_Maximize() {
    if (!pShowStoredLog)
        return;
    limitHeightToScreen();
    pResizeEditField = true;
}

void MainWindow::Event_Resized() {
    if (!pResizeEditField)
        return;
    ui->EditStored->resize(ui->EditStored->width(), Height() - ui->EditStored->y() - 20);
    pResizeEditField = false;
}

// ---------------------------------------------------------------------------------------------
// Views, toolbar and remote

TimerServiceInterface* MainWindow::timerOfPage(std::int32_t page) const {
    switch (page) {
    case 0:
        return ui->StaticTimerChrono;
    case 1:
        return ui->StaticTimerCDown;
    case 2:
        return ui->StaticTimerAlarm;
    default:
        return ui->StaticTimerAlarm2;
    }
}

void MainWindow::NavBar_Action() {
    // The two bars share a single selection: choosing in one clears the other.
    ui->ClockBtn->RgnSelect(-1);
    MainWD_ChangeView(ui->NavBar->RgnSelect());
    ui->BtnUniEditAction->update();
}

void MainWindow::ClockBtn_Action() {
    ui->NavBar->RgnSelect(-1);
    MainWD_ChangeView(3);
}

// The three page panels turn together, and the target is set before the settings and reload that
// read it.
void MainWindow::MainWD_ChangeView(std::int32_t page) {
    pLastTimerBtnIndex = page;
    ui->PageTimers->setValue(page);
    ui->PageTimeEdit->setValue(page);
    ui->PageTimersTimeInfo->setValue(page);
    pTMTarget = timerOfPage(page);
    ui->BtnStart->setVisible(page != 3);
    // Only a resettable timer shows the Reset button.
    ui->BtnReset->setVisible(pTMTarget->isResettable());
    SettingsShowHide();
    TimerService_Changed();
    // The clock's reload refreshes no status; its lock state (never locked) applies all the same.
    TimerService_HandleLockedStatus();
    // The clock's page switches its own parts on, and the other timers' options off.
    SettingsShowClockMode(ui->PageTimers->Value() == 3);
    if (page == 0)
        ui->TimerSetterChrono->setFocus();
    else if (page == 1)
        ui->TimerSetter->setFocus();
    else if (page == 2)
        ui->EditTime->setFocus();
}

// The clock's page hides every setting; repeat is offered only to the countdown and the alarm,
// which says "Repeat daily".
void MainWindow::SettingsShowHide() {
    const bool clock = ui->PageTimers->Value() == 3;
    ui->StaticTimerStatus->setVisible(!clock);
    ui->PageTimersTimeInfo->setVisible(!clock);
    if (!clock)
        ui->CheckRepeatAction->setCaption(Locales::localizedString(
            isAlarm(pTMTarget) ? QStringLiteral("Repeat daily") : QStringLiteral("Repeat")));
    ui->CheckRepeatAction->setVisible(!clock && (isCountDown(pTMTarget) || isAlarm(pTMTarget)));
    ui->PageTimeEdit->setVisible(!clock);
    ui->PopupActions->setVisible(!clock);
    ui->BtnUniEditAction->setVisible(!clock && ui->PopupActions->ListIndex() != 0);
}

// The clock's display is enabled only while its page shows, and Update refreshes it at once.
void MainWindow::SettingsShowClockMode(bool clockShown) {
    ui->StaticClockDate->setVisible(clockShown);
    ui->Separator1->setVisible(!clockShown);
    ui->CheckTicker->setVisible(!clockShown);
    ui->CheckStartupLaunch->setVisible(!clockShown);
    ui->CheckLockTimers->setVisible(!clockShown);
    if (clockShown)
        ui->StaticClockDate->setText(Date().longDate());
    ui->StaticTimerAlarm2->DisplayEnabled(clockShown);
    ui->StaticTimerAlarm2->Update();
    ui->StaticTimerAlarm2->setVisible(clockShown);
}

// Selecting goes through the bars, with the same clock-button fallback; the current page is left
// alone.
void MainWindow::TMCNT_SelectTimer(std::int32_t page) {
    if (page == pLastTimerBtnIndex)
        return;
    ui->NavBar->RgnSelect(page);
    if (ui->NavBar->RgnSelect() == -1)
        ui->ClockBtn->RgnSelect(0);
}

void MainWindow::TMCNT_FullScreenMode() {
    // Only when no full-screen window is open already.
    if (pTMTarget && !TimerWindowHost::current().fullScreenMode())
        TimerWindowCompanions::current().FullScreenDisplay(pTMTarget);
}

// The window hides first; the iconized window starts at its last stored place, or 0, 0 when none
// is stored, which its own placement moves onto the screen.
void MainWindow::MainWD_Iconize() {
    hide();
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (mDocument) {
        if (const auto status = mDocument->data().objectAs<TimerWindowStatus>()) {
            x = status->iconizedWindowX();
            y = status->iconizedWindowY();
        }
    }
    TimerWindowCompanions::current().Iconize(this, pTMTarget, x, y);
}

void MainWindow::BtnStored_Action() {
    pShowStoredLog = !pShowStoredLog;
    StoredInfoShowHide(pShowStoredLog);
}

// The pages wrap around: next from 3 goes to 0, and previous from 0 goes to 3.
void MainWindow::IRController_NextButtonPressed() {
    TMCNT_SelectTimer(pLastTimerBtnIndex < 3 ? pLastTimerBtnIndex + 1 : 0);
}

void MainWindow::IRController_PreviousButtonPressed() {
    TMCNT_SelectTimer(pLastTimerBtnIndex > 0 ? pLastTimerBtnIndex - 1 : 3);
}

// ---------------------------------------------------------------------------------------------
// Menus and keys

MenuItemPtr MainWindow::menuItem(const QString& name, std::int32_t index) const {
    return mMenus->menuItem(name, index);
}

void MainWindow::Event_EnableMenuItems() {
    mMenus->enableItems();
}

// Tab goes into the log only while the log shows and the date field is hidden.
bool MainWindow::tabIntoLog() {
    if (ui->EditDate->isVisible() || !ui->EditStored->isVisible())
        return false;
    ui->EditStored->setFocus(Qt::TabFocusReason);
    return true;
}

bool MainWindow::focusNextPrevChild(bool next) {
    return tabIntoLog() || DraggableWindow::focusNextPrevChild(next);
}

bool MainWindow::Event_KeyDown(QKeyEvent* event) {
    return mMenus->keyDown(event);
}

// ---------------------------------------------------------------------------------------------
// Closing

bool MainWindow::Event_CancelClose() {
    // The close policy decides; if it throws, the close goes on.
    bool keep = false;
    RunGuarded([&] { keep = mClosePolicy->cancelClose(); });
    return keep;
}

void MainWindow::Event_Close() {
    // The layout is handed to the document only once, however many close events arrive, and before
    // the base class closes the window.
    if (mClosed)
        return;
    mClosed = true;
    RunGuarded([this] { mDocumentKeeper->quit(layout()); });
    DraggableWindow::Event_Close();
}

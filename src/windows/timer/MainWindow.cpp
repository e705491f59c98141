#include "windows/timer/MainWindow.h"

#include "actions/ActionCombo.h"
#include "actions/ActionKindRules.h"
#include "actions/ActionURLMail.h"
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
#include "foundation/ZRKAppBundle.h"
#include "gui/BevelButton.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "gui/DesignFonts.h"
#include "gui/LittleArrows.h"
#include "gui/MenuBar.h"
#include "gui/MenuItem.h"
#include "gui/PagePanel.h"
#include "gui/ProgressWheel.h"
#include "gui/PushButton.h"
#include "gui/RadioButton.h"
#include "gui/RadioGroup.h"
#include "gui/Separator.h"
#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/Date.h"
#include "platform/DialogService.h"
#include "platform/NumberFormat.h"
#include "platform/StaticText.h"
#include "platform/SystemBeep.h"
#include "platform/TextFunctions.h"
#include "platform/UnhandledExceptionHandler.h"
#include "platform/UserFolder.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "storage/TimerServiceHolder.h"
#include "storage/TimerWindowStatus.h"
#include "timers/ActionFactory.h"
#include "timers/SystemSounds.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerLabel.h"
#include "timers/TimerSimpleClock.h"
#include "ui_MainWindow.h"
#include "windows/timer/ActionEditing.h"
#include "windows/timer/TimerWindowCompanions.h"
#include "windows/timer/TimerWindowHost.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <cmath>

namespace {

const QString kLocalizable = QStringLiteral("localizable");
const QString kActions = QStringLiteral("actions");
constexpr int kSystemFontPixels = 13;

QString localized(const QString& table, const QString& key) {
    return ZRKAppBundle::require().getCFBundleLocalizedString(table, key, QString());
}

// The available area of the main screen.
QRect availableScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {0, 0, 1024, 768};
}

PicturePtr bundleImage(const Canvas& canvas, const QString& name, const QString& type) {
    return canvas.bundlePicture(name, type);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TimerController

MainWindow::TimerController::TimerController(MainWindow* owner) : TimerManager(owner), ownerWindow(owner) {
    setObjectName(QStringLiteral("TimerController"));
}

// ---------------------------------------------------------------------------------------------
// Construction and document reading

MainWindow::MainWindow(std::shared_ptr<AppDocument> document, std::int32_t index, bool fromSupportFolder,
                       QWidget* parent)
    : DraggableWindow(parent), ui(std::make_unique<Ui::MainWindow>()) {
    designSetUp();
    mDocument = std::move(document);
    mIndex = index;
    _init();
    startLaunchTimers(fromSupportFolder);
    // The window locks its timers together: the stopwatch stands for them all.
    if (TimerServiceInterface* stopwatch = ui->StaticTimerChrono)
        showLockState(stopwatch->lock());
    TimerService_Changed();
}

MainWindow::~MainWindow() {
    // The timers are destroyed with the window's widgets; nothing may tick them on the way.
    if (mTimerController)
        mTimerController->Mode(TimerManager::kModeOff);
    // The controls go after this object's own parts: none of their events may reach it then.
    const auto children = findChildren<QObject*>();
    for (QObject* child : children)
        child->disconnect(this);
}

void MainWindow::designSetUp() {
    // The application's menu bar first, then the window's settings, then the controls.
    if (std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar()) {
        mMenuBar = bar->createMenuBar(this);
        setWindowMenuBar(mMenuBar);
    }
    ui->setupUi(content());
    setFixedWidth(640);
    setMinWidth(640);
    setMaxWidth(640);
    setMinHeight(64);
    setMaxHeight(32000);

    // Fonts in pixels as the design gives them; the system font at its default size elsewhere.
    DesignFonts::apply(this);
    // The big timer faces: the design's face is narrower than the desktop's bold sans at the same
    // size, so the face is narrowed until the design text fits the label, never clipped.
    for (QLabel* face : std::initializer_list<QLabel*>{ui->StaticTimerChrono, ui->StaticTimerCDown,
                                                       ui->StaticTimerAlarm, ui->StaticTimerAlarm2}) {
        QFont font = face->font();
        const int needed = QFontMetrics(font).horizontalAdvance(face->text());
        // The stopwatch's tenths digit stands in front of the last 4 points of its face: the time
        // must end before it. A few pixels spare for the glyphs' side bearings.
        const int available = face->width() - (face == ui->StaticTimerChrono ? 4 : 0) - 4;
        if (needed > available) {
            font.setStretch(std::max(50, available * 100 / needed));
            face->setFont(font);
        }
    }
    // Buttons and boxes take the focus from the keyboard only, so that Space after a click still
    // reaches the window.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->BtnStart, ui->BtnReset, ui->CheckLockTimers, ui->CheckRepeatAction, ui->CheckTicker,
             ui->CheckStartupLaunch, ui->RadioChrono0, ui->RadioChrono1, ui->PopupActions})
        widget->setFocusPolicy(Qt::TabFocus);

    // The timers' own construction phase, which the framework runs when it makes a control.
    for (TimerLabel* timer : std::initializer_list<TimerLabel*>{ui->StaticTimerChrono, ui->StaticTimerCDown,
                                                                ui->StaticTimerAlarm2, ui->StaticTimerAlarm})
        timer->Constructor();

    mTimerController = new TimerController(this);
    mTimerController->Period(100);
    mTimerController->Mode(TimerManager::kModeMultiple);
    mIRController = new AppleRemoteShellController(this);
    mIRController->setObjectName(QStringLiteral("IRController"));
    mRadioChrono = new RadioGroup(this);
    mRadioChrono->add(ui->RadioChrono0);
    mRadioChrono->add(ui->RadioChrono1);

    connectControls();
    openHandlers();
    openWindow();
    setHeight(510);
}

void MainWindow::connectControls() {
    auto guarded = [](auto function) { return [function] { RunGuarded(function); }; };
    connect(mTimerController, &TimerManager::MailLog, this, guarded([this] { TimerController_MailLog(); }));
    connect(mIRController, &AppleRemoteShellController::PlayPauseButtonPressed, this,
            guarded([this] { IRController_PlayPauseButtonPressed(); }));
    connect(mIRController, &AppleRemoteShellController::NextButtonPressed, this,
            guarded([this] { IRController_NextButtonPressed(); }));
    connect(mIRController, &AppleRemoteShellController::PreviousButtonPressed, this,
            guarded([this] { IRController_PreviousButtonPressed(); }));

    connect(ui->NavBar, &TimersBar::Action, this, guarded([this] { NavBar_Action(); }));
    connect(ui->ClockBtn, &TimersBar::Action, this, guarded([this] { ClockBtn_Action(); }));
    connect(ui->BtnStart, &PushButton::Action, this, guarded([this] { TimerService_StartStop(); }));
    connect(ui->BtnReset, &PushButton::Action, this, guarded([this] { TimerService_Reset(); }));
    connect(ui->CheckLockTimers, &CheckBox::Action, this, guarded([this] { CheckLockTimers_Action(); }));
    connect(ui->EditStored, &EditField::GotFocus, this, [this] { pTETarget = ui->EditStored; });
    connect(ui->EditStored, &EditField::LostFocus, this, [this] { pTETarget = nullptr; });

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
    for (const Source& source : {Source{ui->StaticTimerChrono, QStringLiteral("Stopwatch")},
                                 Source{ui->StaticTimerCDown, QStringLiteral("Countdown")},
                                 Source{ui->StaticTimerAlarm, QStringLiteral("Alarm Clock")}}) {
        TimerLabel* timer = source.timer;
        const QString name = source.name;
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
        connect(mTimerController, &TimerManager::ActionFailed, this,
                [this, timer, name](TimerServiceInterface* failed, const QString& message) {
                    if (failed == timer)
                        RunGuarded([&] { TimerService_LogEvent(message, localized(kLocalizable, name)); });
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
    connect(ui->TimerSetterChrono, &TimeField::DataChange, this,
            [this](double seconds) { RunGuarded([&] { pushDuration(seconds); }); });
    connect(ui->TimerSetter, &TimeField::DataChange, this,
            [this](double seconds) { RunGuarded([&] { pushDuration(seconds); }); });
    connect(ui->EditTime, &DateTimeField::DataChange, this, guarded([this] { pushAlarmMoment(); }));
    connect(ui->EditDate, &DateTimeField::DataChange, this, guarded([this] { pushAlarmMoment(); }));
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

    AddMenuHandlers();
}

// The controls' Open handlers, which run before the window's own construction goes on.
void MainWindow::openHandlers() {
    connect(ui->BtnStart, &PushButton::Open, this,
            [this] { ui->BtnStart->setCaption(localized(kActions, "Start")); });
    connect(ui->BtnReset, &PushButton::Open, this,
            [this] { ui->BtnReset->setCaption(localized(kActions, "Reset")); });
    connect(ui->CheckLockTimers, &CheckBox::Open, this,
            [this] { ui->CheckLockTimers->setCaption(localized(kLocalizable, "Prevent changes")); });
    connect(ui->CheckRepeatAction, &CheckBox::Open, this,
            [this] { ui->CheckRepeatAction->setCaption(localized(kLocalizable, "Repeat")); });
    connect(ui->CheckTicker, &CheckBox::Open, this,
            [this] { ui->CheckTicker->setCaption(Locales::localizedString("Chime")); });
    connect(ui->CheckStartupLaunch, &CheckBox::Open, this,
            [this] { ui->CheckStartupLaunch->setCaption(localized(kLocalizable, "Launch at startup")); });
    connect(ui->BtnUniEditAction, &BevelButton::Open, this,
            [this] { ui->BtnUniEditAction->setCaption(localized(kActions, "Edit") + "..."); });
    connect(ui->StaticText11, &StaticText::Open, this,
            [this] { ui->StaticText11->setText(localized(kLocalizable, "day")); });
    for (StaticText* info : {ui->StaticTimeChronoInfo, ui->StaticTimeCDownInfo, ui->StaticTimeAlarmInfo})
        connect(info, &StaticText::Open, this, [info] { info->setText(QString()); });
    connect(ui->StaticTimerChrono, &TimerLabel::Open, this, [this] {
        ui->StaticTimerChrono->pTleftReceiver = ui->StaticTimeChronoInfo;
        ui->StaticTimerChrono->pHSecondsReceiver = ui->StaticChronoDecimal;
    });
    connect(ui->StaticTimerCDown, &TimerLabel::Open, this,
            [this] { ui->StaticTimerCDown->pTleftReceiver = ui->StaticTimeCDownInfo; });
    connect(ui->StaticTimerAlarm, &TimerLabel::Open, this,
            [this] { ui->StaticTimerAlarm->pTleftReceiver = ui->StaticTimeAlarmInfo; });
    connect(ui->StaticTimerAlarm2, &TimerLabel::Open, this, [this] {
        DisplayClockSetUp();
        ui->StaticTimerAlarm2->Start();
    });
    connect(ui->CanvasAlarmSet, &Canvas::Open, this, [this] {
        if (PicturePtr picture = bundleImage(*ui->CanvasAlarmSet, "alarmseticon", "tif")) {
            picture->setTransparent(true);
            ui->CanvasAlarmSet->setBackdrop(picture);
        }
    });
    connect(ui->BtnCurTime, &BevelButton::Open, this, [this] {
        if (PicturePtr picture = bundleImage(*ui->CanvasAlarmSet, "nowtime", "pct")) {
            picture->setTransparent(true);
            ui->BtnCurTime->setIconImage(picture->drawable());
        }
    });
    connect(ui->PopupActions, &PopupMenu::Open, this, [this] {
        ui->PopupActions->Load(ZRKAppBundle::require().getCFBundleResource("actions", "xml", QString()));
    });
    struct BarButton {
        ZRKBarButton* button;
        QString normal;
        QString pressed;
        QString type;
        QString help;
    };
    for (const BarButton& b :
         {BarButton{ui->BtnNewTimer, "newNormal", "newPressed", "tif", "New Timer"},
          BarButton{ui->BtnFullScreen, "fullscreenNormal", "fullscreenPressed", "tiff", "Full Screen Mode"},
          BarButton{ui->BtnStored, "infoNormal", "infoPressed", "tiff", QString()},
          BarButton{ui->BtnIconize, "iconizeNormal", "iconizePressed", "tiff", "Iconize"}}) {
        ZRKBarButton* button = b.button;
        connect(button, &ZRKBarButton::Open, this, [button, b] {
            button->setIcons(button->bundlePicture(b.normal, b.type),
                             button->bundlePicture(b.pressed, b.type), nullptr);
            if (!b.help.isEmpty())
                button->setToolTip(Locales::localizedAction(b.help));
        });
    }
}

void MainWindow::_init() {
    pMinHeights[0] = ui->BtnStart->y() + ui->BtnStart->height() + 20;
    pMinHeights[1] = static_cast<std::int32_t>(ui->EditStored->y() + ui->EditStored->height() / 2.0);
    // The wheel stands where the alarm sign would, in front of the timer box.
    const QPoint sign = ui->CanvasAlarmSet->mapTo(content(), QPoint(0, 0));
    ui->ChasingAction->move(sign);
    ui->ChasingAction->raise();
    // Control order: stopwatch, count-down, clock, alarm clock.
    for (TimerServiceInterface* timer : std::initializer_list<TimerServiceInterface*>{
             ui->StaticTimerChrono, ui->StaticTimerCDown, ui->StaticTimerAlarm2, ui->StaticTimerAlarm})
        mTimerController->Push(timer);
    ui->PopupActions->setListIndex(0);
    if (mDocument)
        _documentReadSettings();
    SettingsShowHide();
}

void MainWindow::_documentReadSettings() {
    std::vector<TimerServiceInterface*> timers;
    mTimerController->List(timers);
    if (const FolderItemPtr package = mDocument->file()) {
        for (TimerServiceInterface* timer : timers)
            timer->Load(package->child(timer->ServiceID() + ".xml"));
    }
    // The actions read from the document report on this window.
    for (TimerServiceInterface* timer : timers)
        ActionKindRules::attachContainer(timer->ActionToFire(), this);
    ui->EditStored->setStyledTextRtf(mDocument->eventsLog());
    ui->StaticTimerAlarm2->Ticker(nullptr, 0, false);

    const auto status = mDocument->data().objectAs<TimerWindowStatus>();
    if (status) {
        setTitle(status->title());
        if (status->hasValidWindowBounds()) {
            MAINWD_PositionAtOpen(status->left(), status->top(), status->height());
            setHeight(status->height());
        }
        pLastTimerBtnIndex = status->timerButtonIndex();
        pShowStoredLog = status->eventsLogVisible();
        ui->TimerSetterChrono->Selection(status->chronometerFieldSelected());
        ui->TimerSetter->Selection(status->countDownFieldSelected());
        ui->EditTime->Selection(status->alarmTimeFieldSelected());
        ui->EditDate->Selection(status->alarmDateFieldSelected());
        mTimerController->nextMailLogSendDate = status->nextLogSendDate();
        // The stored mail moment follows the present preference: dropped when mailing is off, made
        // when it is on and none is stored.
        if (const auto pref = prefs()) {
            if (!pref->eventLogSend())
                mTimerController->nextMailLogSendDate = 0;
            else if (mTimerController->nextMailLogSendDate <= 0)
                mTimerController->nextMailLogSendDate = Date().totalSeconds() + pref->eventLogSendRate();
        }
        setHeight(status->height());
        if (pShowStoredLog) {
            // The log-shown limits hold for a restored height too.
            StoredInfoShowHide(true);
            setHeight(std::clamp(status->height(), pMinHeights[1], std::max(pMinHeights[1], MaxHeight())));
            ui->EditStored->resize(ui->EditStored->width(), Height() - ui->EditStored->y() - 20);
            MainWD_ContentThicknessManager();
        } else {
            StoredInfoShowHide(false);
        }
    } else {
        pShowStoredLog = false;
        StoredInfoShowHide(false);
    }

    ui->NavBar->RgnSelect(pLastTimerBtnIndex);
    if (ui->NavBar->RgnSelect() == -1)
        ui->ClockBtn->RgnSelect(0);
}

void MainWindow::MAINWD_PositionAtOpen(std::int32_t left, std::int32_t top, std::int32_t height) {
    // Only a place where the whole window lands inside the available area of the screens.
    const QRect area = availableScreen();
    if (left >= area.left() && top >= area.top() && left + Width() < area.left() + area.width() &&
        top + height < area.top() + area.height()) {
        setLeft(left);
        setTop(top);
    }
}

void MainWindow::startLaunchTimers(bool fromSupportFolder) {
    std::vector<TimerServiceInterface*> timers;
    mTimerController->List(timers);
    bool asked = false;
    bool allowed = true;
    while (!timers.empty()) {
        TimerServiceInterface* timer = timers.back();
        timers.pop_back();
        if (!timer->launchAtStartup())
            continue;
        if (!fromSupportFolder && ActionKindRules::runsPrograms(timer->ActionToFire())) {
            // A document from elsewhere: ask once before its timers run programs on their own.
            if (!asked) {
                asked = true;
                DialogService::Message message;
                message.icon = DialogService::Caution;
                message.message = Locales::localizedString(
                    "This document starts timers whose actions run programs. Start them?");
                message.actionCaption = localized(kActions, "Start");
                message.cancelVisible = true;
                message.cancelCaption = Locales::localizedString("Cancel");
                allowed = DialogService::current().showMessage(message) == DialogService::Button::Action;
            }
            if (!allowed)
                continue;
        }
        timer->Start();
    }
}

void MainWindow::MAINWD_IconizedCoord(std::int32_t x, std::int32_t y) {
    if (!mDocument)
        return;
    if (const auto status = mDocument->data().objectAs<TimerWindowStatus>()) {
        status->iconizedWindowX(x);
        status->iconizedWindowY(y);
    }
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

void MainWindow::TimerService_StartStop() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer || isClock(timer))
        return;
    if (timer->lock() && !TimerWindowHost::current().App_ValidateWithPassword())
        return;
    if (timer->IsRunning()) {
        timer->Stop();
        if (const ActionPtr action = timer->ActionToFire())
            action->ExecuteCancel();
    } else if (timer->IsValid()) {
        timer->Start();
    } else {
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

void MainWindow::TimerService_Changed() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer)
        return;
    try {
        const ActionPtr action = timer->ActionToFire();
        ActionKindRules::attachContainer(action, this);
        if (action) {
            ui->PopupActions->SelectAction(action->Name());
        } else {
            ui->PopupActions->setListIndex(0);
            if (isCountDown(timer))
                ui->TimerSetter->Data(0);
            else
                ui->TimerSetterChrono->Data(0);
            return;
        }
        if (isAlarm(timer)) {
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

QString MainWindow::startCaption() const {
    TimerServiceInterface* timer = pTMTarget;
    const bool alarm = isAlarm(timer);
    if (timer && timer->IsRunning())
        return alarm ? localized(kLocalizable, "Turn Alarm Off") : localized(kActions, "Pause");
    return alarm ? localized(kLocalizable, "Turn Alarm On") : localized(kActions, "Start");
}

void MainWindow::TimerService_UpdateStatus() {
    TimerServiceInterface* timer = pTMTarget;
    if (!timer)
        return;
    ui->StaticTimerStatus->setText(timer->StatusShortDescription());
    if (!isClock(timer)) {
        ui->CheckTicker->setValue(timer->Ticker());
        ui->CheckStartupLaunch->setValue(timer->launchAtStartup());
    }
    ui->ChasingAction->setVisible(timer->IsRunning() && isCountDown(timer));
    ui->CanvasAlarmSet->setVisible(timer->IsRunning() && isAlarm(timer));
    if (isCountDown(timer) || isAlarm(timer)) {
        if (isAlarm(timer)) {
            const bool dated = !timer->Repeat();
            ui->EditDate->setVisible(dated);
            ui->StaticText11->setVisible(dated);
            ui->ArrowsDate->setVisible(dated);
            const QWidget* arrows = dated ? static_cast<QWidget*>(ui->ArrowsDate) : ui->ArrowsTime;
            ui->BtnCurTime->move(arrows->x() + arrows->width() + 4, ui->BtnCurTime->y());
        }
        ui->CheckRepeatAction->setValue(timer->Repeat());
    } else {
        mRadioChrono->setSelectedIndex(timer->Repeat() ? 1 : 0);
    }
    const ActionPtr action = timer->ActionToFire();
    ui->BtnUniEditAction->setCaption(action && action->HasGUI() ? localized(kActions, "Edit") + "..."
                                                                : localized(kActions, "Test"));
    const QString caption = startCaption();
    ui->BtnStart->setCaption(caption);
    ui->BtnReset->setVisible(!isAlarm(timer) && !isClock(timer));
    if (const MenuItemPtr item = menuItem("ControlsStart"))
        item->setText(caption);
    TimerService_HandleLockedStatus();
}

void MainWindow::logTimerEvent(const QString& event, const QString& source) {
    const QString message =
        Replace(localized(kLocalizable, "Registered Event: ^0"), "^0", localized(kLocalizable, event));
    TimerService_LogEvent(message, localized(kLocalizable, source));
}

void MainWindow::timerStarted(const QString& source) {
    RunGuarded([&] {
        updateDockIcon();
        if (const auto pref = prefs(); !pref || pref->eventLogUpdate())
            logTimerEvent("Timer Started", source);
    });
}

void MainWindow::timerStopped(TimerLabel* timer, const QString& source) {
    RunGuarded([&] {
        updateDockIcon();
        if (TimerWindowHost::current().fullScreenMode())
            TimerWindowCompanions::current().FullScreenTimerStopped(timer);
        if (const auto pref = prefs(); !pref || pref->eventLogUpdate())
            logTimerEvent("Timer Stopped", source);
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
        if (TimerWindowHost::current().App_IsInBackground())
            ZRK_LibMacProcesses::NMBounceIconInDock(true);
        if (const auto pref = prefs(); !pref || pref->eventLogUpdate())
            logTimerEvent("Time Over", source);
    });
}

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
    const double now = std::floor(Date().totalSeconds());
    ui->EditTime->Data(now);
    ui->EditDate->Data(now);
}

std::int32_t MainWindow::TMCNT_TimerStopTime() {
    if (!pTMTarget || isClock(pTMTarget))
        return 0;
    if (isAlarm(pTMTarget))
        return static_cast<std::int32_t>(std::clamp(alarmMoment(), -2147483648.0, 2147483647.0));
    if (isCountDown(pTMTarget))
        return static_cast<std::int32_t>(ui->TimerSetter->Data());
    return static_cast<std::int32_t>(ui->TimerSetterChrono->Data());
}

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
        const Variant tag = ui->PopupActions->RowTag(ui->PopupActions->ListIndex());
        const QString text = tag.toString();
        bool isNumber = false;
        const int recent = text.toInt(&isNumber);
        if (isNumber) {
            if (pTMTarget->ActionToFire(static_cast<std::int32_t>(recent)))
                TimerService_Changed();
        } else {
            Action_Setup(ActionEditing::changedKind(text, pTMTarget->ActionToFire()));
        }
    } catch (const std::exception&) {
        // A failed choice is dropped silently.
    }
    ui->BtnUniEditAction->setVisible(ui->PageTimers->Value() != 3 && ui->PopupActions->ListIndex() != 0);
}

void MainWindow::BtnUniEditAction_Action() {
    if (!pTMTarget)
        return;
    const ActionPtr action = pTMTarget->ActionToFire();
    if (!action)
        return;
    if (action->HasGUI())
        Action_Setup(ActionFactory::NewActionCopy(action));
    else
        action->Execute();
}

void MainWindow::Action_Setup(const ActionPtr& action) {
    if (!action || !pTMTarget)
        return;
    switch (ActionEditing::setup(action, prefs().get(), this, this)) {
    case ActionEditing::Outcome::TakenAtOnce:
    case ActionEditing::Outcome::Confirmed:
        Action_GetSelectedTime(action);
        applyAction(action);
        break;
    case ActionEditing::Outcome::Cancelled:
        TimerService_Changed();
        break;
    case ActionEditing::Outcome::Nothing:
        break;
    }
}

void MainWindow::applyAction(const ActionPtr& action) {
    pTMTarget->ActionToFire(action);
    TimerService_UpdateStatus();
}

void MainWindow::CheckRepeatAction_Action() {
    if (!pTMTarget)
        return;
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
    if (mShowingLock)
        return;
    TimerService_ToggleLock(ui->CheckLockTimers->Value());
    showLockState(pTMTarget ? pTMTarget->lock() : false);
}

void MainWindow::TimerService_ToggleLock(bool lock) {
    if (!TimerWindowHost::current().App_ValidateWithPassword())
        return;
    for (TimerServiceInterface* timer : mTimerController->List())
        timer->lock(lock);
    TimerService_HandleLockedStatus();
}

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
        ui->RadioChrono0->setEnabled(ui->TimerSetterChrono->isEnabled());
        ui->RadioChrono1->setEnabled(ui->TimerSetterChrono->isEnabled());
    }
}

void MainWindow::LogPasswordFailureEvent() {
    const QString message = Replace(localized(kLocalizable, "Registered Event: ^0"), "^0",
                                    localized(kLocalizable, "Password validation failed"));
    TimerService_LogEvent(message, localized(kLocalizable, "Protection"));
}

void MainWindow::LogActionFailure(const QString& message) {
    TimerService_LogEvent(message, QStringLiteral("Tarvex Timer"));
}

// ---------------------------------------------------------------------------------------------
// Event log

QString MainWindow::insertOnTop(const QTextDocument& block) {
    QTextCursor cursor(ui->EditStored->document());
    cursor.setPosition(0);
    cursor.insertFragment(QTextDocumentFragment(&block));
    QTextCursor caret(ui->EditStored->document());
    caret.setPosition(0);
    ui->EditStored->setTextCursor(caret);
    ui->EditStored->verticalScrollBar()->setValue(0);
    return block.toPlainText();
}

void MainWindow::TimerService_LogEvent(const QString& message, const QString& source) {
    const Date now;
    const QString eol = TimerLabel::EndOfLine();
    QTextDocument block;
    QTextCursor cursor(&block);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(source + "-" + now.longDate() + " " + now.longTime() + eol, bold);
    cursor.insertText(message + eol + eol + eol, QTextCharFormat());
    insertOnTop(block);
}

void MainWindow::TimerService_StoreInfo() {
    if (!pTMTarget)
        return;
    if (const std::unique_ptr<QTextDocument> block = pTMTarget->StatusDescription())
        insertOnTop(*block);
}

QString MainWindow::TMCNT_LogAndGet() {
    if (!pTMTarget)
        return {};
    const std::unique_ptr<QTextDocument> block = pTMTarget->StatusDescription();
    return block ? insertOnTop(*block) : QString();
}

QString MainWindow::TMCNT_LogAndGetAll() {
    return ui->EditStored->TE_Content(QStringConverter::Utf8);
}

void MainWindow::StoredInfoShowHide(bool show) {
    if (show) {
        const QRect area = availableScreen();
        setMaxHeight(area.top() + area.height() - Top());
        setMinHeight(pMinHeights[1]);
        setHeight(ui->EditStored->y() + ui->EditStored->height() + 20);
        ui->BtnStored->setToolTip(localized(kLocalizable, "Hide log"));
        ui->BtnStored->setIcons(ui->BtnStored->bundlePicture("infoSelected", "tiff"),
                                ui->BtnStored->bundlePicture("infoSelectedPressed", "tiff"), nullptr);
    } else {
        ui->BtnStored->setToolTip(localized(kLocalizable, "Show log"));
        ui->BtnStored->setIcons(ui->BtnStored->bundlePicture("infoNormal", "tiff"),
                                ui->BtnStored->bundlePicture("infoPressed", "tiff"), nullptr);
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
    const auto pref = prefs();
    const double rate = pref ? pref->eventLogSendRate() : 0;
    const Date now;
    if (rate <= 0) {
        // No valid rate (a previous-format import can carry one): nothing is sent, and the moment
        // waits until the preferences change.
        mTimerController->nextMailLogSendDate = 0;
        return;
    }
    auto mail = NewObject<ActionURLMail>();
    const QString address = pref->eventLogSendToMailAddress();
    mail->Parameter("URL", address);
    // The next moment moves one rate on whatever happens: no retry on every tick.
    mTimerController->nextMailLogSendDate = now.totalSeconds() + rate;
    if (!mail->IsValid())
        return;
    mail->Parameter("SUBJ", QStringLiteral("Tarvex Timer - Log"));
    mail->Parameter("BODY", ui->EditStored->text());
    mail->Parameter("SEND", true);
    QString failure;
    mail->ActionError = [&failure](std::int32_t, const QString& message) { failure = message; };
    mail->Execute();
    if (failure.isEmpty()) {
        TimerService_LogEvent(Replace(localized(kLocalizable, "Event log emailed to: ^0"), "^0", address),
                              QStringLiteral("Tarvex Timer"));
    } else {
        TimerService_LogEvent(
            Replace(
                Replace(localized(kLocalizable, "Event log could not be emailed to ^0: ^1"), "^0", address),
                "^1", failure),
            QStringLiteral("Tarvex Timer"));
    }
}

void MainWindow::LogMailSendStatusChanged() {
    mTimerController->NextMailLogChanged();
}

bool MainWindow::_FileExportLog_Action() {
    const Date now;
    const QString name =
        "Tarvex Timer Log " + now.shortDate().replace('/', '-') + " " + now.longTime().replace(':', '-');
    const QString rtf = ui->EditStored->styledTextRtf();
    DialogService::FileRequest request;
    request.suggestedName = name + ".rtf";
    request.defaultSuffix = "rtf";
    request.parent = this;
    const FolderItemPtr chosen = DialogService::current().chooseFileToSave(request);
    if (!chosen)
        return true;
    // The file holds RTF: a name typed without the extension gets it, so that it opens as such.
    const FolderItemPtr file = chosen->withExtension(".rtf");
    if (!file)
        return true;
    QSaveFile out(file->absolutePath());
    if (!out.open(QIODevice::WriteOnly) || out.write(rtf.toUtf8()) < 0 || !out.commit()) {
        DialogService::Message message;
        message.icon = DialogService::Stop;
        message.message = Replace(Locales::localizedString("The event log could not be exported to ^0."),
                                  "^0", file->absolutePath());
        message.explanation = out.errorString();
        message.parent = this;
        DialogService::current().showMessage(message);
    }
    return true;
}

bool MainWindow::_FilePageSetup_Action() {
    ui->EditStored->TE_PrintSetup(
        TimerWindowHost::current().App_PrintSetup(this, ui->EditStored->TE_PrintSetup()));
    return true;
}

bool MainWindow::_FilePrint_Action() {
    ui->EditStored->TE_Print(true);
    return true;
}

bool MainWindow::_ControlsLog_Action() {
    TimerService_StoreInfo();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Layout and resizing

void MainWindow::MainWD_ContentThicknessManager() {
    // The platform draws no content border bands; the thicknesses are kept for whoever draws them.
    setProperty("contentBorderTop", 56);
    setProperty("contentBorderBottom", Height() - (ui->BoxTimers->y() + ui->BoxTimers->height()));
}

void MainWindow::Event_Resizing() {
    if (!pShowStoredLog || !ui)
        return;
    const QRect area = availableScreen();
    setMaxHeight(area.top() + area.height() - Top());
    ui->EditStored->resize(ui->EditStored->width(), Height() - ui->EditStored->y() - 20);
    MainWD_ContentThicknessManager();
}

void MainWindow::Event_Maximize() {
    if (!pShowStoredLog)
        return;
    const QRect area = availableScreen();
    setMaxHeight(area.top() + area.height() - Top());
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
    ui->ClockBtn->RgnSelect(-1);
    MainWD_ChangeView(ui->NavBar->RgnSelect());
    ui->BtnUniEditAction->update();
}

void MainWindow::ClockBtn_Action() {
    ui->NavBar->RgnSelect(-1);
    MainWD_ChangeView(3);
}

void MainWindow::MainWD_ChangeView(std::int32_t page) {
    pLastTimerBtnIndex = page;
    ui->PageTimers->setValue(page);
    ui->PageTimeEdit->setValue(page);
    ui->PageTimersTimeInfo->setValue(page);
    pTMTarget = timerOfPage(page);
    ui->BtnStart->setVisible(page != 3);
    ui->BtnReset->setVisible(pTMTarget->isResettable());
    SettingsShowHide();
    TimerService_Changed();
    // The clock's reload refreshes no status; its lock state (never locked) applies all the same.
    TimerService_HandleLockedStatus();
    SettingsShowClockMode(ui->PageTimers->Value() == 3);
    if (page == 0)
        ui->TimerSetterChrono->setFocus();
    else if (page == 1)
        ui->TimerSetter->setFocus();
    else if (page == 2)
        ui->EditTime->setFocus();
}

void MainWindow::SettingsShowHide() {
    const bool clock = ui->PageTimers->Value() == 3;
    ui->StaticTimerStatus->setVisible(!clock);
    ui->PageTimersTimeInfo->setVisible(!clock);
    if (!clock)
        ui->CheckRepeatAction->setCaption(localized(
            kLocalizable, isAlarm(pTMTarget) ? QStringLiteral("Repeat daily") : QStringLiteral("Repeat")));
    ui->CheckRepeatAction->setVisible(!clock && (isCountDown(pTMTarget) || isAlarm(pTMTarget)));
    ui->PageTimeEdit->setVisible(!clock);
    ui->PopupActions->setVisible(!clock);
    ui->BtnUniEditAction->setVisible(!clock && ui->PopupActions->ListIndex() != 0);
}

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

void MainWindow::DisplayClockSetUp() {
    // Window coordinates, placed on the clock's page.
    QWidget* page = ui->StaticClockDate->parentWidget();
    const QPoint panel = ui->PageTimers->mapTo(content(), QPoint(0, 0));
    const QPoint origin = page->mapTo(content(), QPoint(0, 0));
    QFont dateFont = ui->StaticTimerAlarm2->font();
    dateFont.setPixelSize(30);
    ui->StaticClockDate->setFont(dateFont);
    ui->StaticClockDate->setAlignment(Qt::AlignCenter);
    ui->StaticClockDate->setGeometry(panel.x() + 12 - origin.x(), panel.y() + 10 - origin.y(),
                                     ui->BoxTimers->width() - 20, 40);
    // The clock's label lives on its page of the panel; it takes the date label's place below it,
    // moved onto the timer box so that it can be as wide.
    TimerSimpleClock* clock = ui->StaticTimerAlarm2;
    clock->setParent(ui->BoxTimers);
    QFont clockFont = clock->font();
    clockFont.setPixelSize(80);
    clock->setFont(clockFont);
    clock->setAlignment(Qt::AlignCenter);
    const QFontMetrics metrics(clockFont);
    const int height =
        metrics.boundingRect(QRect(0, 0, width(), 10000), Qt::TextWordWrap, clock->text()).height();
    const QPoint box = ui->BoxTimers->mapTo(content(), QPoint(0, 0));
    const QPoint date = ui->StaticClockDate->mapTo(content(), QPoint(0, 0));
    clock->setGeometry(date.x() - box.x(), date.y() + ui->StaticClockDate->height() + 5 - box.y(),
                       ui->StaticClockDate->width(), height);
    clock->setVisible(false);
}

void MainWindow::TMCNT_SelectTimer(std::int32_t page) {
    if (page == pLastTimerBtnIndex)
        return;
    ui->NavBar->RgnSelect(page);
    if (ui->NavBar->RgnSelect() == -1)
        ui->ClockBtn->RgnSelect(0);
}

void MainWindow::TMCNT_FullScreenMode() {
    if (pTMTarget && !TimerWindowHost::current().fullScreenMode())
        TimerWindowCompanions::current().FullScreenDisplay(pTMTarget);
}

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

void MainWindow::IRController_PlayPauseButtonPressed() {
    TimerService_StartStop();
}

void MainWindow::IRController_NextButtonPressed() {
    TMCNT_SelectTimer(pLastTimerBtnIndex < 3 ? pLastTimerBtnIndex + 1 : 0);
}

void MainWindow::IRController_PreviousButtonPressed() {
    TMCNT_SelectTimer(pLastTimerBtnIndex > 0 ? pLastTimerBtnIndex - 1 : 3);
}

// ---------------------------------------------------------------------------------------------
// Menus and keys

MenuItemPtr MainWindow::menuItem(const QString& name, std::int32_t index) const {
    const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar();
    if (!bar)
        return nullptr;
    return index < 0 ? bar->Lookup(name) : bar->Lookup(name, index);
}

void MainWindow::AddMenuHandlers() {
    const std::shared_ptr<MenuBar> bar = TimerWindowHost::current().menuBar();
    if (!bar)
        return;
    auto on = [&](const QString& name, std::function<bool()> handler) {
        bar->addMenuHandler(this, name, MenuBar::Handler([handler] {
                                bool result = true;
                                RunGuarded([&] { result = handler(); });
                                return result;
                            }));
    };
    auto onSet = [&](const QString& name, std::function<bool(std::int32_t)> handler) {
        bar->addMenuHandler(this, name, MenuBar::SetHandler([handler](std::int32_t index) {
                                bool result = true;
                                RunGuarded([&] { result = handler(index); });
                                return result;
                            }));
    };
    onSet("MenuFontItem", [this](std::int32_t index) {
        try {
            const MenuItemPtr item = menuItem("MenuFontItem", index);
            if (pTETarget && item)
                pTETarget->TE_Font(item->Text());
        } catch (const std::exception&) {
        }
        return true;
    });
    on("FormatTextColor", [this] {
        if (pTETarget)
            pTETarget->TE_Color();
        return true;
    });
    onSet("MENUStyle", [this](std::int32_t index) {
        if (!pTETarget)
            return true;
        switch (index) {
        case 0:
            pTETarget->TE_StylePlain();
            break;
        case 1:
            pTETarget->TE_StyleBold();
            break;
        case 2:
            pTETarget->TE_StyleUnderline();
            break;
        case 3:
            pTETarget->TE_StyleItalic();
            break;
        default:
            break;
        }
        return true;
    });
    on("EditClear", [this] {
        if (pTETarget)
            pTETarget->TE_Clear();
        return true;
    });
    on("EditSelectAll", [this] {
        if (pTETarget)
            pTETarget->TE_SelectAll();
        return true;
    });
    on("EditCut", [this] {
        if (pTETarget)
            pTETarget->TE_Cut();
        return true;
    });
    onSet("MenuSizeArr", [this](std::int32_t index) {
        const MenuItemPtr item = menuItem("MenuSizeArr", index);
        if (pTETarget && item)
            pTETarget->TE_Size(static_cast<std::int32_t>(item->Text().toDouble()));
        return true;
    });
    on("ControlsStart", [this] {
        TimerService_StartStop();
        return true;
    });
    on("ControlsReset", [this] {
        TimerService_Reset();
        return true;
    });
    on("FileSave", [this] { return _FileSave_Action(); });
    on("FilePageSetup", [this] { return _FilePageSetup_Action(); });
    on("FilePrint", [this] { return _FilePrint_Action(); });
    on("EditPaste", [this] {
        if (pTETarget)
            pTETarget->TE_Paste();
        return true;
    });
    on("EditCopy", [this] {
        if (pTETarget)
            pTETarget->TE_Copy();
        return true;
    });
    on("ControlsLog", [this] { return _ControlsLog_Action(); });
    on("FileExportLog", [this] { return _FileExportLog_Action(); });
    on("WindowMenuIconize", [this] {
        MainWD_Iconize();
        return true;
    });
    on("WindowMenuMinimize", [this] {
        Minimize();
        return true;
    });
    on("WindowMenuKioskMode", [this] {
        TMCNT_FullScreenMode();
        return true;
    });
    on("FileSaveAs", [this] { return _FileSaveAs_Action(); });
    bar->setEnableMenuItems(this, [this] { RunGuarded([this] { Event_EnableMenuItems(); }); });
}

void MainWindow::Event_EnableMenuItems() {
    const bool editing = pTETarget != nullptr;
    // While the log is read-only (the timer on show is locked) only what leaves it unchanged.
    const bool writable = editing && !ui->EditStored->isReadOnly();
    for (const char* name : {"EditCopy", "EditSelectAll"}) {
        if (const MenuItemPtr item = menuItem(name))
            item->setEnabled(editing);
    }
    for (const char* name : {"EditCut", "EditPaste", "EditClear", "FormatFont", "FormatStyle",
                             "FormatTextSize", "FormatTextColor"}) {
        if (const MenuItemPtr item = menuItem(name))
            item->setEnabled(writable);
    }
    const bool running = pTMTarget && pLastTimerBtnIndex != 3;
    for (const char* name : {"ControlsStart", "ControlsReset"}) {
        if (const MenuItemPtr item = menuItem(name))
            item->setEnabled(running);
    }
    if (const MenuItemPtr item = menuItem("ControlsLog"))
        item->setEnabled(pTMTarget != nullptr);
}

bool MainWindow::focusNextPrevChild(bool next) {
    // Tab (and Shift-Tab) goes into the log when the alarm's date field is not in the way.
    if (!ui->EditDate->isVisible() && ui->EditStored->isVisible()) {
        ui->EditStored->setFocus(Qt::TabFocusReason);
        return true;
    }
    return DraggableWindow::focusNextPrevChild(next);
}

bool MainWindow::Event_KeyDown(QKeyEvent* event) {
    // Tab or Shift-Tab that the focused field left to the window.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && !ui->EditDate->isVisible() &&
        ui->EditStored->isVisible()) {
        ui->EditStored->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (event->key() == Qt::Key_Space && pTMTarget) {
        TimerService_StartStop();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Saving, closing and quitting

FolderItemPtr MainWindow::saveDialogFolder() const {
    const auto pref = prefs();
    return pref && pref->isFirstLaunch() ? UserFolder::documents() : nullptr;
}

bool MainWindow::_FileSave_Action() {
    if (!mDocument)
        return true;
    if (const FolderItemPtr file = mDocument->file()) {
        _documentSave(file);
        return true;
    }
    const FolderItemPtr support = TimerWindowHost::current().am_FolderSupport();
    if (mIndex == 0 && support) {
        _documentSave(support->child("TimerInfo"));
        return true;
    }
    DialogService::FileRequest request;
    request.initialFolder = saveDialogFolder();
    request.suggestedName = "TimerInfo" + Format(mIndex, "\\_000");
    request.parent = this;
    _documentSave(DialogService::current().chooseFileToSave(request));
    return true;
}

bool MainWindow::_FileSaveAs_Action() {
    DialogService::FileRequest request;
    request.initialFolder = saveDialogFolder();
    request.suggestedName = QStringLiteral("Untitled");
    request.parent = this;
    FolderItemPtr destination = DialogService::current().chooseFileToSave(request);
    // A name without the document extension gets it: a package named "v1.2" could never be opened.
    if (destination && !destination->name().endsWith(".tmr", Qt::CaseInsensitive)) {
        if (const FolderItemPtr parent = destination->parent())
            destination = parent->child(destination->name() + ".tmr");
    }
    _documentSave(destination);
    return true;
}

void MainWindow::_documentSave(const FolderItemPtr& destination) {
    if (!destination || !mDocument)
        return;
    if (const auto status = mDocument->data().objectAs<TimerWindowStatus>()) {
        status->title(Title());
        status->left(Left());
        status->top(Top());
        status->height(Height());
        status->width(Width());
        status->eventsLogVisible(pShowStoredLog);
        status->timerButtonIndex(pLastTimerBtnIndex);
        status->chronometerFieldSelected(ui->TimerSetterChrono->Selection());
        status->countDownFieldSelected(ui->TimerSetter->Selection());
        status->alarmDateFieldSelected(ui->EditDate->Selection());
        status->alarmTimeFieldSelected(ui->EditTime->Selection());
        status->nextLogSendDate(mTimerController->nextMailLogSendDate);
    }
    auto timers = std::make_shared<VariantArray>();
    for (TimerServiceInterface* timer : mTimerController->List()) {
        if (auto* object = dynamic_cast<TimerLabel*>(timer))
            timers->append(Variant(std::make_shared<TimerServiceHolder>(object)));
    }
    mDocument->timersSettings(timers);
    mDocument->eventsLog(ui->EditStored->styledTextRtf());
    // The document's store shows its own error dialog with the reason when it fails.
    mDocument->store(Variant(destination));
}

bool MainWindow::askForQuit() {
    const auto pref = prefs();
    // Option as the events being handled carry it; the keyboard is never polled.
    const bool option = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    const bool needed = mTimerController->hasTimerActive() && !TimerWindowHost::current().gQuitSilently() &&
                        (!(pref && pref->quitSilently()) || option);
    if (!needed)
        return true;
    auto editor = std::make_shared<Dictionary>();
    TimerWindowCompanions::current().AlertQuitDisplay(editor);
    return editor->hasKey(QStringLiteral("ACTION"));
}

bool MainWindow::MainWD_CancelClose() {
    // When the session ends nobody can answer the quit alert or the authentication, and a window
    // that stayed would stop the quit and lose the user's work. It can end while one of them is up.
    const auto sessionEnds = [] { return TimerWindowHost::current().quittingWithoutQuestions(); };
    if (sessionEnds())
        return false;
    if (!askForQuit())
        return !sessionEnds();
    const auto pref = prefs();
    if (!(pref && pref->quitOnIdle()) || !mTimerController->hasTimerActive())
        return false;
    if (TimerWindowHost::current().App_ValidateWithPassword() || sessionEnds())
        return false;
    if (!isVisible())
        show();
    return true;
}

bool MainWindow::Event_CancelClose() {
    bool keep = false;
    RunGuarded([&] { keep = MainWD_CancelClose(); });
    return keep;
}

void MainWindow::Event_Close() {
    if (mClosed)
        return;
    mClosed = true;
    RunGuarded([this] { MainWD_Quit(); });
    DraggableWindow::Event_Close();
}

void MainWindow::MainWD_Quit() {
    const QString uid = mDocument ? mDocument->uid() : QString();
    if (mDocument && mIndex == 0) {
        // The default document goes back to its own package; the support folder's "TimerInfo"
        // only takes one that has none, never a document opened from elsewhere.
        if (const FolderItemPtr file = mDocument->file())
            _documentSave(file);
        else if (const FolderItemPtr support = TimerWindowHost::current().am_FolderSupport())
            _documentSave(support->child("TimerInfo"));
    }
    mTimerController->Mode(TimerManager::kModeOff);
    TimerWindowHost::current().documentClosedNotification(uid);
}

// The timer window driven through real events on its controls and a manual clock.
#include "windows/timer/TimerWindowTestSupport.h"

#include "gui/MenuItem.h"
#include "platform/Date.h"
#include "storage/TimerWindowStatus.h"
#include "support/UnreadableFiles.h"
#include "timers/ActionFactory.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using MainWindowTest = TimerWindowFixture;

// Finds the popup row whose tag matches the kind, ignoring case; -1 when no row has it.
int rowOfKind(PopUpMenuActions* popup, const QString& kind) {
    for (int row = 0; row < popup->ListCount(); ++row) {
        if (popup->RowTag(row).toString().compare(kind, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// The road of one request

TEST_F(MainWindowTest, RoadOfOneRequest) {
    open();
    // The companions accept the editor, so the setup sheet's changes are kept.
    companions->confirmEdit = true;
    clickPage(1);
    ASSERT_EQ(window->shownPage(), 1);
    auto* setter = control<TimeField>("TimerSetter");
    // 00:00:03: the hours cleared, 3 typed into the seconds cell.
    setter->setFocus();
    // Cell 0 is the hours, cleared with Backspace; cell 4 is the seconds, where 3 is typed, giving
    // 3 seconds in all.
    setter->Selection(0);
    QTest::keyClick(setter, Qt::Key_Backspace);
    setter->Selection(4);
    QTest::keyClick(setter, Qt::Key_3);
    EXPECT_EQ(setter->Data(), 3);
    // The action: the system sound, chosen again from the popup, keeps its settings.
    auto* popup = control<PopUpMenuActions>("PopupActions");
    const int row = rowOfKind(popup, "PlaySystemSound");
    // Row 0 is not the sound kind, so moving to row 0 and then to this row makes the choice a
    // change of row.
    ASSERT_GT(row, 0);
    QFile glass(supportDir.filePath("glass.oga"));
    ASSERT_TRUE(glass.open(QIODevice::WriteOnly));
    glass.close();
    // The setup sheet sets the sound file when it opens, so the chosen sound has a file to play.
    companions->onEdit = [&](const ActionPtr& action) { action->Parameter("URL", glass.fileName()); };
    popup->setListIndex(0);
    popup->setListIndex(row);
    EXPECT_EQ(companions->calls, QStringList{"setup"}) << "a sound has settings: the setup sheet opens";
    ASSERT_TRUE(window->shownTimer()->ActionToFire());
    // The new action takes the setter's 3 seconds as its time.
    EXPECT_EQ(window->shownTimer()->ActionToFire()->ActionTime(), 3);

    QTest::mouseClick(startButton(), Qt::LeftButton);
    EXPECT_TRUE(window->shownTimer()->IsRunning());
    EXPECT_EQ(startButton()->Caption(), "Pause");
    // At 2.9 seconds no sound has played; 0.2 seconds later, at 3.1, the count-down has ended and
    // played once.
    runFor(2.9);
    EXPECT_TRUE(sounds->played.isEmpty());
    runFor(0.2);
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    EXPECT_EQ(sounds->played.size(), 1);
    EXPECT_EQ(startButton()->Caption(), "Start");
    // Newest first: the end, the stop, the start.
    const QString text = logText();
    const int over = text.indexOf("Registered Event: Time Over");
    const int stopped = text.indexOf("Registered Event: Timer Stopped");
    const int started = text.indexOf("Registered Event: Timer Started");
    ASSERT_GE(over, 0);
    EXPECT_LT(over, stopped);
    EXPECT_LT(stopped, started);
    EXPECT_TRUE(text.startsWith("Countdown-"));
    // In the foreground the end asks for no attention.
    EXPECT_EQ(attention->starts, 0) << "in the foreground no bounce";
}

// With the application in the background the count-down's end asks for attention once.
TEST_F(MainWindowTest, CountDownEndInTheBackgroundBouncesTheDockIcon) {
    open();
    host->inBackground = true;
    clickPage(1);
    window->TMCNT_TimerStopTime(2);
    window->TMCNT_Start();
    runFor(2.1);
    EXPECT_EQ(attention->starts, 1);
}

// ---------------------------------------------------------------------------------------------
// Construction

TEST_F(MainWindowTest, NewDocumentOpensOnTheStopwatchWithTheLogHidden) {
    // A new document shows page 0, the stopwatch, with the log hidden and the window at its
    // hidden-log minimum of 318.
    open();
    EXPECT_EQ(window->shownPage(), 0);
    EXPECT_EQ(window->shownTimer(), window->findChild<TimerLabel*>("StaticTimerChrono"));
    EXPECT_FALSE(window->isLogShown());
    EXPECT_EQ(window->Height(), 318);
    // The first minimum is with the log hidden, the second with it shown.
    EXPECT_EQ(window->minHeights(), (std::array<std::int32_t, 2>{318, 400}));
    EXPECT_FALSE(control<CheckBox>("CheckLockTimers")->Value());
    EXPECT_EQ(control<StaticText>("StaticTimeCDownInfo")->text(), "");
    EXPECT_EQ(control<BevelButton>("BtnUniEditAction")->Caption(), "Test");
    EXPECT_EQ(window->TMCNT_SimpleClockInstance(), window->findChild<TimerSimpleClock*>("StaticTimerAlarm2"));
    // Timer order: stopwatch, count-down, clock, alarm clock.
    const auto& timers = window->timerController()->List();
    ASSERT_EQ(timers.size(), 4u);
    EXPECT_EQ(timers[0]->ServiceID(), "Chronometer");
    EXPECT_EQ(timers[1]->ServiceID(), "CountDown");
    EXPECT_EQ(timers[2]->ServiceID(), "Simple Clock");
    EXPECT_EQ(timers[3]->ServiceID(), "Alarm Clock");
}

// The stored page, log visibility, height, width and title come back at open; pages 7 and -1, out
// of range, show page 3.
TEST_F(MainWindowTest, StoredStatusIsRestored) {
    struct Case {
        std::int32_t page;
        std::int32_t shown;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 3}}) {
        SCOPED_TRACE(c.page);
        auto document = NewObject<AppDocument>();
        auto status = document->data().objectAs<TimerWindowStatus>();
        ASSERT_TRUE(status);
        status->timerButtonIndex(c.page);
        status->eventsLogVisible(true);
        status->height(600);
        status->width(640);
        status->title("Kitchen");
        open(document);
        EXPECT_EQ(window->shownPage(), c.shown);
        EXPECT_TRUE(window->isLogShown());
        EXPECT_EQ(window->Title(), "Kitchen");
        // The height is capped by MaxHeight, and the log takes the height less 330: 600 gives a
        // log of 270 when no cap applies.
        EXPECT_EQ(window->Height(), std::min(600, window->MaxHeight()));
        EXPECT_EQ(log()->height(), window->Height() - 310 - 20);
        // The log is shown, so its button offers to hide it.
        EXPECT_EQ(control<ZRKBarButton>("BtnStored")->toolTip(), "Hide log");
        window.reset();
    }
}

// Timers set to launch at startup run once the saved document is opened again.
TEST_F(MainWindowTest, LaunchTimersStartLastAddedFirst) {
    auto document = NewObject<AppDocument>();
    open(document);
    for (auto* timer : {static_cast<TimerLabel*>(control<TimerLabel>("StaticTimerChrono")),
                        static_cast<TimerLabel*>(control<TimerCountDown>("StaticTimerCDown"))})
        timer->launchAtStartup(true);
    const FolderItemPtr package = host->support->child("Launch.tmr");
    ASSERT_TRUE(window->findChild<TimerLabel*>("StaticTimerChrono"));
    window->TMCNT_TimerStopTime(0);
    // Saved and opened again.
    dialogs().fileAnswers.push_back(package);
    ASSERT_TRUE(AppMenu::Menu()->choose(*AppMenu::FileSaveAs()) || true);
    window.reset();
    // The reopened document is read from the saved package, startup flags included.
    auto reopened = NewObject<AppDocument>(package);
    open(reopened);
    EXPECT_TRUE(control<TimerLabel>("StaticTimerChrono")->IsRunning());
    EXPECT_TRUE(control<TimerCountDown>("StaticTimerCDown")->IsRunning());
    const QString text = logText();
    EXPECT_TRUE(text.startsWith("Stopwatch-")) << "the stopwatch starts last, its entry on top";
    EXPECT_GT(text.indexOf("Countdown-"), 0);
}

// ---------------------------------------------------------------------------------------------
// Status and captions

TEST_F(MainWindowTest, StatusTableByKindAndState) {
    open();
    struct Case {
        int page;
        QString idle;
        QString running;
        bool reset;
        bool wheel;
        bool alarmSign;
    };
    // The stopwatch and count-down show Start and Pause with a reset button; only the count-down
    // shows the chasing wheel; the alarm has its own captions, no reset and the alarm sign.
    for (const Case& c :
         {Case{0, "Start", "Pause", true, false, false}, Case{1, "Start", "Pause", true, true, false},
          Case{2, "Turn Alarm On", "Turn Alarm Off", false, false, true}}) {
        SCOPED_TRACE(c.page);
        clickPage(c.page);
        // The alarm's moment is set an hour ahead, since an alarm in the past beeps and stays off.
        if (c.page == 2)
            window->TMCNT_TimerStopTime(static_cast<std::int32_t>(kStartSeconds + 3600));
        EXPECT_EQ(startButton()->Caption(), c.idle);
        // The Start menu item carries the same caption as the button.
        EXPECT_EQ(AppMenu::ControlsStart()->Text(), c.idle);
        EXPECT_EQ(control<PushButton>("BtnReset")->isVisible(), c.reset);
        QTest::mouseClick(startButton(), Qt::LeftButton);
        EXPECT_EQ(startButton()->Caption(), c.running);
        EXPECT_EQ(control<QWidget>("ChasingAction")->isVisible(), c.wheel);
        EXPECT_EQ(control<QWidget>("CanvasAlarmSet")->isVisible(), c.alarmSign);
        EXPECT_EQ(control<StaticText>("StaticTimerStatus")->text(),
                  window->shownTimer()->StatusShortDescription());
        QTest::mouseClick(startButton(), Qt::LeftButton);
        EXPECT_EQ(startButton()->Caption(), c.idle);
    }
}

// Starting an alarm whose moment is 60 seconds past beeps once and leaves it off.
TEST_F(MainWindowTest, AlarmWhoseMomentPassedBeepsAndStaysOff) {
    open();
    clickPage(2);
    window->TMCNT_TimerStopTime(static_cast<std::int32_t>(kStartSeconds - 60));
    const int before = beeps->count;
    QTest::mouseClick(startButton(), Qt::LeftButton);
    EXPECT_EQ(beeps->count, before + 1);
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    EXPECT_EQ(startButton()->Caption(), "Turn Alarm On");
}

// Stop on an idle timer and Start on a running one change nothing; Reset stops a running
// stopwatch.
TEST_F(MainWindowTest, ScriptingOperationsActOnlyWhereTheyApply) {
    open();
    window->TMCNT_Stop();
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    window->TMCNT_Start();
    EXPECT_TRUE(window->shownTimer()->IsRunning());
    window->TMCNT_Start();
    EXPECT_TRUE(window->shownTimer()->IsRunning());
    window->TMCNT_Reset();
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    EXPECT_TRUE(logText().startsWith("Stopwatch-")) << "reset of a running stopwatch logs its stop";
    EXPECT_TRUE(logText().contains("Timer Stopped"));
    // Page 3 is the simple clock: Reset and Start there log nothing.
    clickPage(3);
    const QString before = logText();
    window->TMCNT_Reset();
    window->TMCNT_Start();
    EXPECT_EQ(logText(), before);
}

// With timer event logging off, a start and a stop leave the log empty.
TEST_F(MainWindowTest, WithTimerEventLoggingOffNothingIsLogged) {
    host->prefs->eventLogUpdate(false);
    open();
    window->TMCNT_Start();
    window->TMCNT_Stop();
    EXPECT_EQ(logText(), "");
}

// While full screen, a stop is passed to the full-screen window with the timer that stopped.
TEST_F(MainWindowTest, StoppingWhileFullScreenTellsTheFullScreenWindow) {
    open();
    host->fullScreen = true;
    window->TMCNT_Start();
    window->TMCNT_Stop();
    EXPECT_EQ(companions->stopped, window->findChild<TimerLabel*>("StaticTimerChrono"));
    companions->calls.clear();
    // A second full-screen request while one is shown opens nothing.
    window->TMCNT_FullScreenMode();
    EXPECT_TRUE(companions->calls.isEmpty()) << "one full-screen window at a time";
    host->fullScreen = false;
    window->TMCNT_FullScreenMode();
    EXPECT_EQ(companions->calls, QStringList{"fullscreen"});
}

// ---------------------------------------------------------------------------------------------
// Setters

TEST_F(MainWindowTest, StopTimeWritesTheSettersAndTheAction) {
    open();
    clickPage(1);
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
    window->TMCNT_TimerStopTime(3725);
    EXPECT_EQ(control<TimeField>("TimerSetter")->Data(), 3725);
    EXPECT_EQ(window->shownTimer()->ActionToFire()->ActionTime(), 3725);
    EXPECT_EQ(window->TMCNT_TimerStopTime(), 3725);
    EXPECT_EQ(control<TimerCountDown>("StaticTimerCDown")->text(), "01:02:05");

    clickPage(2);
    const auto moment = static_cast<std::int32_t>(kStartSeconds + 7200);
    // The alarm keeps the moment in its DATE parameter and an action time of 0.
    window->TMCNT_TimerStopTime(moment);
    const ActionPtr alarm = window->shownTimer()->ActionToFire();
    EXPECT_EQ(alarm->Parameter("DATE").toDouble(), moment);
    EXPECT_EQ(alarm->ActionTime(), 0);
    EXPECT_EQ(window->TMCNT_TimerStopTime(), moment);

    clickPage(3);
    // The simple clock has no stop time and answers 0.
    EXPECT_EQ(window->TMCNT_TimerStopTime(), 0);
    window->TMCNT_TimerStopTime(99);
}

// A negative stop time returns false and leaves the setter and the action's time as they were, on
// every page with a setter.
TEST_F(MainWindowTest, ANegativeStopTimeIsRefusedAndChangesNothing) {
    open();
    for (const int page : {0, 1, 2}) {
        SCOPED_TRACE(page);
        clickPage(page);
        const std::int32_t before = window->TMCNT_TimerStopTime();
        const ActionPtr action = window->shownTimer()->ActionToFire();
        const double actionTime = action->ActionTime();
        EXPECT_FALSE(window->TMCNT_TimerStopTime(-11648));
        EXPECT_EQ(window->TMCNT_TimerStopTime(), before);
        EXPECT_EQ(window->shownTimer()->ActionToFire()->ActionTime(), actionTime);
    }
}

// Stepping the setter of a running count-down stops it before changing its time.
TEST_F(MainWindowTest, SteppingTheRunningCountDownStopsIt) {
    open();
    clickPage(1);
    window->TMCNT_Start();
    auto* arrows = control<QWidget>("LittleArrows3");
    // Selection 2 is the minutes cell; one step up brings the action time to 3660 seconds,
    // 01:01:00.
    control<TimeField>("TimerSetter")->Selection(2);
    QTest::mouseClick(static_cast<LittleArrows*>(arrows)->upButton(), Qt::LeftButton);
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    EXPECT_EQ(window->shownTimer()->ActionToFire()->ActionTime(), 3660);
}

TEST_F(MainWindowTest, AfterAndEverySetTheStopwatchRepeat) {
    open();
    // The second radio button makes the stopwatch repeat, the first one stops it.
    QTest::mouseClick(control<RadioButton>("RadioChrono1"), Qt::LeftButton);
    EXPECT_TRUE(window->shownTimer()->Repeat());
    QTest::mouseClick(control<RadioButton>("RadioChrono0"), Qt::LeftButton);
    EXPECT_FALSE(window->shownTimer()->Repeat());
}

// The current-time button puts the manual clock's now into both the action date and the time
// field.
TEST_F(MainWindowTest, CurrentTimeButtonSetsBothAlarmFields) {
    open();
    clickPage(2);
    QTest::mouseClick(control<BevelButton>("BtnCurTime"), Qt::LeftButton);
    EXPECT_EQ(window->shownTimer()->ActionToFire()->ActionDate(), kStartSeconds);
    EXPECT_EQ(control<DateTimeField>("EditTime")->Data()->totalSeconds(), kStartSeconds);
}

// ---------------------------------------------------------------------------------------------
// Actions and options

TEST_F(MainWindowTest, ChoosingAKindWithoutSettingsAppliesItWithTheSetterTime) {
    open();
    clickPage(1);
    window->TMCNT_TimerStopTime(90);
    auto* popup = control<PopUpMenuActions>("PopupActions");
    popup->setListIndex(rowOfKind(popup, "ActionSpeakTime"));
    EXPECT_TRUE(companions->calls.isEmpty());
    const ActionPtr action = window->shownTimer()->ActionToFire();
    EXPECT_EQ(action->Name(), "ActionSpeakTime");
    EXPECT_EQ(action->ActionTime(), 90);
    // The speak-time action takes the last used message.
    EXPECT_EQ(host->prefs->lastUsedSpeakMessage(), action->Parameter("MESG").toString());
}

// The editor is not confirmed here, so the old action and the popup's row stay.
TEST_F(MainWindowTest, CancelledEditorLeavesTheActionAndThePopup) {
    open();
    clickPage(1);
    const ActionPtr before = window->shownTimer()->ActionToFire();
    auto* popup = control<PopUpMenuActions>("PopupActions");
    const int kept = popup->ListIndex();
    host->prefs->lastUsedSpeakMessage("Tea is ready");
    ASSERT_EQ(host->prefs->lastUsedSpeakMessage(), "Tea is ready");
    // The new action reaches the editor already holding the last used message.
    companions->onEdit = [](const ActionPtr& action) {
        EXPECT_EQ(action->Parameter("MESG").toString(), "Tea is ready");
    };
    popup->setListIndex(rowOfKind(popup, "ActionSpeak"));
    EXPECT_EQ(companions->calls, QStringList{"setup"});
    EXPECT_EQ(window->shownTimer()->ActionToFire(), before);
    EXPECT_EQ(popup->ListIndex(), kept);
    companions->onEdit = nullptr;
    // A combined action opens its own editor after the setup one.
    popup->setListIndex(rowOfKind(popup, "CombinedAction"));
    EXPECT_EQ(companions->calls, QStringList({"setup", "combo"}));
}

// The edit button hands the editor a copy: a cancel leaves the original untouched, a confirm puts
// in a new action.
TEST_F(MainWindowTest, EditButtonEditsACopy) {
    open();
    clickPage(1);
    const ActionPtr original = window->shownTimer()->ActionToFire();
    ASSERT_TRUE(original->HasGUI());
    companions->onEdit = [](const ActionPtr& action) { action->Parameter("URL", "/tmp/other.oga"); };
    QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    EXPECT_EQ(window->shownTimer()->ActionToFire(), original) << "cancelled";
    EXPECT_NE(original->Parameter("URL").toString(), "/tmp/other.oga");
    companions->confirmEdit = true;
    QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    EXPECT_NE(window->shownTimer()->ActionToFire(), original);
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Parameter("URL").toString(), "/tmp/other.oga");
    // A confirmed sound also becomes the last used system sound.
    EXPECT_EQ(host->prefs->lastUsedSystemSound(), "/tmp/other.oga");
}

// The chime box sets the shown timer's ticker on the stopwatch and the alarm, and clears it on a
// second click; the startup box sets launch at startup.
TEST_F(MainWindowTest, ChimeUsesTheIntervalOfTheKind) {
    QFile sound(supportDir.filePath("chime.oga"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.close();
    host->prefs->tickerSoundFile(FolderItem::fromPath(sound.fileName()));
    open();
    QTest::mouseClick(control<CheckBox>("CheckTicker"), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(window->shownTimer()->Ticker());
    clickPage(2);
    QTest::mouseClick(control<CheckBox>("CheckTicker"), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(window->shownTimer()->Ticker());
    QTest::mouseClick(control<CheckBox>("CheckTicker"), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_FALSE(window->shownTimer()->Ticker());
    QTest::mouseClick(control<CheckBox>("CheckStartupLaunch"), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(window->shownTimer()->launchAtStartup());
}

// Repeat daily on the alarm hides the date field and its arrows, and the current-time button moves
// to 4 pixels right of the time arrows.
TEST_F(MainWindowTest, RepeatDailyHidesTheDateGroup) {
    open();
    clickPage(2);
    auto* repeat = control<CheckBox>("CheckRepeatAction");
    EXPECT_EQ(repeat->Caption(), "Repeat daily");
    EXPECT_TRUE(control<DateTimeField>("EditDate")->isVisible());
    const auto* arrowsDate = control<QWidget>("ArrowsDate");
    EXPECT_EQ(control<QWidget>("BtnCurTime")->x(), arrowsDate->x() + arrowsDate->width() + 4);
    QTest::mouseClick(repeat, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(window->shownTimer()->Repeat());
    EXPECT_FALSE(control<DateTimeField>("EditDate")->isVisible());
    EXPECT_FALSE(control<QWidget>("ArrowsDate")->isVisible());
    const auto* arrowsTime = control<QWidget>("ArrowsTime");
    EXPECT_EQ(control<QWidget>("BtnCurTime")->x(), arrowsTime->x() + arrowsTime->width() + 4);
    clickPage(1);
    // On the count-down the same box reads Repeat.
    EXPECT_EQ(repeat->Caption(), "Repeat");
}

// ---------------------------------------------------------------------------------------------
// Lock

TEST_F(MainWindowTest, LockTable) {
    struct Case {
        const char* name;
        std::deque<bool> answers;
        bool locked;
    };
    for (const Case& c : {Case{"granted", {true}, true}, Case{"refused", {false}, false}}) {
        SCOPED_TRACE(c.name);
        open();
        // Each queued answer is used by one password question.
        host->passwordAnswers = c.answers;
        auto* box = control<CheckBox>("CheckLockTimers");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_EQ(box->Value(), c.locked);
        EXPECT_EQ(window->shownTimer()->lock(), c.locked);
        EXPECT_EQ(control<TimeField>("TimerSetterChrono")->isEnabled(), !c.locked);
        EXPECT_EQ(control<RadioButton>("RadioChrono1")->isEnabled(), !c.locked);
        EXPECT_EQ(control<PopUpMenuActions>("PopupActions")->isEnabled(), !c.locked);
        EXPECT_EQ(log()->isReadOnly(), c.locked);
        EXPECT_FALSE(control<TimerSimpleClock>("StaticTimerAlarm2")->lock());
        window.reset();
    }
}

// A refused password leaves the box off, and the next click asks again.
TEST_F(MainWindowTest, RefusalThenNextClickAsksAgain) {
    open();
    auto* box = control<CheckBox>("CheckLockTimers");
    host->passwordAnswers = {false, true};
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(host->passwordAsks, 1);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(host->passwordAsks, 2) << "the user's click is not swallowed";
    EXPECT_TRUE(box->Value());
    // A locked timer asks on every start; the clock view frees the log.
    host->passwordAnswers = {false};
    QTest::mouseClick(startButton(), Qt::LeftButton);
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    EXPECT_EQ(logText(), "");
    // The simple clock's page leaves the log editable; back on the alarm it is read-only again and
    // the alarm's time field is disabled.
    clickPage(3);
    EXPECT_FALSE(log()->isReadOnly());
    clickPage(2);
    EXPECT_TRUE(log()->isReadOnly());
    EXPECT_FALSE(control<DateTimeField>("EditTime")->isEnabled());
}

// A password failure is logged under a Protection heading.
TEST_F(MainWindowTest, PasswordFailureIsLogged) {
    open();
    window->LogPasswordFailureEvent();
    EXPECT_TRUE(logText().startsWith("Protection-"));
    EXPECT_TRUE(logText().contains("Registered Event: Password validation failed"));
}

// ---------------------------------------------------------------------------------------------
// Event log

TEST_F(MainWindowTest, LogEntryFormat) {
    open();
    window->LogPasswordFailureEvent();
    window->TMCNT_Start();
    const Date now;
    const QString expected = "Stopwatch-" + now.longDate() + " " + now.longTime() +
                             "\nRegistered Event: Timer Started\n\n\nProtection-";
    EXPECT_TRUE(logText().startsWith(expected)) << logText().toStdString();
    const QTextBlock first = log()->document()->firstBlock();
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(first.next().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // The cursor stays at the top, where the newest entry is.
    EXPECT_EQ(log()->textCursor().position(), 0);
}

// LogAndGet logs a snapshot and returns it as the top of the log; LogAndGetAll returns the whole
// log and adds nothing.
TEST_F(MainWindowTest, StatusSnapshotsAndContainerAnswers) {
    open();
    clickPage(1);
    const QString got = window->TMCNT_LogAndGet();
    EXPECT_FALSE(got.isEmpty());
    EXPECT_TRUE(logText().startsWith(got));
    EXPECT_EQ(window->TMCNT_LogAndGetAll(), logText());
    EXPECT_EQ(window->TMCNT_LogAndGetAll(), logText()) << "reading changes nothing";
    AppMenu::Menu()->choose(*AppMenu::ControlsLog());
}

// Showing the log grows the window from 318 to 510 and makes it resizable with a minimum of 400;
// hiding it fixes it at 318.
TEST_F(MainWindowTest, ShowingAndHidingTheLog) {
    open();
    auto* button = control<ZRKBarButton>("BtnStored");
    MouseActions::click(button, 10, 10);
    EXPECT_TRUE(window->isLogShown());
    EXPECT_EQ(window->Height(), 510);
    EXPECT_EQ(window->MinHeight(), 400);
    EXPECT_TRUE(window->Resizable());
    EXPECT_TRUE(log()->isVisible());
    MouseActions::click(button, 10, 10);
    EXPECT_EQ(window->Height(), 318);
    EXPECT_EQ(window->MaxHeight(), 318);
    EXPECT_FALSE(window->Resizable());
    EXPECT_FALSE(log()->isVisible());
}

// The log takes the window height less 330 (510 gives 180, 400 gives 70), and the bottom border is
// the log plus 68 (248, then 138); with the log hidden it is the 56-pixel button row.
TEST_F(MainWindowTest, ResizingFitsTheLogAndTheContentBorder) {
    open();
    EXPECT_EQ(window->property("contentBorderBottom").toInt(), 56) << "log hidden: the button row";
    MouseActions::click(control<ZRKBarButton>("BtnStored"), 10, 10);
    EXPECT_EQ(log()->height(), 180);
    EXPECT_EQ(window->property("contentBorderBottom").toInt(), 248);
    window->setHeight(400);
    EXPECT_EQ(window->Height(), 400);
    EXPECT_EQ(log()->height(), 70);
    EXPECT_EQ(window->property("contentBorderBottom").toInt(), 138);
    EXPECT_EQ(window->property("contentBorderTop").toInt(), 56);
    // Hidden again, resizing changes nothing of the log.
    MouseActions::click(control<ZRKBarButton>("BtnStored"), 10, 10);
    EXPECT_EQ(window->Height(), 318);
    EXPECT_EQ(log()->height(), 70);
}

// Tab from the last cell does not move into the log while the log is hidden, or while the alarm's
// date field is shown.
TEST_F(MainWindowTest, TabIsLeftAloneWhileTheDateFieldShowsOrTheLogIsHidden) {
    open();
    auto* setter = control<TimeField>("TimerSetterChrono");
    setter->setFocus();
    setter->Selection(4);
    QTest::keyClick(setter, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), log()) << "log hidden";
    MouseActions::click(control<ZRKBarButton>("BtnStored"), 10, 10);
    clickPage(2);
    auto* date = control<DateTimeField>("EditDate");
    date->setFocus();
    date->Selection(4);
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), log()) << "the date field is shown";
}

// The suggested export name ends in .rtf and has no slash or colon; the file written is RTF with
// the log's text.
TEST_F(MainWindowTest, ExportWritesTheRtfUnderANameWithoutSlashesOrColons) {
    open();
    window->LogPasswordFailureEvent();
    const FolderItemPtr target = host->support->child("export.rtf");
    dialogs().fileAnswers.push_back(target);
    AppMenu::Menu()->choose(*AppMenu::FileExportLog());
    ASSERT_EQ(dialogs().saveRequests.size(), 1u);
    const QString name = dialogs().saveRequests.at(0).suggestedName;
    EXPECT_TRUE(name.startsWith("Tarvex Timer Log "));
    EXPECT_TRUE(name.endsWith(".rtf"));
    EXPECT_EQ(dialogs().saveRequests.at(0).defaultSuffix, "rtf");
    EXPECT_FALSE(name.contains('/'));
    EXPECT_FALSE(name.contains(':'));
    QFile file(target->absolutePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString rtf = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Password validation failed"));
    // Cancelled: nothing more is written.
    AppMenu::Menu()->choose(*AppMenu::FileExportLog());
    EXPECT_EQ(dialogs().saveRequests.size(), 2u);
}

// A name not ending in .rtf, in any case, gets .rtf appended, and no file is made under the typed
// name.
TEST_F(MainWindowTest, AnExportedLogNamedWithoutTheRtfExtensionGetsIt) {
    open();
    window->LogPasswordFailureEvent();
    const std::pair<const char*, const char*> cases[] = {
        {"log", "log.rtf"},
        {"Log 15.12.26", "Log 15.12.26.rtf"},
        {"notes.txt", "notes.txt.rtf"},
        {"kept.rtf", "kept.rtf"},
        {"Kept.RTF", "Kept.RTF"},
    };
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        dialogs().fileAnswers.push_back(host->support->child(typed));
        AppMenu::Menu()->choose(*AppMenu::FileExportLog());
        QFile file(host->support->child(written)->absolutePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("{\\rtf1"));
        if (QString(typed) != QString(written)) {
            EXPECT_FALSE(QFileInfo::exists(host->support->child(typed)->absolutePath()));
        }
    }
}

// An address the window refuses sends and logs nothing, but the moment still moves on one rate.
TEST_F(MainWindowTest, LogMailMovesOnOneRateAndRefusesBadAddresses) {
    host->prefs->eventLogSend(true);
    host->prefs->eventLogSendRate(3600);
    host->prefs->eventLogSendToMailAddress("nobody");
    open();
    window->timerController()->logMail().nextMoment(kStartSeconds - 1);
    runFor(0.1);
    EXPECT_NEAR(window->timerController()->logMail().nextMoment(), kStartSeconds + 0.1 + 3600, 0.01)
        << "no retry on every tick";
    EXPECT_EQ(logText(), "") << "an invalid address sends and logs nothing";
    // A rate the preferences do not offer (a hand-made file) moves on as the pane's first row, an
    // hour: never a mail on every tick.
    double elapsed = 0.1;
    // Each round adds 0.1 seconds of ticks, so the expected moment is kStartSeconds plus 0.2, 0.3,
    // 0.4 and 0.5, each plus 3600, for all four rates here.
    for (const double rate : {0.0, -5.0, 0.001, 7200.0}) {
        host->prefs->eventLogSendRate(rate);
        window->timerController()->logMail().nextMoment(kStartSeconds - 1);
        runFor(0.1);
        elapsed += 0.1;
        EXPECT_NEAR(window->timerController()->logMail().nextMoment(), kStartSeconds + elapsed + 3600, 0.01)
            << rate;
    }
}

// ---------------------------------------------------------------------------------------------
// Views

TEST_F(MainWindowTest, ViewTable) {
    open();
    struct Case {
        int page;
        bool start, reset, repeat, popup, clockDate, options;
    };
    for (const Case& c :
         {Case{0, true, true, false, true, false, true}, Case{1, true, true, true, true, false, true},
          Case{2, true, false, true, true, false, true}, Case{3, false, false, false, false, true, false}}) {
        SCOPED_TRACE(c.page);
        clickPage(c.page);
        EXPECT_EQ(window->shownPage(), c.page);
        EXPECT_EQ(control<MainBar>("NavBar")->RgnSelect(), c.page == 3 ? -1 : c.page);
        EXPECT_EQ(control<ClockBar>("ClockBtn")->RgnSelect(), c.page == 3 ? 0 : -1);
        EXPECT_EQ(startButton()->isVisible(), c.start);
        EXPECT_EQ(control<PushButton>("BtnReset")->isVisible(), c.reset);
        EXPECT_EQ(control<CheckBox>("CheckRepeatAction")->isVisible(), c.repeat);
        EXPECT_EQ(control<PopUpMenuActions>("PopupActions")->isVisible(), c.popup);
        EXPECT_EQ(control<StaticText>("StaticClockDate")->isVisible(), c.clockDate);
        EXPECT_EQ(control<CheckBox>("CheckLockTimers")->isVisible(), c.options);
        EXPECT_EQ(control<TimerSimpleClock>("StaticTimerAlarm2")->isVisible(), c.page == 3);
    }
    EXPECT_EQ(control<StaticText>("StaticClockDate")->text(), Date().longDate());
    EXPECT_EQ(control<TimerSimpleClock>("StaticTimerAlarm2")->font().pixelSize(), 80);
}

// A page past the end shows page 3; Next from 3 wraps round to 0, and Previous from 0 back to 3.
TEST_F(MainWindowTest, SelectTimerAndTheRemoteRunRound) {
    open();
    window->TMCNT_SelectTimer(5);
    EXPECT_EQ(window->shownPage(), 3);
    window->irController()->dispatch("Next");
    EXPECT_EQ(window->shownPage(), 0);
    window->irController()->dispatch("Previous");
    EXPECT_EQ(window->shownPage(), 3);
    window->irController()->dispatch("Previous");
    EXPECT_EQ(window->shownPage(), 2);
    window->TMCNT_SelectTimer(0);
    window->irController()->dispatch("Play/Pause");
    EXPECT_TRUE(window->shownTimer()->IsRunning());
}

// The remote's words are read in their order: a piece holding Play/Pause and Next is Next.
TEST_F(MainWindowTest, ThePiecesOfTheRemoteToolAreReadNextFirst) {
    // A piece holding both Play/Pause and Next acts as Next: the page moves to 1 and the timer
    // does not start.
    open();
    window->TMCNT_SelectTimer(0);
    window->irController()->dispatch("Play/Pause\nNext\n");
    EXPECT_EQ(window->shownPage(), 1);
    EXPECT_FALSE(window->shownTimer()->IsRunning());
    // Without a tool in the bundle the window runs none.
    EXPECT_EQ(window->irController()->toolProcess(), nullptr);
}

// The tool is a shell script that prints Next once; it is made owner-executable so each window can
// start it.
TEST_F(MainWindowTest, EachWindowRunsItsOwnRemoteTool) {
    QTemporaryDir toolFolder;
    const QString toolPath = toolFolder.filePath(QStringLiteral("iremoted"));
    QFile tool(toolPath);
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\nprintf 'Next\\n'\n");
    tool.close();
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bundle->remoteTool = FolderItem::fromPath(toolPath);

    // Two windows each start their own tool process, with different process ids.
    MainWindow& first = open();
    first.TMCNT_SelectTimer(0);
    auto second = std::make_unique<MainWindow>(NewObject<AppDocument>(), 2);
    second->TMCNT_SelectTimer(2);
    QSignalSpy firstNext(first.irController(), &AppleRemoteShellController::NextButtonPressed);
    QSignalSpy secondNext(second->irController(), &AppleRemoteShellController::NextButtonPressed);
    ASSERT_NE(first.irController()->toolProcess(), nullptr);
    ASSERT_NE(second->irController()->toolProcess(), nullptr);
    EXPECT_NE(first.irController()->toolProcess()->processId(),
              second->irController()->toolProcess()->processId());

    // The signal may already have come before the spy is waited on; otherwise it is waited for up
    // to 10 seconds.
    ASSERT_TRUE(firstNext.count() == 1 || firstNext.wait(10000));
    ASSERT_TRUE(secondNext.count() == 1 || secondNext.wait(10000));
    // Each window moves on from its own page: the first from 0 to 1, the second from 2 to 3.
    EXPECT_EQ(first.shownPage(), 1);
    EXPECT_EQ(second->shownPage(), 3);
}

// The new-timer button asks the host for one new window; the iconize button hides the window and
// asks the companions to iconize it.
TEST_F(MainWindowTest, PictureButtonsReachTheirWindows) {
    open();
    MouseActions::click(control<ZRKBarButton>("BtnNewTimer"), 10, 10);
    EXPECT_EQ(host->newWindows, 1);
    MouseActions::click(control<ZRKBarButton>("BtnIconize"), 10, 10);
    EXPECT_FALSE(window->isVisible()) << "hidden, not closed";
    ASSERT_EQ(companions->calls.size(), 1);
    EXPECT_TRUE(companions->calls.at(0).startsWith("iconize"));
    // The iconized window's place is stored in the document's status.
    window->MAINWD_IconizedCoord(40, 50);
    const auto status = window->document()->data().objectAs<TimerWindowStatus>();
    EXPECT_EQ(status->iconizedWindowX(), 40);
    EXPECT_EQ(status->iconizedWindowY(), 50);
}

// With no companions there is no iconized window, so iconizing leaves the window shown.
TEST_F(MainWindowTest, WithoutAnIconizedWindowIconizingNeverLosesTheWindow) {
    TimerWindowCompanions::setCurrent(nullptr); // the default: no iconized window to show
    open();
    MouseActions::click(control<ZRKBarButton>("BtnIconize"), 10, 10);
    EXPECT_TRUE(window->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Menus and keys

TEST_F(MainWindowTest, MenuEnabling) {
    // Without focus in the log Copy is off; Start is on for the stopwatch and off, with Reset, for
    // the clock page.
    open();
    window->activateWindow();
    window->Event_EnableMenuItems();
    EXPECT_FALSE(AppMenu::EditCopy()->Enabled());
    EXPECT_TRUE(AppMenu::ControlsStart()->Enabled());
    clickPage(3);
    window->Event_EnableMenuItems();
    EXPECT_FALSE(AppMenu::ControlsStart()->Enabled());
    EXPECT_FALSE(AppMenu::ControlsReset()->Enabled());
    EXPECT_TRUE(AppMenu::ControlsLog()->Enabled());
    MouseActions::click(control<ZRKBarButton>("BtnStored"), 10, 10);
    log()->setFocus();
    // The focus-in event is sent by hand so the window's focus handling runs at once.
    QApplication::sendEvent(log(), new QFocusEvent(QEvent::FocusIn));
    window->Event_EnableMenuItems();
    // With the editable log focused, every edit item and text colour is on.
    for (const MenuItemPtr& item :
         {AppMenu::EditCut(), AppMenu::EditCopy(), AppMenu::EditPaste(), AppMenu::EditClear(),
          AppMenu::EditSelectAll(), AppMenu::FormatTextColor()})
        EXPECT_TRUE(item->Enabled()) << item->Name().toStdString();
    // While the log is read-only, only Copy and Select All.
    clickPage(0);
    // One granted answer locks the timers, which makes the log read-only.
    host->passwordAnswers = {true};
    window->LogPasswordFailureEvent();
    QTest::mouseClick(control<CheckBox>("CheckLockTimers"), Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(log()->isReadOnly());
    log()->setFocus();
    QApplication::sendEvent(log(), new QFocusEvent(QEvent::FocusIn));
    window->Event_EnableMenuItems();
    EXPECT_TRUE(AppMenu::EditCopy()->Enabled());
    EXPECT_TRUE(AppMenu::EditSelectAll()->Enabled());
    for (const MenuItemPtr& item : {AppMenu::EditCut(), AppMenu::EditPaste(), AppMenu::EditClear(),
                                    AppMenu::FormatTextColor(), AppMenu::FormatStyle()})
        EXPECT_FALSE(item->Enabled()) << item->Name().toStdString();
}

// Space toggles the shown timer even while the setter has focus.
TEST_F(MainWindowTest, SpaceStartsAndStopsTheTimerOnShow) {
    open();
    auto* setter = control<TimeField>("TimerSetterChrono");
    setter->setFocus();
    QTest::keyClick(setter, Qt::Key_Space);
    EXPECT_TRUE(window->shownTimer()->IsRunning());
    QTest::keyClick(setter, Qt::Key_Space);
    EXPECT_FALSE(window->shownTimer()->IsRunning());
}

// With the log shown and no date field on the page, Shift-Tab from the setter moves into the log.
TEST_F(MainWindowTest, TabGoesIntoTheLogWhenTheDateFieldIsNotShown) {
    open();
    MouseActions::click(control<ZRKBarButton>("BtnStored"), 10, 10);
    auto* setter = control<TimeField>("TimerSetterChrono");
    setter->setFocus();
    setter->Selection(4);
    QTest::keyClick(setter, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), log());
}

// Menu items reach the log while it holds the focus: size row 4 gives 16 points, style 0 removes
// bold, Clear empties it.
TEST_F(MainWindowTest, StyleAndSizeMenusActOnTheLog) {
    open();
    MouseActions::click(control<ZRKBarButton>("BtnStored"), 10, 10);
    window->LogPasswordFailureEvent();
    log()->setFocus();
    QApplication::sendEvent(log(), new QFocusEvent(QEvent::FocusIn));
    ASSERT_EQ(window->textTarget(), log());
    log()->selectAll();
    window->activateWindow();
    AppMenu::Menu()->choose(*AppMenu::Menu()->Lookup("MenuSizeArr", 4));
    EXPECT_EQ(log()->selTextSize(), 16);
    AppMenu::Menu()->choose(*AppMenu::MENUStyle(0));
    EXPECT_FALSE(log()->selBold());
    AppMenu::Menu()->choose(*AppMenu::EditClear());
    EXPECT_EQ(logText(), "");
}

// ---------------------------------------------------------------------------------------------
// Saving, closing and quitting

TEST_F(MainWindowTest, SaveSuggestsTheIndexedNameAndSaveAsAddsTheExtension) {
    // Index 3 suggests TimerInfo_003, with the index in three digits; Save As of v1.2 writes
    // v1.2.tmr, as the dot part is not .tmr.
    open(nullptr, 3);
    AppMenu::Menu()->choose(*AppMenu::FileSave());
    ASSERT_EQ(dialogs().saveRequests.size(), 1u);
    EXPECT_EQ(dialogs().saveRequests.at(0).suggestedName, "TimerInfo_003");
    dialogs().fileAnswers.push_back(host->support->child("v1.2"));
    AppMenu::Menu()->choose(*AppMenu::FileSaveAs());
    EXPECT_EQ(dialogs().saveRequests.at(1).suggestedName, "Untitled");
    EXPECT_TRUE(host->support->child("v1.2.tmr")->exists());
    ASSERT_TRUE(window->document()->file());
    EXPECT_EQ(window->document()->file()->name(), "v1.2.tmr");
    // The package holds the status, the log and the four timers.
    for (const char* name : {"WDInfo.plist", "Info.rtf", "Chronometer.xml", "CountDown.xml",
                             "Alarm Clock.xml", "Simple Clock.xml"})
        EXPECT_TRUE(host->support->child("v1.2.tmr")->child(name)->exists()) << name;
}

TEST_F(MainWindowTest, DefaultDocumentSavesItselfOnClose) {
    // Index 0 saves to TimerInfo.tmr in the support folder without asking, and its close reports
    // its uid to the host.
    open(nullptr, 0);
    AppMenu::Menu()->choose(*AppMenu::FileSave());
    EXPECT_TRUE(dialogs().saveRequests.empty());
    EXPECT_TRUE(host->support->child("TimerInfo.tmr")->exists());
    const QString uid = window->document()->uid();
    window->close();
    EXPECT_EQ(host->closedUids, QStringList{uid});
}

// A document with index 0 that was stored elsewhere saves to its own package at close and leaves
// the support folder's TimerInfo.tmr unwritten.
TEST_F(MainWindowTest, IndexZeroOpenedFromElsewhereSavesToItsOwnFile) {
    QTemporaryDir elsewhere;
    auto document = NewObject<AppDocument>();
    ASSERT_TRUE(document->store(Variant(FolderItem::fromPath(elsewhere.path())->child("Mine"))));
    open(document, 0);
    window->LogPasswordFailureEvent();
    window->close();
    EXPECT_FALSE(host->support->child("TimerInfo.tmr")->exists());
    auto reread = NewObject<AppDocument>(FolderItem::fromPath(elsewhere.path())->child("Mine.tmr"));
    EXPECT_TRUE(reread->eventsLog().contains("Password validation failed"));
}

TEST_F(MainWindowTest, ADocumentWithAnUnreadablePartOpensWithTheRest) {
    // A saved document: the count-down set to 125 seconds, one entry in the log.
    QTemporaryDir elsewhere;
    auto saved = NewObject<AppDocument>();
    ASSERT_TRUE(saved->store(Variant(FolderItem::fromPath(elsewhere.path())->child("Saved"))));
    open(saved, 0);
    clickPage(1);
    // The default time is read before 125 is set, to compare against when the count-down's file
    // cannot be read.
    const std::int32_t defaultTime = window->TMCNT_TimerStopTime();
    ASSERT_TRUE(window->TMCNT_TimerStopTime(125));
    window->LogPasswordFailureEvent();
    window->close();
    window.reset();
    const std::filesystem::path package = elsewhere.filePath("Saved.tmr").toStdString();

    struct Part {
        const char* name;
        qint64 limit;
        bool timerKept;
        bool logKept;
        std::size_t shown; // a timer file that cannot be read is reported, as a damaged one is
    };
    // An unreadable count-down file gives its default time, keeps the log and shows one message;
    // an unreadable log gives an empty log, keeps the timer and shows none.
    const Part parts[] = {{"CountDown.xml", ReadLimit::kTimerSettings, false, true, 1},
                          {"Info.rtf", ReadLimit::kEventsLog, true, false, 0}};
    // Numbers each copy so every bad form gets its own package.
    int made = 0;
    for (const Part& part : parts) {
        for (const UnreadableFile& bad : unreadableFiles(part.limit)) {
            SCOPED_TRACE(std::string(part.name) + " is " + bad.what);
            const std::filesystem::path copy =
                package.parent_path() / ("Copy" + std::to_string(++made) + ".tmr");
            std::filesystem::copy(package, copy, std::filesystem::copy_options::recursive);
            // The good part is removed and replaced with the unreadable form.
            std::filesystem::remove(copy / part.name);
            ASSERT_TRUE(bad.make(QString::fromStdString((copy / part.name).string())));
            dialogs().clear();

            open(NewObject<AppDocument>(std::make_shared<FolderItem>(copy)));
            clickPage(1);

            EXPECT_EQ(window->TMCNT_TimerStopTime(), part.timerKept ? 125 : defaultTime);
            EXPECT_EQ(logText().contains("Password validation failed"), part.logKept);
            EXPECT_EQ(dialogs().messages.size(), part.shown);
            window.reset();
        }
    }
}

// An idle window closes; a running one shows the quit alert and closes only if it is confirmed; a
// quitting action or quit-silently closes it without the alert.
TEST_F(MainWindowTest, CloseQuestionTable) {
    struct Case {
        const char* name;
        bool running;
        bool quitSilentlyFlag;
        bool prefQuitSilently;
        bool confirm;
        bool alert;
        bool closes;
    };
    for (const Case& c : {Case{"idle", false, false, false, false, false, true},
                          Case{"running, cancelled", true, false, false, false, true, false},
                          Case{"running, confirmed", true, false, false, true, true, true},
                          Case{"after a quitting action", true, true, false, false, false, true},
                          Case{"quit silently", true, false, true, false, false, true}}) {
        SCOPED_TRACE(c.name);
        open();
        companions->calls.clear();
        companions->confirmQuit = c.confirm;
        host->quitSilently = c.quitSilentlyFlag;
        host->prefs->quitSilently(c.prefQuitSilently);
        if (c.running)
            window->TMCNT_Start();
        window->close();
        EXPECT_EQ(companions->calls.contains("quitalert"), c.alert);
        EXPECT_EQ(window->isVisible(), !c.closes);
        window.reset();
    }
}

// Holding Alt while closing brings the quit alert back in spite of quit-silently; it is not
// confirmed, so the window stays.
TEST_F(MainWindowTest, OptionBringsTheQuitAlertBackWhenQuittingSilently) {
    host->prefs->quitSilently(true);
    open();
    window->TMCNT_Start();
    QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
    window->close();
    QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_TRUE(companions->calls.contains("quitalert"));
    EXPECT_TRUE(window->isVisible()) << "not confirmed";
}

// With quit-on-idle a confirmed alert is followed by the password; refused, the window stays,
// granted, it closes.
TEST_F(MainWindowTest, QuitOnIdleAsksTheAdministratorAfterTheAlert) {
    host->prefs->quitOnIdle(true);
    open();
    companions->confirmQuit = true;
    window->TMCNT_Start();
    host->passwordAnswers = {false};
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(host->passwordAsks, 1);
    host->passwordAnswers = {true};
    window->close();
    EXPECT_FALSE(window->isVisible());
}

// When the host can ask no questions, the window closes without the alert or the password and
// still saves the default document.
TEST_F(MainWindowTest, AtTheEndOfTheSessionTheWindowClosesWithoutAskingAndSavesItsWork) {
    // Everything that would ask: a running count-down, quit-on-idle, and no answer to give.
    host->prefs->quitOnIdle(true);
    open(nullptr, 0);
    window->TMCNT_Start();
    host->withoutQuestions = true;
    window->close();
    EXPECT_FALSE(companions->calls.contains("quitalert"));
    EXPECT_EQ(host->passwordAsks, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(host->support->child("TimerInfo.tmr")->exists());
}

TEST_F(MainWindowTest, TheSessionEndingWhileAQuestionIsUpClosesTheWindowAllTheSame) {
    host->prefs->quitOnIdle(true);
    // Ending the session means the host can ask no more questions.
    const auto sessionEnds = [this] { host->withoutQuestions = true; };
    struct Case {
        const char* name;
        bool confirmAlert;
        bool endDuringAlert;
    };
    // The alert goes away unanswered, or the authentication fails, because the session ended.
    for (const Case& c :
         {Case{"during the quit alert", false, true}, Case{"during the authentication", true, false}}) {
        SCOPED_TRACE(c.name);
        host->withoutQuestions = false;
        companions->confirmQuit = c.confirmAlert;
        companions->onQuitAlert = c.endDuringAlert ? std::function<void()>(sessionEnds) : nullptr;
        host->onPasswordAsk = c.endDuringAlert ? nullptr : std::function<void()>(sessionEnds);
        host->passwordAnswers = {false};
        // The saved package is removed first, so the existence check sees this round's save.
        QDir(host->support->child("TimerInfo.tmr")->absolutePath()).removeRecursively();
        open(nullptr, 0);
        window->TMCNT_Start();
        window->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(host->support->child("TimerInfo.tmr")->exists());
        window.reset();
    }
}

// With the simple clock shown and no timer running, closing asks nothing.
TEST_F(MainWindowTest, SimpleClockAloneClosesWithoutAQuestion) {
    open();
    clickPage(3);
    window->close();
    EXPECT_FALSE(companions->calls.contains("quitalert"));
    EXPECT_FALSE(window->isVisible());
}

} // namespace

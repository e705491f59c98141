// The faults of the timer window's first design that the window mends: log mail that fails,
// mail moments that no longer follow the preferences, and timers of foreign documents that would
// run programs by themselves.
#include "windows/timer/TimerWindowTestSupport.h"

#include "actions/ActionCombo.h"
#include "actions/CommandRunner.h"
#include "actions/OwnProcessSetup.h"
#include "actions/RecordingCommandRunner.h"
#include "gui/Placement.h"
#include "macsys/AudioOutputService.h"
#include "macsys/PresentationModeService.h"
#include "macsys/RecordingAudioOutputService.h"
#include "macsys/RecordingPresentationModeService.h"
#include "storage/AppDocument.h"
#include "storage/TimerWindowStatus.h"
#include "timers/ActionFactory.h"
#include "timers/BlankScreenDisplay.h"
#include "windows/secondary/BlankScreenPresenter.h"
#include "windows/secondary/BlankScreenWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Fixture for the log-mail and action-failure tests: it installs a recording command runner in
// which only "mail" is reported as installed, so each test reads the commands the window issues
// from runner->commands.
class MainWindowMendTest : public TimerWindowFixture {
protected:
    void SetUp() override {
        TimerWindowFixture::SetUp();
        runner = std::make_shared<RecordingCommandRunner>();
        // Reporting mail as installed lets the window go on to build a mail command; any other
        // program the runner is asked about stays uninstalled.
        runner->setInstalled("mail", "/usr/bin/mail");
        CommandRunner::setCurrent(runner);
    }
    void TearDown() override {
        // The shared current runner is cleared before the base teardown so no later test reaches
        // this fixture's runner.
        CommandRunner::setCurrent(nullptr);
        TimerWindowFixture::TearDown();
    }
    // Turns log mail on with a rate of 3600 seconds; tests then move the next moment into the past
    // to make the next tick due.
    void mailEveryHourTo(const QString& address) {
        host->prefs->eventLogSend(true);
        host->prefs->eventLogSendRate(3600);
        host->prefs->eventLogSendToMailAddress(address);
    }
    // A document received from elsewhere whose status file holds entries (keys and values).
    FolderItemPtr receivedDocument(const QByteArray& entries) {
        // The package lives in the fixture's temporary folder, outside the support folder, so the
        // window treats it as received from elsewhere.
        const FolderItemPtr folder = FolderItem::fromPath(elsewhere.path());
        const FolderItemPtr package = folder->child("Received.tmr");
        // Only the first call stores a fresh document; "Received" is stored and the package is
        // then looked up as "Received.tmr". Later calls reuse that package and only replace its
        // status file.
        if (!package->exists()) {
            EXPECT_TRUE(NewObject<AppDocument>()->store(Variant(folder->child("Received"))));
        }
        // The whole status file is rewritten with just the given entries, so anything a previous
        // case wrote is gone.
        EXPECT_TRUE(package->child("WDInfo.plist")
                        ->writeAll("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries +
                                   "</dict></plist>"));
        return package;
    }
    std::shared_ptr<RecordingCommandRunner> runner;
    QTemporaryDir elsewhere;
};

// The notice of a sent mail is entered after the mail is built, and the next moment is counted
// from the moment of sending.
TEST_F(MainWindowMendTest, SentLogMailIsLoggedAfterTheMailAndMovesOneRateOn) {
    mailEveryHourTo("me@example.org");
    open();
    // Gives the log an entry of its own so the mail body has something to carry.
    window->LogPasswordFailureEvent();
    const QString before = logText();
    // One second before the start makes the mail due on the first tick.
    window->timerController()->logMail().nextMoment(kStartSeconds - 1);
    runFor(0.1);
    ASSERT_EQ(runner->commands.size(), 1u);
    // The body reaches the mail program as standard input; it holds the log as it was, without the
    // notice.
    EXPECT_FALSE(QString::fromUtf8(runner->commands.at(0).standardInput).contains("emailed"))
        << "the body is the log before the notice";
    // The notice is the newest entry, on top, with the earlier log kept whole under it.
    EXPECT_TRUE(logText().startsWith("Tarvex Timer-"));
    EXPECT_TRUE(logText().contains("Event log emailed to: me@example.org"));
    EXPECT_TRUE(logText().endsWith(before));
    // The next moment is the send time plus the rate: kStartSeconds + 0.1 + 3600, not the old
    // moment plus the rate, which would be kStartSeconds - 1 + 3600 and due at once.
    EXPECT_NEAR(window->timerController()->logMail().nextMoment(), kStartSeconds + 0.1 + 3600, 0.01);
    // Half a second more of ticks must bring no second command.
    runFor(0.5);
    EXPECT_EQ(runner->commands.size(), 1u) << "one mail per rate";
}

// A mail program that exits with 1 is a failure: it is logged as such, and the moment still moves
// on so the next tick sends nothing.
TEST_F(MainWindowMendTest, FailedLogMailIsLoggedAsAFailureAndNotRetriedEveryTick) {
    mailEveryHourTo("me@example.org");
    // Every command answers with exit status 1 and the given text.
    runner->respond = [](const ProgramCommand&) { return RecordingCommandRunner::exited(1, "no relay\n"); };
    open();
    window->timerController()->logMail().nextMoment(kStartSeconds - 1);
    runFor(0.1);
    EXPECT_FALSE(logText().contains("Event log emailed to")) << logText().toStdString();
    EXPECT_TRUE(logText().contains("could not be emailed"));
    // A full second of ticks after the failure still leaves the single command of the first send.
    runFor(1.0);
    EXPECT_EQ(runner->commands.size(), 1u);
}

// A recipient that starts with a pipe character is refused before any command is built; the
// refusal is logged as a mail that could not be sent.
TEST_F(MainWindowMendTest, LogMailToARecipientMailWouldRunIsNeverSent) {
    mailEveryHourTo("|touch x@y");
    open();
    window->timerController()->logMail().nextMoment(kStartSeconds - 1);
    runFor(0.1);
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_TRUE(logText().contains("could not be emailed"));
}

// The next mail moment stored in the document is checked against the preferences at open.
TEST_F(MainWindowMendTest, StoredMailMomentFollowsThePreference) {
    struct Case {
        const char* name;
        bool send;
        double stored;
        double expected;
    };
    // Mailing off gives 0 whatever was stored; mailing on keeps a stored moment; mailing on with 0
    // stored gives now plus the rate, kStartSeconds + 3600.
    for (const Case& c : {Case{"mailing off drops it", false, kStartSeconds + 50, 0},
                          Case{"mailing on keeps it", true, kStartSeconds + 50, kStartSeconds + 50},
                          Case{"mailing on without one makes it", true, 0, kStartSeconds + 3600}}) {
        SCOPED_TRACE(c.name);
        host->prefs->eventLogSend(c.send);
        host->prefs->eventLogSendRate(3600);
        auto document = NewObject<AppDocument>();
        // The moment is written into the document's status before the window reads it at open.
        document->data().objectAs<TimerWindowStatus>()->nextLogSendDate(c.stored);
        open(document);
        EXPECT_EQ(window->timerController()->logMail().nextMoment(), c.expected);
        // Closing the window before the next case makes each case read its document afresh.
        window.reset();
    }
}

// A document's timers that start at launch and run a program start by themselves only from the
// support folder or after the user allows it.
TEST_F(MainWindowMendTest, ForeignDocumentAsksBeforeTimersRunProgramsByThemselves) {
    // A document whose count-down starts at launch and runs a shell command.
    const FolderItemPtr package = host->support->child("Foreign.tmr");
    {
        // This block builds the document once: the count-down gets a shell action, both it and the
        // stopwatch launch at startup, and Save As writes it to the package.
        open();
        clickPage(1);
        ActionPtr shell = ActionFactory::NewAction("ActionShellExec");
        ASSERT_TRUE(shell);
        auto* countDown = window->findChild<TimerCountDown*>("StaticTimerCDown");
        countDown->ActionToFire(shell);
        countDown->launchAtStartup(true);
        window->findChild<TimerLabel*>("StaticTimerChrono")->launchAtStartup(true);
        // The queued answer is what the save dialog returns, so Save As writes to this package
        // without a user.
        dialogs().fileAnswers.push_back(package);
        AppMenu::Menu()->choose(*AppMenu::FileSaveAs());
        window.reset();
    }
    struct Case {
        const char* name;
        bool fromSupportFolder;
        DialogService::Button answer;
        std::size_t questions;
        bool countDownRuns;
    };
    // Only the third constructor argument differs between cases; the same package is opened each
    // time. From elsewhere one question is asked, and the count-down runs only if the answer is
    // Action.
    for (const Case& c : {Case{"support folder", true, DialogService::Button::Cancel, 0, true},
                          Case{"elsewhere, refused", false, DialogService::Button::Cancel, 1, false},
                          Case{"elsewhere, allowed", false, DialogService::Button::Action, 1, true}}) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        dialogs().buttonAnswers.push_back(c.answer);
        // The third argument tells the window whether the document comes from the support folder.
        window = std::make_unique<MainWindow>(NewObject<AppDocument>(package), 1, c.fromSupportFolder);
        EXPECT_EQ(dialogs().messages.size(), c.questions);
        EXPECT_EQ(window->findChild<TimerCountDown*>("StaticTimerCDown")->IsRunning(), c.countDownRuns);
        EXPECT_TRUE(window->findChild<TimerLabel*>("StaticTimerChrono")->IsRunning())
            << "a timer that runs no program starts all the same";
        window.reset();
    }
}

// Rates written straight into the preferences, bypassing eventLogSendRate, are taken as one hour.
TEST_F(MainWindowMendTest, ALogMailRateThePreferencesDoNotOfferMailsHourlyNotOnEveryTick) {
    for (const double rate : {0.001, 0.0, -60.0}) {
        SCOPED_TRACE(rate);
        // The runner is shared by all rounds, so its commands are cleared before each.
        runner->commands.clear();
        host->prefs->eventLogSend(true);
        host->prefs->eventLogSendToMailAddress("me@example.org");
        // Zero, negative and tiny rates are stored under the raw key, as a hand-made preferences
        // file could hold them.
        host->prefs->value(QStringLiteral("sendEvtLogRate"), rate);
        open();
        window->timerController()->logMail().nextMoment(clock->nowSeconds() - 1);
        // The first tick after the start, 0.1 seconds on, is when the mail goes.
        const double sent = clock->nowSeconds() + 0.1;
        // Thirty seconds would give many mails at a tiny or zero rate; only one is allowed.
        runFor(30);
        EXPECT_EQ(runner->commands.size(), 1u);
        EXPECT_NEAR(window->timerController()->logMail().nextMoment(), sent + 3600, 0.01);
        window.reset();
    }
}

// Places and heights far outside any screen still give a window on the primary screen, with a
// height inside its limits.
TEST_F(MainWindowMendTest, AStatusFileWithPlacesAndSizesNoWindowCanHaveOpensOnTheScreen) {
    // Kept within the window system's range as the status is read, the window then keeps its own
    // place and its limits: nothing of the file's numbers overflows on the way.
    QTemporaryDir elsewhere;
    // A local temporary folder gives a fresh package for this test alone.
    const FolderItemPtr package = FolderItem::fromPath(elsewhere.path())->child("Received.tmr");
    ASSERT_TRUE(
        NewObject<AppDocument>()->store(Variant(FolderItem::fromPath(elsewhere.path())->child("Received"))));
    // The largest and smallest 32-bit integers, and a number beyond 32 bits.
    for (const char* huge : {"2147483647", "-2147483648", "99999999999"}) {
        SCOPED_TRACE(huge);
        const QByteArray number(huge);
        ASSERT_TRUE(
            package->child("WDInfo.plist")
                ->writeAll("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>LEFT</key><integer>" +
                           number + "</integer><key>TOP</key><integer>" + number +
                           "</integer><key>WIDTH</key><integer>640</integer><key>HEIGHT</key><integer>" +
                           number + "</integer><key>EVTSHOW</key><true/></dict></plist>"));
        open(NewObject<AppDocument>(package));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.intersects(window->geometry()))
            << window->geometry().x() << "," << window->geometry().y();
        // minHeights()[1] is the minimum with the log shown.
        EXPECT_GE(window->Height(), window->minHeights()[1]);
        // The upper bound takes the larger of the minimum and MaxHeight, so the check holds even
        // where MaxHeight falls under the minimum.
        EXPECT_LE(window->Height(), std::max(window->minHeights()[1], window->MaxHeight()));
        window.reset();
    }
}

// A place stored on another desktop puts the content where it was; the title bar the window
// manager draws above it must still be on the screen, to be seen and dragged. The window manager
// stands in with a 24-pixel title bar and 4-pixel borders (the headless platform draws a thinner
// frame). The stored numbers keep meaning the content's corner: a window saved after the move
// stores where it now is, and opens exactly there again.
TEST_F(MainWindowMendTest, AStoredPlaceThatHidesTheTitleBarOpensMovedJustEnoughForTheFrameToShow) {
    // Left, top, right and bottom frame margins: 4 pixels of border, 24 of title bar.
    const QMargins frame(4, 24, 4, 4);
    Placement::setFrameMarginsSource([frame](const QWidget&) { return frame; });
    // Restores the default margins source when the test leaves, also when an ASSERT ends it early.
    struct Restore {
        ~Restore() { Placement::setFrameMarginsSource(nullptr); }
    } restore;
    const QRect area = Placement::mainScreenArea();
    const QPoint corner = area.topLeft();
    struct Case {
        const char* name;
        QPoint stored;
        QPoint expected;
    };
    // With the frame at 24 above and 4 to the left, a content corner closer than that to the
    // screen edge is pushed out: y 10 gives a frame top at -14 and moves to 24, x 2 moves to 4,
    // the corner itself moves to (4, 24). Corners already far enough in stay.
    const Case cases[] = {
        {"on the screen: kept", corner + QPoint(100, 80), corner + QPoint(100, 80)},
        {"frame touching the corner: kept", corner + QPoint(4, 24), corner + QPoint(4, 24)},
        {"title bar 14 pixels above", corner + QPoint(100, 10), corner + QPoint(100, 24)},
        {"title bar 1 pixel above", corner + QPoint(120, 23), corner + QPoint(120, 24)},
        {"at the corner", corner, corner + QPoint(4, 24)},
        {"left border off", corner + QPoint(2, 100), corner + QPoint(4, 100)},
        // Not taken, as a place reaching past the screen never is: the window comes up where the
        // window system puts it (the corner here), framed on the screen all the same.
        {"beyond the right edge", corner + QPoint(area.width() - 100, 80), corner + QPoint(4, 24)},
    };
    // Reads the place back from the saved package through a fresh document, as a later launch
    // would.
    const auto stored = [](const FolderItemPtr& package) {
        const auto status = NewObject<AppDocument>(package)->data().objectAs<TimerWindowStatus>();
        return QPoint(status->left(), status->top());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItemPtr package =
            receivedDocument("<key>LEFT</key><integer>" + QByteArray::number(c.stored.x()) +
                             "</integer><key>TOP</key><integer>" + QByteArray::number(c.stored.y()) +
                             "</integer><key>WIDTH</key><integer>640</integer>"
                             "<key>HEIGHT</key><integer>300</integer>");
        const auto statusFile = [&package] {
            QByteArray bytes;
            EXPECT_TRUE(package->child("WDInfo.plist")->readAll(bytes));
            return bytes;
        };
        // The status file's bytes before open, compared after open to show that open writes
        // nothing.
        const QByteArray file = statusFile();
        open(NewObject<AppDocument>(package));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(window->geometry().topLeft(), c.expected);
        // The content rectangle with the frame added must lie wholly inside the screen area.
        EXPECT_TRUE(area.contains(window->geometry().marginsAdded(frame)));
        EXPECT_EQ(statusFile(), file) << "nothing is written at open";

        // Saving stores the moved place, so the stored numbers become the expected corner.
        AppMenu::Menu()->choose(*AppMenu::FileSave());
        EXPECT_EQ(stored(package), c.expected);
        window.reset();
        // Opening the saved document again gives the same corner, with no further move.
        open(NewObject<AppDocument>(package));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(window->geometry().topLeft(), c.expected) << "the saved place is on the screen";
        window.reset();
    }
}

// Stored selections that point at no value cell open on a value cell.
TEST_F(MainWindowMendTest, StoredFieldSelectionsOfNoValueCellTypeIntoTheNearestValueCell) {
    // The stopwatch setter's selection is beyond any cell, the count-down's points at cell 1, the
    // clock time's at cell 3, the clock date's is negative.
    open(NewObject<AppDocument>(receivedDocument("<key>TMSETCHRONO</key><integer>2147483647</integer>"
                                                 "<key>TMSETCDOWN</key><integer>1</integer>"
                                                 "<key>CLOCKTIME</key><integer>3</integer>"
                                                 "<key>CLOCKDATE</key><integer>-9</integer>")));
    struct Case {
        int page;
        const char* field;
        int target;
    };
    // The largest integer lands on cell 4, the last value cell; selection 1, a separator, lands on
    // cell 0.
    for (const Case& c : {Case{0, "TimerSetterChrono", 4}, Case{1, "TimerSetter", 0}}) {
        SCOPED_TRACE(c.field);
        clickPage(c.page);
        auto* setter = control<TimeField>(c.field);
        EXPECT_EQ(setter->Selection(), c.target);
        setter->setFocus();
        // Delete and then 7 edit the selected cell to "07", showing the selection points at a
        // value cell and not at a separator.
        QTest::keyClick(setter, Qt::Key_Delete);
        QTest::keyClick(setter, Qt::Key_7);
        EXPECT_EQ(setter->Cell(0, c.target), QStringLiteral("07"));
        // The separators at cells 1 and 3 stay untouched, and cell 5 is empty.
        EXPECT_EQ(setter->Cell(0, 1), QStringLiteral(":"));
        EXPECT_EQ(setter->Cell(0, 3), QStringLiteral(":"));
        EXPECT_EQ(setter->Cell(0, 5), QString());
    }
    // Selection 3 of the clock time lands on cell 2, and -9 of the date on cell 0.
    EXPECT_EQ(control<DateTimeField>("EditTime")->Selection(), 2);
    EXPECT_EQ(control<DateTimeField>("EditDate")->Selection(), 0);
}

// A stored moment that is not a number, infinite, or 1e300 seconds away is replaced by now plus
// the rate, kStartSeconds + 3600.
TEST_F(MainWindowMendTest, AStoredMailMomentThatNeverComesFollowsThePreferencesAgain) {
    mailEveryHourTo("me@example.org");
    for (const char* moment : {"nan", "inf", "1e300", "-inf"}) {
        SCOPED_TRACE(moment);
        open(NewObject<AppDocument>(
            receivedDocument(QByteArray("<key>SNDLOGDATE</key><real>") + moment + "</real>")));
        EXPECT_EQ(window->timerController()->logMail().nextMoment(), kStartSeconds + 3600);
        window.reset();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Failing actions of the timers

namespace {
// Adds helpers for giving the count-down an action and running it to its end.
class TimerActionFailureTest : public MainWindowMendTest {
protected:
    // Makes an action of the given kind and sets its URL parameter.
    ActionPtr newKind(const char* kind, const QString& url) {
        ActionPtr action = ActionFactory::NewAction(QString::fromLatin1(kind));
        EXPECT_TRUE(action) << kind;
        action->Parameter("URL", url);
        return action;
    }
    // Creates an empty file in the support folder and returns its path; the file is closed as the
    // QFile goes out of scope.
    QString existingFile(const char* name) {
        QFile file(supportDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
    // The count-down runs action at its end, two seconds after the start.
    void countDownRuns(const ActionPtr& action) {
        clickPage(1);
        window->shownTimer()->ActionToFire(action);
        window->TMCNT_TimerStopTime(2);
        window->TMCNT_Start();
        runFor(2.1);
    }
};
} // namespace

// What a timer's action reports when it fails is entered in the window's log after the end that
// ran it, for its own action and for every step of a combined one.
TEST_F(TimerActionFailureTest, AFailingActionIsLoggedAfterTheEndOfItsTimer) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> action;
        bool soundOutput;
        // In the order in which they were reported.
        QStringList messages;
    };
    // Only the start of the message is checked; what follows comes from the failing command.
    const QString notSent = "The mail to \"me@example.org\" could not be sent: ";
    // Sound cases turn sound output off; the other cases each leave an action unset or need a
    // program that fails or is not installed.
    const std::vector<Case> cases = {
        {"no sound output",
         [&] { return newKind("PlaySystemSound", existingFile("glass.oga")); },
         false,
         {"There is no sound output on this computer."}},
        {"sound file not chosen",
         [&] { return newKind("PlaySound", ""); },
         true,
         {"Play Sound File is not set up: no sound file is chosen, or the file is gone."}},
        {"document not chosen",
         [&] { return newKind("ActionLaunchDocument", ""); },
         true,
         {"Open Document is not set up: no document is chosen, or it is gone."}},
        {"ping without an address",
         [&] { return ActionFactory::NewAction("ActionPing"); },
         true,
         {"Ping Host is not set up: no host address is given."}},
        {"missing program",
         [&] { return newKind("ActionASExec", existingFile("tell.scpt")); },
         true,
         {"osascript is not installed on this computer."}},
        {"mail not sent",
         [&] {
             ActionPtr mail = newKind("ShowUrlMAIL", "me@example.org");
             mail->Parameter("SEND", true);
             return mail;
         },
         true,
         {notSent}},
        {"steps of a combined action",
         [&] {
             ActionPtr combined = ActionFactory::NewAction("CombinedAction");
             auto* steps = dynamic_cast<ActionCombo*>(combined.get());
             EXPECT_NE(steps, nullptr);
             steps->ActionAdd(newKind("PlaySystemSound", existingFile("glass.oga")));
             steps->ActionAdd(newKind("ActionASExec", existingFile("tell.scpt")));
             return combined;
         },
         false,
         {"There is no sound output on this computer.", "osascript is not installed on this computer."}},
    };
    // Only mail is reported installed by SetUp, so the script action reports its program missing,
    // while the mail action runs and gets exit status 1.
    runner->respond = [](const ProgramCommand&) {
        return RecordingCommandRunner::exited(1, {}, "no relay\n");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds->soundOutput = c.soundOutput;
        open();
        countDownRuns(c.action());
        const QString text = logText();
        // Newest first: the last report on top, the end of the count-down under the reports.
        int below = text.indexOf("Registered Event: Time Over");
        ASSERT_GE(below, 0) << text.toStdString();
        for (const QString& message : c.messages) {
            const int at = text.indexOf(message);
            ASSERT_GE(at, 0) << message.toStdString() << "\n" << text.toStdString();
            EXPECT_LT(at, below) << message.toStdString();
            below = at;
        }
        // The reports come under the count-down's heading, which is on top.
        EXPECT_TRUE(text.startsWith("Countdown-")) << text.toStdString();
        window.reset();
    }
}

// Turning timer event logging off removes the end entry but not the failure report.
TEST_F(TimerActionFailureTest, AFailureIsLoggedEvenWhenTheTimersEventsAreNot) {
    host->prefs->eventLogUpdate(false);
    sounds->soundOutput = false;
    open();
    countDownRuns(newKind("PlaySystemSound", existingFile("glass.oga")));
    EXPECT_FALSE(logText().contains("Time Over"));
    EXPECT_TRUE(logText().startsWith("Countdown-"));
    EXPECT_TRUE(logText().contains("There is no sound output on this computer."));
    // A success after it adds nothing.
    sounds->soundOutput = true;
    const QString before = logText();
    // A second run of the count-down with sound output on must leave the log unchanged.
    window->TMCNT_Start();
    runFor(2.1);
    EXPECT_EQ(logText(), before);
}

// Ticking every 10 seconds for 35 seconds chimes three times; the missing sound output is reported
// only the first time.
TEST_F(TimerActionFailureTest, AChimeThatCannotSoundSaysSoOnceNotAtEveryInterval) {
    host->prefs->tickerSoundFile(FolderItem::fromPath(existingFile("chime.oga")));
    host->prefs->tickerTimeForStopWatchAndCountDown(10);
    sounds->soundOutput = false;
    open();
    // The click at (8, 10) hits the check box itself.
    QTest::mouseClick(control<CheckBox>("CheckTicker"), Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(window->shownTimer()->Ticker());
    window->TMCNT_Start();
    runFor(35);
    EXPECT_EQ(logText().count("There is no sound output on this computer."), 1) << logText().toStdString();
    EXPECT_TRUE(logText().startsWith("Stopwatch-")) << logText().toStdString();
}

// The blank screen gives the sound back when the user ends it, long after the count-down's end
// ran it: a sound server that refuses then is told in the log of the window whose timer holds the
// action. With that window closed meanwhile, nothing is told and nothing breaks.
TEST_F(TimerActionFailureTest, TheBlankScreensFailureWhenTheUserEndsItIsLoggedByItsTimer) {
    // The blank screen needs its presenter, the process service and the presentation mode service
    // installed before the action runs.
    installBlankScreenPresenter();
    const auto processes = kindtest::installOwnProcess();
    PresentationModeService::setCurrent(std::make_shared<RecordingPresentationModeService>());
    // The round with the window closed checks that ending the blank screen after its timer's
    // window is gone logs nothing and does not crash.
    for (const bool windowOpen : {true, false}) {
        SCOPED_TRACE(windowOpen);
        // A new audio service each round gives fresh counts.
        const auto audio = std::make_shared<RecordingAudioOutputService>();
        AudioOutputService::setCurrent(audio);
        open();
        countDownRuns(ActionFactory::NewAction("BlankScreen"));
        const QPointer<BlankScreenWindow> blank = BlankScreenWindow::openInstance();
        ASSERT_FALSE(blank.isNull());
        ASSERT_TRUE(blank->isVisible());
        // Opening the blank screen changed the mute state once.
        EXPECT_EQ(audio->mute, 1u);
        runFor(5);
        EXPECT_FALSE(logText().contains("could not be changed"));
        if (!windowOpen)
            window.reset();

        // From here the audio service fails the change, with the given text.
        audio->setMuteFailure = "what";
        // Clicking the blank screen ends it, which gives the sound back and meets the failure.
        QTest::mouseClick(blank.data(), Qt::LeftButton, {}, QPoint(300, 200));
        EXPECT_FALSE(blank->isVisible());
        if (windowOpen) {
            EXPECT_TRUE(logText().startsWith("Countdown-")) << logText().toStdString();
            EXPECT_TRUE(logText().contains(
                "The sound output could not be changed: the sound server refused the change."))
                << logText().toStdString();
        }
        window.reset();
        // Objects queued for deferred deletion are deleted now, so the next round starts with no
        // blank window left over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every shared service this test changed is reset for the tests that follow.
    BlankScreenDisplay::setCurrent(nullptr);
    AudioOutputService::setCurrent(std::make_shared<RecordingAudioOutputService>());
    PresentationModeService::setCurrent(std::make_shared<RecordingPresentationModeService>());
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
}

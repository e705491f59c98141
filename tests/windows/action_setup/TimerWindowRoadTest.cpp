/*
 * Drives the program's own timer window end to end: clicks in its navigation bar pick the
 * count-down, and choosing a kind in an action popup or pressing Edit opens the real action setup
 * sheet. onSheet queues a body that acts on that sheet, and the tests expect sheetSeen to be set
 * by the time the triggering call returns, so onSheet must come before that call. Results are then
 * read back from the shown timer's action, from the preferences, from the saved CountDown.xml, or
 * from a second window that read a copy of the saved document.
 */
#include "ProgramCompanionsFixture.h"
#include "actions/ActionFullScreenClock.h"
#include "actions/ActionLogStatus.h"
#include "app/AppRealWindowFixture.h"
#include "app/AppTimerWindowCompanions.h"
#include "app/Menu.h"
#include "controls/EditTimersEvents.h"
#include "controls/MainBar.h"
#include "controls/PopUpMenuActions.h"
#include "gui/BevelButton.h"
#include "gui/ListBox.h"
#include "gui/PushButton.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "support/MouseActions.h"
#include "windows/action_setup/ActionSetupWindow.h"
#include "windows/host/SettingsWindowHost.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/preferences/PreferencesWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

// The program's own timer window with the program's companions: its Edit opens the real sheet.
class TimerWindowRoadTest : public ProgramCompanionsFixture {
protected:
    // Runs body on the sheet as soon as the timer window has opened it.
    void onSheet(std::function<void(ActionSetupWindow&)> body) {
        // Cleared first so that a later check of sheetSeen speaks only of this body's sheet.
        sheetSeen = false;
        // A zero-delay timer fires at the first turn of the event loop; the tests rely on that
        // turn coming while the sheet is up, within the call that opened it. With window as
        // context, the timer is dropped if window is destroyed first.
        QTimer::singleShot(0, window, [this, body] {
            // Every top-level widget is searched: body runs once for each visible sheet found, and
            // not at all when none is visible, which leaves sheetSeen false.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* sheet = qobject_cast<ActionSetupWindow*>(top); sheet && sheet->isVisible()) {
                    sheetSeen = true;
                    body(*sheet);
                }
            }
        });
    }
    // Looks by object name among window's descendants only, and answers null when no child of type
    // T has that name.
    template <typename T> T* control(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Rows are matched by their tag, the kind's name, not by their shown text; answers -1 when no
    // row carries the kind.
    static int rowOfKind(PopUpMenuActions* popup, const QString& kind) {
        for (int row = 0; row < popup->ListCount(); ++row) {
            if (popup->RowTag(row).toString() == kind)
                return row;
        }
        return -1;
    }
    // CountDown.xml lies inside the document's saved folder. An unreadable file answers an empty
    // string, so a contains check then fails instead of erroring.
    QString savedCountDown() const {
        QFile file(window->document()->file()->child("CountDown.xml")->absolutePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Set inside onSheet's queued body and read after the triggering call, to tell that a sheet
    // was found there.
    bool sheetSeen = false;
};

TEST_F(TimerWindowRoadTest, EditChangeDoneAndTheTimerAndItsFileHoldTheChange) {
    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20); // the count-down
    auto* popup = control<PopUpMenuActions>("PopupActions");
    ASSERT_NE(popup, nullptr);

    // Choosing a kind with settings opens the sheet on a new action of that kind.
    onSheet([](ActionSetupWindow& sheet) {
        QTest::keyClicks(sheet.control<QWidget>("EditPingHost"), "example.org");
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    // Choosing ActionPing both creates the timer's action and opens the sheet. The queued body
    // types the host and presses Done before setListIndex returns, so the checks below already see
    // "example.org".
    popup->setListIndex(rowOfKind(popup, "ActionPing"));
    EXPECT_TRUE(sheetSeen);
    ASSERT_TRUE(window->shownTimer()->ActionToFire());
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Name(), "ActionPing");
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Parameter("URL").toString(), "example.org");

    // Edit works on a copy: Done puts the edited copy in, Cancel leaves the timer's action alone.
    onSheet([](ActionSetupWindow& sheet) {
        auto* host = sheet.control<EditTimersEvents>("EditPingHost");
        host->setFocus();
        QTest::keyClick(host, Qt::Key_End);
        QTest::keyClicks(host, ".net");
        QTest::mouseClick(sheet.control<QWidget>("BtnClose"), Qt::LeftButton);
    });
    // The body appends ".net" but presses Close, so the timer's URL must still read "example.org".
    QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    EXPECT_TRUE(sheetSeen);
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Parameter("URL").toString(), "example.org");

    onSheet([](ActionSetupWindow& sheet) {
        auto* host = sheet.control<EditTimersEvents>("EditPingHost");
        host->setFocus();
        // End moves the cursor past "example.org" so the typed text is appended; the same steps as
        // above, but ending with Done, give "example.org.net".
        QTest::keyClick(host, Qt::Key_End);
        QTest::keyClicks(host, ".net");
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    EXPECT_EQ(window->shownTimer()->ActionToFire()->Parameter("URL").toString(), "example.org.net");

    // The menu's Save is chosen with window made active, as after a user's click on it.
    QApplication::setActiveWindow(window);
    AppMenu::Menu()->choose(*AppMenu::FileSave());
    ASSERT_TRUE(window->document()->file());
    EXPECT_TRUE(savedCountDown().contains("example.org.net")) << savedCountDown().toStdString();
}

// The count-down's sound changed on the system-sound page: the timer's action and its saved file hold
// the sound chosen, over a system-sound folder of the test's own and a player that plays nothing.
TEST_F(TimerWindowRoadTest, TheSoundChosenOnTheSheetIsTheTimersAndIsSaved) {
    QTemporaryDir sounds;
    // Two empty files; sorted by name, bell is row 0 and complete is row 1, the row clicked below.
    for (const char* name : {"bell.oga", "complete.oga"}) {
        QFile file(sounds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("TARVEX_SYSTEM_SOUNDS_DIR", QFile::encodeName(sounds.path()));
    const auto played = std::make_shared<RecordingAlertSoundPlayer>();
    AlertSoundPlayer::setCurrent(played);
    // Restore's destructor runs on any return from the test, an ASSERT's early return included, so
    // neither the folder variable nor the recording player leaks into later tests.
    struct Restore {
        ~Restore() {
            qunsetenv("TARVEX_SYSTEM_SOUNDS_DIR");
            AlertSoundPlayer::setCurrent(nullptr);
        }
    } restore;

    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20); // the count-down
    auto* popup = control<PopUpMenuActions>("PopupActions");
    onSheet([](ActionSetupWindow& sheet) {
        auto* list = sheet.control<ListBox>("ListSystemSounds");
        ASSERT_EQ(list->ListCount(), 2);
        // Scrolls by one row height so that row 1 is in view before it is clicked; an ASSERT in
        // this body returns from the body only.
        list->verticalScrollBar()->setValue(list->RowHeight());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(1, 0).center());
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    // A new count-down plays the system sound already: Edit opens its page.
    ASSERT_EQ(popup->RowTag(popup->ListIndex()).toString(), "PlaySystemSound");
    // Edit opens the sheet on the current action's own page, here the system-sound list.
    QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    EXPECT_TRUE(sheetSeen);
    const ActionPtr action = window->shownTimer()->ActionToFire();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Name(), "PlaySystemSound");
    EXPECT_EQ(action->Parameter("URL").toString(), sounds.filePath("complete.oga"));
    // The choice is heard once, from the turn of the event loop after the row's repaint: also when
    // Done closed the sheet at the click's own turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(played->played, QStringList{sounds.filePath("complete.oga")});

    QApplication::setActiveWindow(window);
    AppMenu::Menu()->choose(*AppMenu::FileSave());
    EXPECT_TRUE(savedCountDown().contains("complete.oga")) << savedCountDown().toStdString();
}

TEST_F(TimerWindowRoadTest, ALogStatusActionReportsOnItsTimerWindow) {
    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20);
    auto* popup = control<PopUpMenuActions>("PopupActions");
    onSheet([](ActionSetupWindow& sheet) {
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "LogStatus"));
    // The cast yields null unless the timer's action really is an ActionLogStatus, which the
    // ASSERT then reports.
    const auto action = std::dynamic_pointer_cast<ActionLogStatus>(window->shownTimer()->ActionToFire());
    ASSERT_TRUE(action);
    EXPECT_EQ(action->container(), static_cast<TimersContainer*>(window.data()));
}

TEST_F(TimerWindowRoadTest, AFullScreenClockActionShowsItsTimerWindowsClock) {
    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20);
    auto* popup = control<PopUpMenuActions>("PopupActions");
    onSheet([](ActionSetupWindow& sheet) {
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "FullScreenClock"));
    const auto action =
        std::dynamic_pointer_cast<ActionFullScreenClock>(window->shownTimer()->ActionToFire());
    ASSERT_TRUE(action);
    ASSERT_NE(window->TMCNT_SimpleClockInstance(), nullptr);
    // The action holds the very clock instance of this timer window, not one of its own.
    EXPECT_EQ(action->clock(), window->TMCNT_SimpleClockInstance());
    EXPECT_TRUE(action->IsValid());
}

TEST_F(TimerWindowRoadTest, ThePreferencesActionRowsEditInTheSheet) {
    // The preferences window is installed in the settings host before it is shown, so that it can
    // be found and shown here.
    PreferencesWindow::installIn(SettingsWindowHost::current());
    app->gAppPref->lastPrefPanelSelected(0);
    app->showPreferencesWindow(0);
    QPointer<PreferencesWindow> preferences = PreferencesWindow::instance();
    auto* popup = preferences->findChild<PopUpMenuActions*>(QStringLiteral("PopupAction0"));
    ASSERT_NE(popup, nullptr);
    onSheet([](ActionSetupWindow& sheet) {
        QTest::keyClicks(sheet.control<QWidget>("EditPingHost"), "example.org");
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    // PopupAction0 is the preferences' action on open: Done stores the new ping action there, not
    // on a timer.
    popup->setListIndex(rowOfKind(popup, "ActionPing"));
    EXPECT_TRUE(sheetSeen);
    const ActionPtr stored = app->gAppPref->actionOnOpen();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name(), "ActionPing");
    EXPECT_EQ(stored->Parameter("URL").toString(), "example.org");
    preferences->close();
    // Deleted explicitly after close so that it does not outlive the test; QPointer yields null if
    // it is already gone.
    delete preferences.data();
}

// The quit action chosen in the preferences: its sheet is a sheet of the preferences window, the
// timer window in front only being the action's context; after Done the preferences are the window
// in front and active, not the timer window.
TEST_F(TimerWindowRoadTest, ThePreferencesSheetComesUpOnPreferencesAndLeavesThemInFront) {
    PreferencesWindow::installIn(SettingsWindowHost::current());
    app->gAppPref->lastPrefPanelSelected(0);
    app->showPreferencesWindow(0);
    QPointer<PreferencesWindow> preferences = PreferencesWindow::instance();
    ASSERT_TRUE(preferences);
    QApplication::processEvents(); // the window system's activation of the window shown
    ASSERT_EQ(QApplication::activeWindow(), preferences.data());
    auto* popup = preferences->findChild<PopUpMenuActions*>(QStringLiteral("PopupAction1"));
    ASSERT_NE(popup, nullptr);
    QWidget* sheetParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    TimersContainer* context = nullptr;
    // Captured by reference, because the values are only known while the sheet is up and are
    // checked after it has closed.
    onSheet([&](ActionSetupWindow& sheet) {
        QApplication::processEvents(); // the window system's activation of the sheet shown
        sheetParent = sheet.parentWidget();
        modality = sheet.windowModality();
        context = sheet.source();
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "LogStatus"));
    ASSERT_TRUE(sheetSeen);
    EXPECT_EQ(sheetParent, preferences.data());
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(context, static_cast<TimersContainer*>(window.data()));
    ASSERT_TRUE(app->gAppPref->actionOnExit());
    EXPECT_EQ(app->gAppPref->actionOnExit()->Name(), "LogStatus");

    // One more turn lets the window system settle activation after the sheet closes, before the
    // active window and the front of WindowList are checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), preferences.data());
    EXPECT_EQ(WindowList::at(0), preferences.data());
    preferences->close();
    delete preferences.data();
}

TEST_F(TimerWindowRoadTest, ALogStatusActionReadFromADocumentReportsOnTheWindowThatReadIt) {
    MouseActions::click(control<MainBar>("NavBar"), 62 + 124, 20);
    auto* popup = control<PopUpMenuActions>("PopupActions");
    onSheet([](ActionSetupWindow& sheet) {
        QTest::mouseClick(sheet.control<QWidget>("BtnApply"), Qt::LeftButton);
    });
    popup->setListIndex(rowOfKind(popup, "LogStatus"));
    // Saved while another timer is on show: the log-status action's timer is not shown when read.
    MouseActions::click(control<MainBar>("NavBar"), 62, 20);
    QApplication::setActiveWindow(window);
    AppMenu::Menu()->choose(*AppMenu::FileSave());
    const FolderItemPtr saved = window->document()->file();
    ASSERT_TRUE(saved);
    // A copy of the saved document opens in a window of its own.
    const QString copy = QFileInfo(saved->absolutePath()).absolutePath() + "/Copy.tmr";
    QDir().mkpath(copy);
    for (const QString& name : QDir(saved->absolutePath()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(saved->absolutePath() + "/" + name, copy + "/" + name));
    // After the open, WindowList is searched for a MainWindow other than window whose file is the
    // copy; the last such match wins.
    app->Event_OpenDocument(FolderItem::fromPath(copy));
    MainWindow* reader = nullptr;
    for (int i = 0; i < WindowList::count(); ++i) {
        auto* candidate = dynamic_cast<MainWindow*>(WindowList::at(i));
        if (candidate && candidate != window && candidate->document()->file() &&
            candidate->document()->file()->absolutePath() == copy)
            reader = candidate;
    }
    ASSERT_NE(reader, nullptr);
    std::vector<TimerServiceInterface*> timers;
    // All of the reader's timers are listed; the last one firing an ActionLogStatus is kept.
    reader->timerController()->List(timers);
    std::shared_ptr<ActionLogStatus> read;
    for (TimerServiceInterface* timer : timers) {
        if (auto action = std::dynamic_pointer_cast<ActionLogStatus>(timer->ActionToFire()))
            read = action;
    }
    ASSERT_TRUE(read);
    // The action read from the file reports on the window that read it, not on window, whose
    // document holds the same content.
    EXPECT_EQ(read->container(), static_cast<TimersContainer*>(reader));
    delete reader;
}

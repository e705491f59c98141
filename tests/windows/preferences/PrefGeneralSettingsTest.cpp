/*
 * Checks the General pane's settings other than the action rows. These are the quit-alert and log
 * check boxes, the mailing rate and address, the two chime interval fields with their arrows, and
 * the chime sound popup. The fixture sets a RecordingAlertSoundPlayer as the current player, so
 * tests read what would have played from sounds->played. Tests open the pane either on defaults or
 * after writing preferences, some through their raw keys, then compare controls and stored values.
 * PrefChimeInTimerWindowTest adds the program's own timer window and follows a chime setting to
 * the sound it rings.
 */
#include "PreferencesFixture.h"
#include "app/AppTimerWindowHost.h"
#include "app/MainWindowFactory.h"
#include "controls/PopupLogRates.h"
#include "controls/TimeField.h"
#include "gui/CheckBox.h"
#include "gui/LineEditField.h"
#include "gui/LittleArrows.h"
#include "gui/PopupMenu.h"
#include "gui/WindowList.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/StaticText.h"
#include "storage/AppPreferences.h"
#include "timers/SystemSounds.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

// The General pane's settings below the action rows, each read when the pane opens and written at
// once when it changes.
class PrefGeneralSettingsTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        AlertSoundPlayer::setCurrent(sounds);
    }
    void TearDown() override {
        PreferencesFixture::TearDown();
        // A fresh recorder is installed rather than nullptr, so this test's recorder is not left
        // as the current player.
        AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
    }

    // Starts the app only when none exists, and opens the preferences window on panel 0, the
    // General pane.
    PreferencesWindow& openGeneral() {
        if (!app)
            startApp();
        prefs().lastPrefPanelSelected(0);
        return openPreferences();
    }

    // A file in the user's own sound folder.
    static QString userSound(const QString& name) {
        // Creates the folder if needed and an empty file in it; only the name and extension matter
        // to the list. EXPECT is used instead of ASSERT because gtest's ASSERT cannot be used in a
        // function that returns a value.
        const QString folder = supportPath() + "/Sounds";
        QDir().mkpath(folder);
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(file).absoluteFilePath();
    }

    static QStringList rows(PopupMenu* popup) {
        QStringList texts;
        for (int i = 0; i < popup->ListCount(); ++i)
            texts << popup->List(i);
        return texts;
    }
    static QString rowPath(PopupMenu* popup, int row) {
        const FolderItemPtr file = popup->RowTag(row).objectAs<FolderItem>();
        // Rows whose tag holds no FolderItem give an empty path.
        return file ? file->absolutePath() : QString();
    }

    // Counts mail notices on the first created timer window, and gives 0 when none was created.
    int mailNotices() const { return windows->created.empty() ? 0 : windows->created[0]->mailNotices; }

    std::shared_ptr<RecordingAlertSoundPlayer> sounds = std::make_shared<RecordingAlertSoundPlayer>();
};

TEST_F(PrefGeneralSettingsTest, DefaultPreferencesOpenAsThePaneShowsThem) {
    PreferencesWindow& window = openGeneral();
    // The alert-on-quit box is checked by default, and the log-update box being checked keeps the
    // four mailing controls enabled.
    EXPECT_TRUE(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckAlertOnQuit")->Value());
    EXPECT_TRUE(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckUpdateLog")->Value());
    EXPECT_FALSE(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckMailLog")->Value());
    for (const char* name : {"CheckMailLog", "PopupMailLog", "StaticMailLog", "EditMailLog"})
        EXPECT_TRUE(control<QWidget>(pane(window, "PrefGeneralHandler1"), name)->isEnabled()) << name;
    auto* rates = control<PopupLogRates>(pane(window, "PrefGeneralHandler1"), "PopupMailLog");
    ASSERT_GE(rates->ListIndex(), 0);
    // The default mailing rate is 86400 seconds, one day.
    EXPECT_EQ(rates->RowTag(rates->ListIndex()).toString().toDouble(), 86400.0);
    EXPECT_EQ(control<LineEditField>(pane(window, "PrefGeneralHandler1"), "EditMailLog")->text(), "");
    // TimeField data is in seconds: 10 is 0:00:10 and 900 is 0:15:00.
    EXPECT_EQ(control<TimeField>(pane(window, "PrefGeneralHandler1"), "TickerTime1")->Data(), 10.0);
    EXPECT_EQ(control<TimeField>(pane(window, "PrefGeneralHandler1"), "TickerTime2")->Data(), 900.0);
    EXPECT_EQ(control<StaticText>(pane(window, "PrefGeneralHandler1"), "StaticText1")->text(),
              "When opening perform action:");
    EXPECT_EQ(control<StaticText>(pane(window, "PrefGeneralHandler1"), "StaticText3")->text(),
              "Ticker for Stopwatch and Countdown every:");
    // Row 0 of the sounds becomes the chime as the pane opens, without playing it.
    auto* sound = control<PopupMenu>(pane(window, "PrefGeneralHandler1"), "PopupTickerSound");
    ASSERT_GT(sound->ListCount(), 0);
    EXPECT_EQ(sound->ListIndex(), 0);
    ASSERT_TRUE(prefs().tickerSoundFile());
    EXPECT_EQ(prefs().tickerSoundFile()->absolutePath(), rowPath(sound, 0));
    EXPECT_TRUE(sounds->played.isEmpty());
}

TEST_F(PrefGeneralSettingsTest, EveryChangeIsWrittenAtOnce) {
    PreferencesWindow& window = openGeneral();
    // The box starts checked, so one click makes quitSilently true: the box shows the opposite of
    // the stored flag.
    click(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckAlertOnQuit"));
    EXPECT_TRUE(prefs().quitSilently());
    click(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckAlertOnQuit"));
    EXPECT_FALSE(prefs().quitSilently());

    click(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckMailLog"));
    EXPECT_TRUE(prefs().eventLogSend());
    auto* rates = control<PopupLogRates>(pane(window, "PrefGeneralHandler1"), "PopupMailLog");
    choose(rates, 0);
    EXPECT_EQ(prefs().eventLogSendRate(), rates->RowTag(0).toString().toDouble());
    auto* address = control<LineEditField>(pane(window, "PrefGeneralHandler1"), "EditMailLog");
    address->setFocus();
    QTest::keyClicks(address, " me@example.org");
    // Every keystroke is written as it is typed, and the leading space is kept without trimming.
    EXPECT_EQ(prefs().eventLogSendToMailAddress(), " me@example.org");
    QTest::keyClick(address, Qt::Key_A, Qt::ControlModifier);
    // Select-all followed by backspace clears the field, and the empty address is stored.
    QTest::keyClick(address, Qt::Key_Backspace);
    EXPECT_EQ(prefs().eventLogSendToMailAddress(), "");

    // The hours cell is the one the arrows step until another is chosen.
    QTest::mouseClick(control<LittleArrows>(pane(window, "PrefGeneralHandler1"), "LittleArrows1")->upButton(),
                      Qt::LeftButton);
    // The up arrow steps the hours cell: 10 + 3600 = 3610.
    EXPECT_EQ(prefs().tickerTimeForStopWatchAndCountDown(), 3610);
    QTest::mouseClick(
        control<LittleArrows>(pane(window, "PrefGeneralHandler1"), "LittleArrows2")->downButton(),
        Qt::LeftButton);
    // The field holds 900, so its hours are 0 and the down arrow leaves it at 900.
    EXPECT_EQ(prefs().tickerTimeForAlarm(), 900); // hours at 0 go no lower
    QTest::mouseClick(control<LittleArrows>(pane(window, "PrefGeneralHandler1"), "LittleArrows2")->upButton(),
                      Qt::LeftButton);
    // 900 + 3600 = 4500.
    EXPECT_EQ(prefs().tickerTimeForAlarm(), 4500);
}

// Stepped down with the arrows, a chime interval stops at 0:00:01, the shortest the chime uses: the
// pane never shows or stores 0:00:00.
TEST_F(PrefGeneralSettingsTest, TheChimeArrowsStopAtTheShortestIntervalTheChimeUses) {
    struct Case {
        const char* field;
        const char* arrows;
        const char* key;
        int column; // 0 hours, 2 minutes, 4 seconds
        // Raw value written under key before the pane opens; the test then presses the down arrow
        // clicks times on the chosen column.
        std::int32_t stored;
        int clicks;
    };
    startApp();
    // Traced: 2 s in the seconds cell goes 2, 1, 1, 1 over three clicks. 60 s in the minutes cell
    // would reach 0 after one click and stops at 1. 3600 s in the hours cell would reach 0 and
    // then stays at 1.
    for (const Case& c : {Case{"TickerTime1", "LittleArrows1", "tickerTm1", 4, 2, 3},
                          Case{"TickerTime2", "LittleArrows2", "tickerTm2", 2, 60, 1},
                          Case{"TickerTime1", "LittleArrows1", "tickerTm1", 0, 3600, 2}}) {
        SCOPED_TRACE(std::string(c.field) + " column " + std::to_string(c.column));
        prefs().value(QString::fromLatin1(c.key), c.stored);
        PreferencesWindow& window = openGeneral();
        auto* field = control<TimeField>(pane(window, "PrefGeneralHandler1"), c.field);
        // Selects the cell the arrows step: 0 hours, 2 minutes, 4 seconds.
        field->Selection(c.column);
        for (int click = 0; click < c.clicks; ++click) {
            QTest::mouseClick(
                control<LittleArrows>(pane(window, "PrefGeneralHandler1"), c.arrows)->downButton(),
                Qt::LeftButton);
            EXPECT_GE(field->Data(), 1.0);
        }
        EXPECT_EQ(field->Data(), 1.0);
        EXPECT_EQ(prefs().value(QString::fromLatin1(c.key)).toDouble(), 1.0);
        window.close();
        // Lets the closed window go away before the next case opens the pane again.
        QApplication::processEvents();
    }
}

TEST_F(PrefGeneralSettingsTest, TheLogBoxGovernsTheMailingRowWithoutChangingItsSettings) {
    startApp();
    prefs().eventLogSend(true);
    prefs().eventLogSendRate(3600);
    prefs().eventLogSendToMailAddress("me@example.org");
    PreferencesWindow& window = openGeneral();
    const char* const row[] = {"CheckMailLog", "PopupMailLog", "StaticMailLog", "EditMailLog"};
    click(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckUpdateLog"));
    // Unchecking log updates disables the whole mailing row, but the three mailing settings keep
    // their stored values.
    EXPECT_FALSE(prefs().eventLogUpdate());
    for (const char* name : row)
        EXPECT_FALSE(control<QWidget>(pane(window, "PrefGeneralHandler1"), name)->isEnabled()) << name;
    EXPECT_TRUE(prefs().eventLogSend());
    EXPECT_EQ(prefs().eventLogSendRate(), 3600);
    EXPECT_EQ(prefs().eventLogSendToMailAddress(), "me@example.org");
    click(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckUpdateLog"));
    EXPECT_TRUE(prefs().eventLogUpdate());
    for (const char* name : row)
        EXPECT_TRUE(control<QWidget>(pane(window, "PrefGeneralHandler1"), name)->isEnabled()) << name;
}

TEST_F(PrefGeneralSettingsTest, AStoredRateNoRowCarriesBecomesRowZerosRateAtOpen) {
    startApp();
    // 1234 is not among the popup's rates, so opening picks row 0 and also writes that row's rate
    // back to the store.
    prefs().eventLogSendRate(1234);
    PreferencesWindow& window = openGeneral();
    auto* rates = control<PopupLogRates>(pane(window, "PrefGeneralHandler1"), "PopupMailLog");
    EXPECT_EQ(rates->ListIndex(), 0);
    EXPECT_EQ(prefs().eventLogSendRate(), rates->RowTag(0).toString().toDouble());
}

TEST_F(PrefGeneralSettingsTest, TheRatesThePreferencesOfferAreTheRowsOfTheRatePopup) {
    // The store brings a rate read from a file to one of these: the list and the popup must agree.
    PreferencesWindow& window = openGeneral();
    auto* rates = control<PopupLogRates>(pane(window, "PrefGeneralHandler1"), "PopupMailLog");
    std::vector<double> rows;
    for (int row = 0; row < rates->ListCount(); ++row)
        rows.push_back(rates->RowTag(row).toString().toDouble());
    // The order counts too: the popup rows and AppPreferences::eventLogSendRates() must match
    // element by element.
    EXPECT_EQ(rows, AppPreferences::eventLogSendRates());
}

TEST_F(PrefGeneralSettingsTest, StoredValuesThePaneCannotSetOpenAsWhatIsUsed) {
    // A hand-made preference file: the pane shows, and the program uses, the replacements.
    struct Case {
        double rate;
        std::int32_t chime1;
        std::int32_t chime2;
        double shownRate;
        double shownChime1;
        double shownChime2;
    };
    startApp();
    // Traced: rates 0.001 and -1 become 3600. Chime values 0, 90000, -3 and 0 fall back to 10 and
    // 900. 604800, 1 and 89999 are kept as they are.
    for (const Case& c : {Case{0.001, 0, -3, 3600, 10, 900}, Case{-1, 90000, 0, 3600, 10, 900},
                          Case{604800, 1, 89999, 604800, 1, 89999}}) {
        prefs().value(QStringLiteral("sendEvtLogRate"), c.rate);
        prefs().value(QStringLiteral("tickerTm1"), c.chime1);
        prefs().value(QStringLiteral("tickerTm2"), c.chime2);
        PreferencesWindow& window = openGeneral();
        auto* rates = control<PopupLogRates>(pane(window, "PrefGeneralHandler1"), "PopupMailLog");
        ASSERT_GE(rates->ListIndex(), 0);
        EXPECT_EQ(rates->RowTag(rates->ListIndex()).toString().toDouble(), c.shownRate) << c.rate;
        EXPECT_EQ(control<TimeField>(pane(window, "PrefGeneralHandler1"), "TickerTime1")->Data(),
                  c.shownChime1);
        EXPECT_EQ(control<TimeField>(pane(window, "PrefGeneralHandler1"), "TickerTime2")->Data(),
                  c.shownChime2);
        // The replacement rate is also what the store now holds, not only what the popup shows.
        EXPECT_EQ(prefs().eventLogSendRate(), c.shownRate);
        window.close();
        QApplication::processEvents();
    }
}

TEST_F(PrefGeneralSettingsTest, TheMailingScheduleIsToldOnlyWhenTheWindowCloses) {
    PreferencesWindow& window = openGeneral();
    click(control<CheckBox>(pane(window, "PrefGeneralHandler1"), "CheckMailLog"));
    // Changing the mailing box alone sends nothing to the timer window; the one notice comes with
    // the close.
    EXPECT_EQ(mailNotices(), 0);
    window.close();
    EXPECT_EQ(mailNotices(), 1);
}

TEST_F(PrefGeneralSettingsTest, TheSoundListHoldsOnlyVisibleSoundFilesAfterTheSystemSounds) {
    startApp();
    const QString chime = userSound("Chime.wav");
    const QString bell = userSound("Bell.oga");
    // A hidden file, a non-sound file and a folder with a sound extension are all created so the
    // list can be shown to leave them out.
    userSound(".Hidden.oga");
    userSound("notes.txt");
    QDir().mkpath(supportPath() + "/Sounds/Folder.oga");
    prefs().tickerSoundFile(FolderItem::fromPath(chime));
    PreferencesWindow& window = openGeneral();
    auto* popup = control<PopupMenu>(pane(window, "PrefGeneralHandler1"), "PopupTickerSound");
    const int count = popup->ListCount();
    ASSERT_GE(count, 2);
    // User sounds come after the system ones, sorted by name and shown without their extension.
    EXPECT_EQ(rows(popup).mid(count - 2), (QStringList{"Bell", "Chime"}));
    for (int row = 0; row < count - 2; ++row)
        EXPECT_TRUE(rowPath(popup, row).startsWith(SystemSounds::folderPath())) << row;
    // The stored sound opens selected and stays the chime; nothing plays while the list is built.
    EXPECT_EQ(popup->ListIndex(), count - 1);
    EXPECT_EQ(prefs().tickerSoundFile()->absolutePath(), chime);
    EXPECT_TRUE(sounds->played.isEmpty());
    // A choice is stored, and played once when the popup shows it (at the next turn of the event
    // loop).
    choose(popup, count - 2);
    EXPECT_EQ(prefs().tickerSoundFile()->absolutePath(), bell);
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->currentText(), "Bell");
    EXPECT_EQ(sounds->played, QStringList{bell});
}

TEST_F(PrefGeneralSettingsTest, ASoundGoneSinceTheListWasBuiltIsNeitherStoredNorPlayed) {
    startApp();
    const QString chime = userSound("Chime.wav");
    const QString bell = userSound("Bell.oga");
    prefs().tickerSoundFile(FolderItem::fromPath(chime));
    PreferencesWindow& window = openGeneral();
    auto* popup = control<PopupMenu>(pane(window, "PrefGeneralHandler1"), "PopupTickerSound");
    QFile::remove(bell);
    // count - 2 is the Bell row, whose file was just removed, so the choice is dropped and the
    // stored chime stays.
    choose(popup, popup->ListCount() - 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(prefs().tickerSoundFile()->absolutePath(), chime);
    EXPECT_TRUE(sounds->played.isEmpty());
}

// The desktop's theme links several sounds to one file: the chime list opens on the one stored, not
// on the first link to its file.
TEST_F(PrefGeneralSettingsTest, AStoredLinkedSoundOpensOnItsOwnRow) {
    QTemporaryDir themeFolder;
    const QString theme = themeFolder.path() + "/stereo";
    ASSERT_TRUE(QDir().mkpath(theme));
    QFile warning(theme + "/dialog-warning.oga");
    ASSERT_TRUE(warning.open(QIODevice::WriteOnly));
    warning.close();
    for (const char* alias : {"dialog-error.oga", "window-attention.oga", "window-question.oga"})
        ASSERT_TRUE(QFile::link("dialog-warning.oga", theme + "/" + alias));
    // Points the system sounds folder at the temporary theme. The restoring struct's destructor
    // unsets the variable even when an assertion ends the test early.
    qputenv("TARVEX_SYSTEM_SOUNDS_DIR", QFile::encodeName(theme));
    struct RestoreSoundsFolder {
        ~RestoreSoundsFolder() { qunsetenv("TARVEX_SYSTEM_SOUNDS_DIR"); }
    } restore;
    const QStringList names = {"dialog-error", "dialog-warning", "window-attention", "window-question"};
    for (const QString& stored : names) {
        SCOPED_TRACE(stored.toStdString());
        startApp();
        const QString path = theme + "/" + stored + ".oga";
        prefs().tickerSoundFile(FolderItem::fromPath(path));
        PreferencesWindow& window = openGeneral();
        auto* popup = control<PopupMenu>(pane(window, "PrefGeneralHandler1"), "PopupTickerSound");
        EXPECT_EQ(rows(popup), names);
        // The row is the stored name's own row, even when an earlier name links to the same file;
        // dialog-error is first and is itself a link.
        EXPECT_EQ(popup->ListIndex(), names.indexOf(stored));
        EXPECT_EQ(prefs().tickerSoundFile()->absolutePath(), path);
        EXPECT_TRUE(sounds->played.isEmpty());
        closePreferences();
        // Resetting the app makes the next startApp build the list again with the next stored
        // sound.
        app.reset();
    }
}

// The chime settings with the program's own timer window: a chime switched on after the pane changed
// them rings the chosen sound at the chosen interval.
class PrefChimeInTimerWindowTest : public PrefGeneralSettingsTest {
protected:
    void SetUp() override {
        PrefGeneralSettingsTest::SetUp();
        // Runs before the app opens its windows, so the first window comes from MainWindowFactory
        // as a real timer window with the real host.
        beforeOpen = [this] {
            TimerWindowHost::setCurrent(std::make_shared<AppTimerWindowHost>(*app));
            app->setTimerWindowFactory(
                std::make_shared<MainWindowFactory>([this] { return app->am_FolderSupport; }));
        };
    }
    void TearDown() override {
        // The QPointer is null if the window was already deleted, and deleting null does nothing.
        delete timerWindow.data();
        PrefGeneralSettingsTest::TearDown();
        TimerWindowHost::setCurrent(nullptr);
    }
    // One tick of the timer window after seconds on the clock.
    void tickAfter(double seconds) {
        // The clock runs at 60 ticks a second. Event_Action then runs one step of the timer, so
        // the chime is checked only at these calls.
        clock->advanceTicks(static_cast<std::int64_t>(seconds * 60));
        timerWindow->timerController()->Event_Action();
    }

    QPointer<MainWindow> timerWindow;
};

TEST_F(PrefChimeInTimerWindowTest, AChimeSwitchedOnAfterwardsRingsTheChosenSoundAtTheChosenInterval) {
    startApp();
    // The dynamic_cast yields null unless the first window is a MainWindow, and the assertion
    // stops the test then.
    timerWindow = dynamic_cast<MainWindow*>(WindowList::at(0));
    ASSERT_FALSE(timerWindow.isNull());
    const QString chime = userSound("Chime.wav");

    PreferencesWindow& window = openGeneral();
    auto* popup = control<PopupMenu>(pane(window, "PrefGeneralHandler1"), "PopupTickerSound");
    const int row = rows(popup).indexOf("Chime");
    ASSERT_GE(row, 0) << rows(popup).join(", ").toStdString();
    choose(popup, row);
    QCoreApplication::processEvents();
    QTest::mouseClick(control<LittleArrows>(pane(window, "PrefGeneralHandler1"), "LittleArrows1")->upButton(),
                      Qt::LeftButton);
    ASSERT_EQ(prefs().tickerTimeForStopWatchAndCountDown(), 3610);
    window.close();
    // Choosing Chime played it once already, so the list is cleared before the ticks are counted.
    sounds->played.clear();

    QApplication::setActiveWindow(timerWindow);
    QTest::mouseClick(timerWindow->findChild<CheckBox*>("CheckTicker"), Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(timerWindow->shownTimer()->Ticker());
    timerWindow->TMCNT_Start();
    // At 3600 s the 3610 s interval has not passed; at 3620 s it has, and exactly one chime plays.
    tickAfter(3600);
    EXPECT_TRUE(sounds->played.isEmpty());
    tickAfter(20);
    EXPECT_EQ(sounds->played, QStringList{chime});
}

TEST_F(PrefChimeInTimerWindowTest, AStoredIntervalOfZeroRingsAtTheDefaultIntervalNotOnEveryTick) {
    startApp();
    timerWindow = dynamic_cast<MainWindow*>(WindowList::at(0));
    ASSERT_FALSE(timerWindow.isNull());
    // A raw 0 that the arrows could never store; the chime must fall back to the default 10 s.
    prefs().value(QStringLiteral("tickerTm1"), std::int32_t(0));

    QApplication::setActiveWindow(timerWindow);
    QTest::mouseClick(timerWindow->findChild<CheckBox*>("CheckTicker"), Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_TRUE(timerWindow->shownTimer()->Ticker());
    timerWindow->TMCNT_Start();
    // 30 seconds of ticks of a tenth of a second: at the default 10 s interval, two or three chimes
    // (not 300).
    for (int i = 0; i < 300; ++i)
        tickAfter(0.1);
    // A range rather than an exact count allows for where the first chime falls in the 30 s. A
    // count of 300 would mean every tick rang.
    EXPECT_GE(sounds->played.size(), 2);
    EXPECT_LE(sounds->played.size(), 3);
}

// A window's own local event loop (its action sheet, its Save As dialog, a message box over it, the
// preferences' action sheet, the Multiple Actions editor) while another window's action waits inside
// that loop: the user ends the loop (it cannot return before the other wait has ended), closes the
// window, then the waiting one. The window stays until its own loop has returned, goes afterwards,
// and nothing is deleted twice or used after it went.

#include "ProgramCompanionsFixture.h"
#include "actions/ActionCombo.h"
#include "actions/MediaPlayerService.h"
#include "actions/RecordingMediaPlayerService.h"
#include "app/Menu.h"
#include "controls/MainBar.h"
#include "controls/PopUpMenuActions.h"
#include "gui/BevelButton.h"
#include "gui/WindowList.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/CancellableRun.h"
#include "platform/DialogService.h"
#include "platform/QtDialogService.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "support/DeferredDeletes.h"
#include "support/LongScript.h"
#include "support/MouseActions.h"
#include "support/TestEnvironment.h"
#include "timers/ActionFactory.h"
#include "windows/host/SettingsWindowHost.h"
#include "windows/preferences/PreferencesWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/types.h>
#include <tuple>

namespace {

// Ends a wait that nothing else would end, so that a broken mend fails its test instead of hanging.
constexpr int kRescueMs = 5000;

// The window's own loops.
enum class OwnLoop { SheetDone, SheetCancel, SaveAs, MessageBox, PreferencesSheet, CombinedEditor };
// What the other window's action waits for.
enum class OtherWait { Rings, SilentPlayer, LongProgram };

class OwnLoopUnderAnotherWait : public ProgramCompanionsFixture,
                                public ::testing::WithParamInterface<std::tuple<OwnLoop, OtherWait>> {
protected:
    void SetUp() override {
        ProgramCompanionsFixture::SetUp();
        PreferencesWindow::installIn(SettingsWindowHost::current());
        media = std::make_shared<RecordingMediaPlayerService>();
        MediaPlayerService::setCurrent(media);
        // The rings wait only with a player that has sound output and plays the file; the real one
        // has none here and would end the action at once.
        AlertSoundPlayer::setCurrent(sounds);
        // B waits; C stays open all along, so that closing A and B is not the application's end.
        b = newWindow();
        c = newWindow();
        ASSERT_TRUE(b && c);
    }
    void TearDown() override {
        useRecordedDialogs();
        script.reset();
        for (QPointer<QWidget> w : {QPointer<QWidget>(b.data()), QPointer<QWidget>(c.data()),
                                    QPointer<QWidget>(preferences.data())})
            delete w.data();
        MediaPlayerService::setCurrent(nullptr);
        ProgramCompanionsFixture::TearDown();
        // The test environment's player again: a recording one.
        AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
    }

    static void useRecordedDialogs() {
        DialogService::setCurrent(
            std::shared_ptr<DialogService>(&TestEnvironment::dialogs(), [](DialogService*) {}));
    }

    MainWindow* newWindow() {
        std::vector<Window*> before;
        for (int i = 0; i < WindowList::count(); ++i)
            before.push_back(WindowList::at(i));
        app->App_CreateTimerWindow();
        for (int i = 0; i < WindowList::count(); ++i) {
            auto* made = dynamic_cast<MainWindow*>(WindowList::at(i));
            if (made && std::find(before.begin(), before.end(), made) == before.end())
                return made;
        }
        return nullptr;
    }
    static void showCountDown(MainWindow& w) {
        MouseActions::click(w.findChild<MainBar*>("NavBar"), 62 + 124, 20);
    }

    QString supportFile(const QString& name, const QByteArray& content) {
        const QString path = QDir(AppShellFixture::supportPath()).filePath(name);
        QDir().mkpath(AppShellFixture::supportPath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // The other window's action, set to wait for as long as it can.
    ActionPtr waitingAction(OtherWait kind) {
        ActionPtr action;
        switch (kind) {
        case OtherWait::Rings:
            action = ActionFactory::NewAction("PlaySystemSound");
            action->Parameter("URL", supportFile("glass.oga", {}));
            action->Parameter("NTMS", 3);
            break;
        case OtherWait::SilentPlayer:
            // A player that starts and never comes onto the bus.
            action = ActionFactory::NewAction("iTunesActionPlay");
            action->Parameter("URL", supportFile("rhythmbox.desktop",
                                                 "[Desktop Entry]\nType=Application\nExec=rhythmbox %U\n"));
            break;
        case OtherWait::LongProgram:
            // A script that runs for a minute, much longer than the test.
            script.emplace();
            action = ActionFactory::NewAction("ActionShellExec");
            action->Parameter("URL", script->path());
            break;
        }
        return action;
    }
    // A's own loop opens, and the widget that shows it.
    void openOwnLoop(OwnLoop loop) {
        switch (loop) {
        case OwnLoop::SheetDone:
        case OwnLoop::SheetCancel:
        case OwnLoop::CombinedEditor:
            QTest::mouseClick(window->findChild<BevelButton*>("BtnUniEditAction"), Qt::LeftButton);
            break;
        case OwnLoop::SaveAs:
            QApplication::setActiveWindow(window);
            AppMenu::Menu()->choose(*AppMenu::FileSaveAs());
            break;
        case OwnLoop::MessageBox: {
            DialogService::Message message;
            message.message = QStringLiteral("A message over the window");
            message.parent = window;
            DialogService::current().showMessage(message);
            break;
        }
        case OwnLoop::PreferencesSheet: {
            auto* popup = preferences->findChild<PopUpMenuActions*>(QStringLiteral("PopupAction0"));
            for (int row = 0; row < popup->ListCount(); ++row) {
                if (popup->RowTag(row).toString() == QLatin1String("LogStatus"))
                    popup->setListIndex(row);
            }
            break;
        }
        }
    }
    static QWidget* shownOwnLoop(OwnLoop loop) {
        const char* const kind = loop == OwnLoop::SaveAs           ? "QFileDialog"
                                 : loop == OwnLoop::MessageBox     ? "QMessageBox"
                                 : loop == OwnLoop::CombinedEditor ? "ActionsComboWindow"
                                                                   : "ActionSetupWindow";
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->inherits(kind))
                return top;
        }
        return nullptr;
    }
    // The user ends the loop as its window offers: it goes, its loop cannot return yet.
    static void endOwnLoop(OwnLoop loop, QWidget& shown) {
        switch (loop) {
        case OwnLoop::SheetDone:
        case OwnLoop::PreferencesSheet:
        case OwnLoop::CombinedEditor:
            QTest::mouseClick(shown.findChild<QWidget*>("BtnApply"), Qt::LeftButton);
            break;
        case OwnLoop::SheetCancel:
            QTest::mouseClick(shown.findChild<QWidget*>("BtnClose"), Qt::LeftButton);
            break;
        case OwnLoop::SaveAs:
            QTest::keyClick(&shown, Qt::Key_Escape);
            break;
        case OwnLoop::MessageBox:
            static_cast<QMessageBox&>(shown).buttons().constFirst()->click();
            break;
        }
    }

    std::shared_ptr<RecordingMediaPlayerService> media;
    std::shared_ptr<RecordingAlertSoundPlayer> sounds = std::make_shared<RecordingAlertSoundPlayer>();
    QPointer<MainWindow> b;
    QPointer<MainWindow> c;
    QPointer<PreferencesWindow> preferences;
    // The other window's program, when it runs one; TearDown ends it.
    std::optional<LongScript> script;
};

} // namespace

TEST_P(OwnLoopUnderAnotherWait, ClosingTheWindowWhileItsLoopWaitsUnderTheOtherWaitDeletesItOnceAfterwards) {
    const auto [loop, otherWait] = GetParam();
    // A: an action with settings (or a combined one) on its count-down.
    showCountDown(*window);
    ActionPtr own = ActionFactory::NewAction("ActionPing");
    own->Parameter("URL", "example.org");
    if (loop == OwnLoop::CombinedEditor) {
        const ActionPtr combined = ActionFactory::NewAction("CombinedAction");
        dynamic_cast<ActionCombo&>(*combined).ActionAdd(own);
        own = combined;
    }
    window->shownTimer()->ActionToFire(own);
    if (loop == OwnLoop::PreferencesSheet) {
        // A is the timer window in front: the sheet's context, which the user closes.
        QApplication::setActiveWindow(window);
        app->gAppPref->lastPrefPanelSelected(0);
        app->showPreferencesWindow(0);
        preferences = PreferencesWindow::instance();
        ASSERT_TRUE(preferences);
    }
    if (loop == OwnLoop::SaveAs || loop == OwnLoop::MessageBox)
        DialogService::setCurrent(std::make_shared<QtDialogService>());
    // B: a count-down of one second whose action waits.
    showCountDown(*b);
    const ActionPtr waiting = waitingAction(otherWait);
    b->shownTimer()->ActionToFire(waiting);
    b->TMCNT_TimerStopTime(1);
    b->TMCNT_Start();

    // What the user closes: A, and the preferences when the loop is theirs.
    const QPointer<MainWindow> a = window.data();
    const QPointer<PreferencesWindow> prefs = preferences.data();
    bool ownLoopSeen = false;
    bool otherWaited = false;
    bool heldInsideTheWait = false;
    bool otherFiringReturned = false;
    bool ownLoopReturned = false;
    QTimer rescue;
    QObject::connect(&rescue, &QTimer::timeout, [&, told = false]() mutable {
        if (!std::exchange(told, true))
            ADD_FAILURE() << "the other window's wait was not ended by its close";
        clock->advanceTicks(100000000);
        if (script)
            script->kill();
    });
    QObject userStillThere;
    const std::function<void()> meanwhile = [&] {
        otherWaited = true;
        if (QWidget* shown = shownOwnLoop(loop))
            endOwnLoop(loop, *shown);
        // Closing asks nothing of the user here.
        useRecordedDialogs();
        if (prefs)
            prefs->close();
        a->close();
        // B a moment later: its wait runs on meanwhile, and with it what the close posted.
        QTimer::singleShot(0, &userStillThere, [&] {
            heldInsideTheWait = a && (loop != OwnLoop::PreferencesSheet || prefs);
            b->close();
        });
    };
    std::function<void()> fireTheOther;
    int tries = 0;
    fireTheOther = [&] {
        // Once A's loop is up.
        if (!shownOwnLoop(loop)) {
            if (++tries < 100)
                QTimer::singleShot(0, &userStillThere, fireTheOther);
            return;
        }
        ownLoopSeen = true;
        QTimer::singleShot(0, &userStillThere, meanwhile);
        rescue.start(kRescueMs);
        clock->advanceTicks(61);
        if (b)
            b->timerController()->Event_Action();
        otherFiringReturned = true;
    };
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, &userStillThere, fireTheOther);
        openOwnLoop(loop);
        ownLoopReturned = true;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    rescue.stop();
    processDeletes();

    ASSERT_TRUE(ownLoopSeen) << "the window's own loop never showed";
    EXPECT_TRUE(otherWaited) << "the other window's action did not wait";
    EXPECT_TRUE(otherFiringReturned);
    EXPECT_TRUE(ownLoopReturned);
    EXPECT_TRUE(heldInsideTheWait) << "the window went while its own loop was still on the stack";
    EXPECT_FALSE(a) << "the closed window was not deleted once its loop had returned";
    EXPECT_FALSE(prefs) << "the closed preferences window was not deleted";
    EXPECT_FALSE(b);
    EXPECT_FALSE(CancellableRun::underway(waiting.get()));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isVisible());
    if (otherWait == OtherWait::Rings) {
        // The first ring played, and B's close ended the rings before the next.
        EXPECT_EQ(sounds->played.size(), 1);
    }
    if (otherWait == OtherWait::LongProgram) {
        // The script's program was left to run on its own, not killed with the window.
        const pid_t pid = script->waitForPid();
        ASSERT_GT(pid, 0) << "the script never ran";
        EXPECT_EQ(::kill(pid, 0), 0) << "the program was stopped";
    }
}

namespace {
std::string caseName(const ::testing::TestParamInfo<std::tuple<OwnLoop, OtherWait>>& info) {
    static const char* const loops[] = {"SheetDone",  "SheetCancel",      "SaveAs",
                                        "MessageBox", "PreferencesSheet", "CombinedEditor"};
    static const char* const waits[] = {"Rings", "SilentPlayer", "LongProgram"};
    return std::string(loops[static_cast<int>(std::get<0>(info.param))]) + "_" +
           waits[static_cast<int>(std::get<1>(info.param))];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    , OwnLoopUnderAnotherWait,
    ::testing::Combine(::testing::Values(OwnLoop::SheetDone, OwnLoop::SheetCancel, OwnLoop::SaveAs,
                                         OwnLoop::MessageBox, OwnLoop::PreferencesSheet,
                                         OwnLoop::CombinedEditor),
                       ::testing::Values(OtherWait::Rings, OtherWait::SilentPlayer, OtherWait::LongProgram)),
    caseName);

#pragma once

#include "AppRealWindowFixture.h"
#include "app/AppTimerWindowCompanions.h"
#include "controls/MainBar.h"
#include "gui/PushButton.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "support/DeferredDeletes.h"
#include "support/LongScript.h"
#include "support/MouseActions.h"
#include "timers/ActionFactory.h"
#include "windows/secondary/AlertQuitWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

// What an action waits for once its timer has ended: rings that only the clock or a call-off ends,
// or a script that runs for a minute.
enum class Wait { Rings, LongProgram };

// The application with two of the program's own timer windows, the quit question and the rest of
// the companions as the program has them: window (A, the first, whose close writes the support
// folder's document) and b. Sounds go to a recording player that has sound output, so that rings
// wait for their end.
class TwoTimerWindowsFixture : public AppRealWindowFixture {
protected:
    void SetUp() override {
        AppRealWindowFixture::SetUp();
        TimerWindowCompanions::setCurrent(std::make_shared<AppTimerWindowCompanions>(*app));
        AlertSoundPlayer::setCurrent(sounds);
        window->show();
        app->App_CreateTimerWindow();
        for (int i = 0; i < WindowList::count() && !b; ++i) {
            if (auto* made = dynamic_cast<MainWindow*>(WindowList::at(i)); made && made != window)
                b = made;
        }
        ASSERT_TRUE(b);
    }
    void TearDown() override {
        delete b.data();
        TimerWindowCompanions::setCurrent(nullptr);
        AppRealWindowFixture::TearDown();
        // The test environment's player again: a recording one.
        AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
        script.reset();
    }

    // Whether Qt's quit asks A before B: it closes the windows it shows in the order of its list of
    // widgets, which follows a hash of their addresses (and changes as that list grows).
    static bool quitAsksABeforeB(const QWidget* a, const QWidget* b) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        return std::find(tops.begin(), tops.end(), a) < std::find(tops.begin(), tops.end(), b);
    }
    // Sets up as SetUp does, anew with A and B elsewhere in memory until a quit asks A first, so
    // that what a case does at the quit's first question is done to A's question whatever the
    // addresses of this run.
    void setUpWithAAskedFirst() {
        // Blocks that take the memory A and B had: the next ones lie elsewhere.
        std::vector<std::unique_ptr<char[]>> padding;
        for (int tries = 0;; ++tries) {
            TwoTimerWindowsFixture::SetUp();
            if (HasFatalFailure() || quitAsksABeforeB(window, b) || tries == kDealings)
                break;
            TwoTimerWindowsFixture::TearDown();
            padding.push_back(std::make_unique<char[]>(sizeof(MainWindow)));
        }
        ASSERT_TRUE(quitAsksABeforeB(window, b)) << "a quit would ask B first";
    }

    // Shows a timer of w by a click on its selector bar: 0 the stopwatch, 1 the count-down.
    static void showTimer(MainWindow& w, int page) {
        MouseActions::click(w.findChild<MainBar*>("NavBar"), 62 + 124 * page, 20);
    }
    static void showCountDown(MainWindow& w) { showTimer(w, 1); }

    static AlertQuitWindow* shownQuestion() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* alert = qobject_cast<AlertQuitWindow*>(top); alert && alert->isVisible())
                return alert;
        }
        return nullptr;
    }
    // Clicks Close ("BtnOk") or Cancel ("BtnCancel") on the question.
    static void answer(AlertQuitWindow& alert, const char* button) {
        auto* const pushed = alert.findChild<PushButton*>(button);
        ASSERT_NE(pushed, nullptr);
        QTest::mouseClick(pushed, Qt::LeftButton, {}, pushed->rect().center());
    }

    // An action that waits as wait says; a script action keeps its script in `script`.
    ActionPtr waitingAction(Wait wait) {
        ActionPtr waiting;
        if (wait == Wait::Rings) {
            const QString sound = QDir(AppShellFixture::supportPath()).filePath("glass.oga");
            QDir().mkpath(AppShellFixture::supportPath());
            QFile file(sound);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            waiting = ActionFactory::NewAction("PlaySystemSound");
            waiting->Parameter("URL", sound);
            waiting->Parameter("NTMS", 3);
        } else {
            script.emplace();
            waiting = ActionFactory::NewAction("ActionShellExec");
            waiting->Parameter("URL", script->path());
        }
        return waiting;
    }

    // Sets w's count-down to seconds, with action when one is given, and starts it.
    static void startCountDown(MainWindow& w, std::int32_t seconds, const ActionPtr& action = nullptr) {
        showCountDown(w);
        if (action)
            w.shownTimer()->ActionToFire(action);
        w.TMCNT_TimerStopTime(seconds);
        w.TMCNT_Start();
    }

    // The script, when an action ran one, was left to run on its own rather than stopped.
    void expectTheProgramRunsOn() {
        if (!script)
            return;
        const pid_t pid = script->waitForPid();
        ASSERT_GT(pid, 0) << "the script never ran";
        EXPECT_EQ(::kill(pid, 0), 0) << "the program was stopped";
    }

    std::shared_ptr<RecordingAlertSoundPlayer> sounds = std::make_shared<RecordingAlertSoundPlayer>();
    std::optional<LongScript> script;
    QPointer<MainWindow> b;
    // How often setUpWithAAskedFirst sets up anew at most.
    static constexpr int kDealings = 64;
};

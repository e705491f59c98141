#pragma once

#include "actions/ActionKinds.h"
#include "app/Menu.h"
#include "controls/AppleRemoteShellController.h"
#include "controls/ClockBar.h"
#include "controls/DateTimeField.h"
#include "controls/EditTimersEvents.h"
#include "controls/MainBar.h"
#include "controls/PopUpMenuActions.h"
#include "controls/TimeField.h"
#include "controls/ZRKBarButton.h"
#include "foundation/BaseObject.h"
#include "foundation/ZRKAppBundle.h"
#include "gui/BevelButton.h"
#include "gui/CheckBox.h"
#include "gui/LittleArrows.h"
#include "gui/PagePanel.h"
#include "gui/PushButton.h"
#include "gui/RadioButton.h"
#include "macsys/AttentionService.h"
#include "macsys/RecordingAttentionService.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/StaticText.h"
#include "platform/SystemBeep.h"
#include "platform/UserFolder.h"
#include "storage/AppDocument.h"
#include "storage/AppPreferences.h"
#include "support/ManualClockFixture.h"
#include "support/MouseActions.h"
#include "support/TestEnvironment.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerSimpleClock.h"
#include "windows/host/TimerWindowCompanions.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/timer/MainWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

// The application as a timer window sees it: answers that a test sets, and what it was asked.
class TestHost : public TimerWindowHost {
public:
    bool App_ValidateWithPassword() override {
        ++passwordAsks;
        if (onPasswordAsk)
            onPasswordAsk();
        if (passwordAnswers.empty())
            return false;
        const bool answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }
    bool App_IsInBackground() override { return inBackground; }
    void App_CreateTimerWindow() override { ++newWindows; }
    void documentClosedNotification(const QString& uid) override { closedUids.append(uid); }
    bool gQuitSilently() const override { return quitSilently; }
    bool quittingWithoutQuestions() const override { return withoutQuestions; }
    bool fullScreenMode() const override { return fullScreen; }
    std::shared_ptr<AppPreferences> gAppPref() const override { return prefs; }
    FolderItemPtr am_FolderSupport() const override { return support; }
    std::shared_ptr<MenuBar> menuBar() const override { return AppMenu::Menu(); }

    std::deque<bool> passwordAnswers;
    int passwordAsks = 0;
    // Runs while the authentication is up.
    std::function<void()> onPasswordAsk;
    bool inBackground = false;
    int newWindows = 0;
    QStringList closedUids;
    bool quitSilently = false;
    bool withoutQuestions = false;
    bool fullScreen = false;
    std::shared_ptr<AppPreferences> prefs;
    FolderItemPtr support;
};

// The other windows: each records its call; the editors confirm when told to.
class TestCompanions : public TimerWindowCompanions {
public:
    void ActionSetupEntryPoint(const DictionaryPtr& editor, Window*) override {
        calls.append("setup");
        confirm(editor);
    }
    void ActionsComboEntryPoint(const DictionaryPtr& editor, Window*) override {
        calls.append("combo");
        confirm(editor);
    }
    void FullScreenDisplay(TimerServiceInterface* timer) override {
        calls.append("fullscreen");
        shown = timer;
    }
    void FullScreenTimerStopped(TimerLabel* timer) override {
        calls.append("stopped");
        stopped = timer;
    }
    void Iconize(Window*, TimerServiceInterface* timer, std::int32_t x, std::int32_t y) override {
        calls.append(QString("iconize %1 %2").arg(x).arg(y));
        shown = timer;
    }
    void AlertQuitDisplay(const DictionaryPtr& editor) override {
        calls.append("quitalert");
        if (onQuitAlert)
            onQuitAlert();
        if (confirmQuit)
            editor->setValue(QStringLiteral("ACTION"), true);
    }
    void confirm(const DictionaryPtr& editor) {
        if (onEdit)
            onEdit(editor->value(QStringLiteral("ACTION")).objectAs<Action>());
        if (confirmEdit)
            editor->setValue(QStringLiteral("UPDATE"), true);
    }

    QStringList calls;
    bool confirmEdit = false;
    bool confirmQuit = false;
    // Runs while the quit alert is up.
    std::function<void()> onQuitAlert;
    std::function<void(const ActionPtr&)> onEdit;
    TimerServiceInterface* shown = nullptr;
    TimerLabel* stopped = nullptr;
};

// The application object with the build's bundle, except for the remote tool: a window runs the
// tool that a test puts here, and none otherwise, so that no test runs the real one.
class TestAppBundle : public ZRKAppBundle {
public:
    FolderItemPtr getCFBundleResource(const QString& name, const QString& type,
                                      const QString& subfolder) override {
        if (name == QStringLiteral("iremoted"))
            return remoteTool;
        return ZRKAppBundle::getCFBundleResource(name, type, subfolder);
    }

    FolderItemPtr remoteTool;
};

// A bundle, a manual clock on 2024-03-10 12:00:00 (Europe/Berlin), silent sounds and beeps, the
// action kinds, the host and companions, and a temporary support folder.
class TimerWindowFixture : public ManualClockFixture {
protected:
    void SetUp() override {
        ManualClockFixture::SetUp();
        bundle = std::make_unique<TestAppBundle>();
        bundle->open();
        registerActionKinds();
        installManualClock();
        attention = std::make_shared<RecordingAttentionService>();
        AttentionService::setCurrent(attention);
        host = std::make_shared<TestHost>();
        host->prefs = NewObject<AppPreferences>();
        host->support = FolderItem::fromPath(supportDir.path());
        TimerWindowHost::setCurrent(host);
        companions = std::make_shared<TestCompanions>();
        TimerWindowCompanions::setCurrent(companions);
    }

    void TearDown() override {
        window.reset();
        TimerWindowCompanions::setCurrent(nullptr);
        TimerWindowHost::setCurrent(nullptr);
        AttentionService::setCurrent(nullptr);
        removeManualClock();
        bundle.reset();
    }

    // A window on a new document (or the given one), shown.
    MainWindow& open(std::shared_ptr<AppDocument> document = nullptr, std::int32_t index = 1) {
        if (!document)
            document = NewObject<AppDocument>();
        window = std::make_unique<MainWindow>(document, index);
        window->show();
        // The menu bar sends its commands to the active window.
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    template <typename T> T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    PushButton* startButton() const { return control<PushButton>("BtnStart"); }
    EditTimersEvents* log() const { return control<EditTimersEvents>("EditStored"); }
    QString logText() const { return log()->toPlainText(); }

    // Clicks a region of the three-timer bar, or the clock bar for page 3.
    void clickPage(int page) {
        if (page == 3) {
            MouseActions::click(control<ClockBar>("ClockBtn"), 60, 20);
            return;
        }
        MouseActions::click(control<MainBar>("NavBar"), 62 + 124 * page, 20);
    }
    // The periodic ticks of the window's manager over the given seconds of the manual clock.
    void runFor(double seconds) {
        const int ticks = static_cast<int>(seconds * 10);
        for (int i = 0; i < ticks; ++i) {
            clock->advanceTicks(6);
            window->timerController()->Event_Action();
        }
    }

    QTemporaryDir supportDir;
    std::unique_ptr<TestAppBundle> bundle;
    std::shared_ptr<RecordingAttentionService> attention;
    std::shared_ptr<TestHost> host;
    std::shared_ptr<TestCompanions> companions;
    std::unique_ptr<MainWindow> window;
};

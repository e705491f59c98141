#include "windows/secondary/BlankScreenWindow.h"

#include "actions/ActionBlankScreen.h"
#include "actions/OwnProcessSetup.h"
#include "foundation/BaseObject.h"
#include "foundation/ZRKAppBundle.h"
#include "macsys/AudioOutputService.h"
#include "macsys/AuthorizationService.h"
#include "macsys/CursorService.h"
#include "macsys/PresentationModeService.h"
#include "macsys/RecordingAudioOutputService.h"
#include "macsys/RecordingAuthorizationService.h"
#include "macsys/RecordingCursorService.h"
#include "macsys/RecordingPresentationModeService.h"
#include "macsys/ZRK_LibMacSystem.h"
#include "platform/RecordingDialogService.h"
#include "storage/AppPreferences.h"
#include "support/DeferredDeletes.h"
#include "support/SystemLogCapture.h"
#include "support/TestEnvironment.h"
#include "timers/ScreenWindows.h"
#include "windows/host/TimerWindowHost.h"
#include "windows/secondary/BlankScreenPresenter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace {

// The preferences the window reads, and whether the session is ending.
class BlankScreenHost final : public TimerWindowHost {
public:
    std::shared_ptr<AppPreferences> gAppPref() const override { return prefs; }
    bool quittingWithoutQuestions() const override { return sessionEnds; }

    std::shared_ptr<AppPreferences> prefs = NewObject<AppPreferences>();
    bool sessionEnds = false;
};

// Answers one status per question, and notes whether the blank screen stayed on top while the
// question was up.
class AnsweringAuthorization final : public AuthorizationService {
public:
    std::int32_t authorize(const QString& rightName) override {
        rights << rightName;
        const BlankScreenWindow* window = BlankScreenWindow::openInstance();
        onTopWhileAsking.push_back(window && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const std::int32_t answer = answers.empty() ? kDenied : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }

    QStringList rights;
    std::deque<std::int32_t> answers;
    std::vector<bool> onTopWhileAsking;
};

class BlankScreenWindowTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        bundle = std::make_unique<ZRKAppBundle>();
        bundle->open();
        TimerWindowHost::setCurrent(host);
        AudioOutputService::setCurrent(audio);
        AuthorizationService::setCurrent(authorization);
        CursorService::setCurrent(cursor);
        PresentationModeService::setCurrent(presentation);
    }
    void TearDown() override {
        if (BlankScreenWindow* window = BlankScreenWindow::openInstance())
            delete window;
        processDeletes();
        BlankScreenDisplay::setCurrent(nullptr);
        ScreenWindows::setCurrent(nullptr);
        TimerWindowHost::setCurrent(nullptr);
        AudioOutputService::setCurrent(std::make_shared<RecordingAudioOutputService>());
        AuthorizationService::setCurrent(std::make_shared<RecordingAuthorizationService>());
        CursorService::setCurrent(std::make_shared<RecordingCursorService>());
        PresentationModeService::setCurrent(std::make_shared<RecordingPresentationModeService>());
        bundle.reset();
    }

    // The blank screen as the action leaves it: the output muted, everything hidden and locked.
    QPointer<BlankScreenWindow> blank(bool outputWasMuted = false) {
        audio->mute = 1;
        BlankScreenWindow* window = BlankScreenWindow::instance();
        window->Display(0x00800080, outputWasMuted);
        return window;
    }
    void click(QWidget* window) { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 200)); }
    void passwordRequired() { host->prefs->blankScreenPasswordRequired(true); }

    std::unique_ptr<ZRKAppBundle> bundle;
    std::shared_ptr<BlankScreenHost> host = std::make_shared<BlankScreenHost>();
    std::shared_ptr<RecordingAudioOutputService> audio = std::make_shared<RecordingAudioOutputService>();
    std::shared_ptr<AnsweringAuthorization> authorization = std::make_shared<AnsweringAuthorization>();
    std::shared_ptr<RecordingCursorService> cursor = std::make_shared<RecordingCursorService>();
    std::shared_ptr<RecordingPresentationModeService> presentation =
        std::make_shared<RecordingPresentationModeService>();
};

TEST_F(BlankScreenWindowTest, CoversTheMainScreenInBlackAndPutsThePointerInTheCorner) {
    const QPointer<BlankScreenWindow> window = blank();
    ASSERT_FALSE(window.isNull());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->geometry(), screen);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // What a task bar or a window switcher names it by.
    EXPECT_EQ(window->Title(), "Tarvex Timer");
    EXPECT_EQ(window->grab().toImage().pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(window->originalVolume(), 0x00800080);
    EXPECT_TRUE(cursor->calls.contains(
        QStringLiteral("move 1 %1,%2").arg(screen.width() - 5).arg(screen.height() - 5)));

    // The action again while it is up (it finds the output muted by the first one): the same
    // window, the new volume, the pointer moved again, and the end still gives back the sound the
    // user had before the first.
    EXPECT_EQ(BlankScreenWindow::instance(), window.data());
    window->Display(0x00400040, true);
    EXPECT_EQ(window->originalVolume(), 0x00400040);
    EXPECT_EQ(cursor->calls.filter("move").size(), 2);
    click(window);
    EXPECT_EQ(audio->mute, 0u);
}

// Without the password preference one click ends it, giving back the mute state from before.
TEST_F(BlankScreenWindowTest, OneClickEndsItAndGivesTheSoundBack) {
    for (const bool wasMuted : {false, true}) {
        SCOPED_TRACE(wasMuted);
        presentation->calls.clear();
        const QPointer<BlankScreenWindow> window = blank(wasMuted);
        click(window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(audio->mute, wasMuted ? 1u : 0u);
        EXPECT_EQ(presentation->calls, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}}));
        EXPECT_TRUE(authorization->rights.isEmpty());
        processDeletes();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(BlankScreenWindow::openInstance(), nullptr) << "the next use builds a new window";
    }
}

// Shown with no action waiting for its end, a sound that cannot be given back goes to the system
// log, and no later action of another timer tells it as its own.
TEST_F(BlankScreenWindowTest, ASoundNotGivenBackWithNoActionWaitingGoesToTheSystemLog) {
    SystemLogCapture log;
    const QPointer<BlankScreenWindow> window = blank();
    audio->setMuteFailure = "what";
    click(window);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains("The sound output could not be changed")) << log.lines[0].toStdString();
    EXPECT_TRUE(ZRK_LibMacSystem::TakeSoundOutputFailure().isEmpty());
}

TEST_F(BlankScreenWindowTest, ThePasswordDecidesAndNobodyIsLockedOut) {
    struct Case {
        const char* name;
        std::int32_t answer;
        bool ends;
        bool told; // the user is told why the screen ends without a password
    };
    const Case cases[] = {
        {"granted", AuthorizationService::kGranted, true, false},
        {"refused", AuthorizationService::kDenied, false, false},
        {"cancelled", AuthorizationService::kCancelled, false, false},
        {"nobody can ask", AuthorizationService::kCannotAsk, true, true},
    };
    passwordRequired();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        authorization->rights.clear();
        authorization->onTopWhileAsking.clear();
        authorization->answers = {c.answer};
        const QPointer<BlankScreenWindow> window = blank();
        click(window);
        EXPECT_EQ(authorization->rights, QStringList{AuthorizationService::applicationRight()});
        EXPECT_EQ(authorization->onTopWhileAsking, std::vector<bool>{false}) << "the password dialog is seen";
        EXPECT_EQ(window->isVisible(), !c.ends);
        EXPECT_EQ(audio->mute, c.ends ? 0u : 1u);
        EXPECT_EQ(dialogs().messages.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(dialogs().messages.front().message, "The blank screen ends without a password.");
        }
        if (!c.ends) {
            EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "back on top";
            EXPECT_TRUE(window->isFullScreen());
            // The next click asks again.
            authorization->answers = {AuthorizationService::kGranted};
            click(window);
            EXPECT_EQ(authorization->rights.size(), 2);
            EXPECT_FALSE(window->isVisible());
        }
        processDeletes();
    }
}

TEST_F(BlankScreenWindowTest, KeysChangeNothing) {
    const QPointer<BlankScreenWindow> window = blank();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_Q})
        QTest::keyClick(window.data(), key);
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(audio->mute, 1u);
}

// A quit is refused until a click let the screen go; the end of the session is not.
TEST_F(BlankScreenWindowTest, OnlyTheEndOfTheSessionClosesItWithoutAClick) {
    const QPointer<BlankScreenWindow> window = blank(true);
    QApplication::closeAllWindows();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(audio->mute, 1u);
    host->sessionEnds = true;
    QApplication::closeAllWindows();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(audio->mute, 1u) << "muted as before the blank screen";
    EXPECT_EQ(presentation->calls.back(), std::make_pair(std::int32_t{0}, std::int32_t{0}));
}

// The blank-screen action reaches the real window through the screen windows, and the window
// gives back what the action recorded.
TEST_F(BlankScreenWindowTest, TheActionShowsItAndAClickUndoesTheAction) {
    installBlankScreenPresenter();
    ScreenWindows::setCurrent(nullptr);
    const auto processes = kindtest::installOwnProcess();
    audio->mute = 0;
    const auto action = NewObject<ActionBlankScreen>();
    action->Execute();
    const QPointer<BlankScreenWindow> window = BlankScreenWindow::openInstance();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(audio->mute, 1u);
    EXPECT_EQ(window->originalVolume(), audio->level);
    click(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(audio->mute, 0u);
    EXPECT_EQ(presentation->calls, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                       {3, ActionBlankScreen::kPresentationOptions}, {0, 0}}));
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
}

} // namespace

// The alert sound player warms up (its media backend starts, off the user's way) once the
// application's first window is shown, and only then: once.
#include "AppShellFixture.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/RecordingAlertSoundPlayer.h"

#include <QCoreApplication>
#include <QTest>

class AppSoundWarmUpTest : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        AlertSoundPlayer::setCurrent(sounds);
    }
    void TearDown() override {
        AppShellFixture::TearDown();
        // The test environment's player again: a recording one.
        AlertSoundPlayer::setCurrent(std::make_shared<RecordingAlertSoundPlayer>());
    }

    std::shared_ptr<RecordingAlertSoundPlayer> sounds = std::make_shared<RecordingAlertSoundPlayer>();
};

TEST_F(AppSoundWarmUpTest, TheFirstWindowShownWarmsThePlayerUpOnce) {
    start();
    ASSERT_EQ(openWindows().size(), 1u);
    // Not while the application opens: once its window is shown, at a later turn of the event loop.
    EXPECT_EQ(sounds->warmUps, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return sounds->warmUps > 0; }, 5000));
    EXPECT_EQ(sounds->warmUps, 1);
    EXPECT_TRUE(sounds->played.isEmpty());

    // A second window, and the first one shown again, warm nothing up again.
    app->App_CreateTimerWindow();
    ASSERT_EQ(openWindows().size(), 2u);
    QWidget* first = windows->created.front();
    first->hide();
    first->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->created.back()));
    // What those showings would have queued runs at this turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(sounds->warmUps, 1);
}

TEST_F(AppSoundWarmUpTest, WithoutAWindowNothingWarmsUp) {
    // The application without timer windows (as in most tests): no window, no warm-up.
    App bare;
    bare.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(sounds->warmUps, 0);
}

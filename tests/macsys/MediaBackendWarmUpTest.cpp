// The media backend's warm-up with a sound server of the test's own: it runs to its end and makes
// no sound (no stream reaches the server), and it ends wherever it stands when the application does.
#include "platform/MediaBackendWarmUp.h"
#include "macsys/OnPrivatePulseServer.h"
#include "platform/SoundOutputCheck.h"

#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

// Each test starts the warm-up anew, which otherwise starts once per process.
class MediaBackendWarmUpTest : public OnPrivatePulseServer {
protected:
    void SetUp() override {
        OnPrivatePulseServer::SetUp();
        MediaBackendWarmUp::resetForTesting();
    }
    void TearDown() override {
        MediaBackendWarmUp::resetForTesting();
        OnPrivatePulseServer::TearDown();
    }
};

TEST_F(MediaBackendWarmUpTest, RunsToItsEndAndMakesNoSound) {
    MediaBackendWarmUp::start();
    MediaBackendWarmUp::start(); // once per process: a second start adds nothing
    ASSERT_TRUE(QTest::qWaitFor([] { return MediaBackendWarmUp::finished(); }, 30000));
    // Its player had nothing to play: no stream reached the server.
    EXPECT_EQ(
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}).trimmed(),
        QString());
    // The first sound finds the answer ready.
    EXPECT_TRUE(SoundOutputCheck::canPlay()) << SoundOutputCheck::problem().toStdString();
}

// The application ends while the warm-up is still starting, its part on the pool's thread under
// way: the end waits for that part, and the steps it queued for the application's thread make no
// player when they are delivered, nor do the steps those would queue in turn.
TEST_F(MediaBackendWarmUpTest, EndingWhileItStartsWaitsForThePoolsPartAndLeavesNoPlayer) {
    // The pool's part is held until end() has returned, or for two seconds at most: an end that waits
    // for it returns only after the two seconds, with the part done; one that does not returns while
    // the part is still held.
    struct Hold {
        std::promise<void> endReturned;
        std::atomic<bool> poolPartDone{false};
    };
    const auto hold = std::make_shared<Hold>();
    MediaBackendWarmUp::resetForTesting([hold, returned = hold->endReturned.get_future().share()] {
        returned.wait_for(std::chrono::seconds(2));
        hold->poolPartDone = true;
    });
    MediaBackendWarmUp::start();
    MediaBackendWarmUp::end();
    const bool poolPartDoneAtTheEnd = hold->poolPartDone;
    hold->endReturned.set_value();
    EXPECT_TRUE(poolPartDoneAtTheEnd) << "the end did not wait for the pool's part";
    EXPECT_TRUE(MediaBackendWarmUp::finished());
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QCoreApplication::instance()->findChildren<QMediaPlayer*>().isEmpty()) << "turn " << turn;
    }
}

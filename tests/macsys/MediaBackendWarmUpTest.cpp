// The media backend's warm-up with a sound server of the test's own: it runs to its end and makes
// no sound (no stream reaches the server).
#include "platform/MediaBackendWarmUp.h"
#include "macsys/OnPrivatePulseServer.h"
#include "platform/SoundOutputCheck.h"

#include <QTest>

class MediaBackendWarmUpTest : public OnPrivatePulseServer {};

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

// Sound on a machine that lacks the media backend's parts: this process sees no GStreamer plugin
// at all and no sound server. Qt's players crash or abort here as soon as one is made; ours make
// none, and every action that plays a sound reports that there is no sound output while its timer
// goes on. ctest runs these tests with Qt's default backend and once more with QT_MEDIA_BACKEND=ffmpeg.
#include "NoSoundParts.h"
#include "actions/ActionPlaySnd.h"
#include "platform/GStreamerRegistry.h"
#include "platform/QtAlertSoundPlayer.h"
#include "platform/QtSoundFilePlayer.h"
#include "platform/SoundFilePlayer.h"
#include "platform/SoundOutputCheck.h"
#include "platform/SystemLog.h"
#include "timers/ActionPlaySystemSnd.h"
#include "timers/SystemSounds.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

const QString kNoSoundOutput = QStringLiteral("There is no sound output on this computer.");

class NoSoundOutputTest : public TimerFixture {
protected:
    // Before the process's one check.
    static void SetUpTestSuite() {
        NoSoundParts::hide();
        SystemLog::setWriter([](const QString& line) { logLines().append(line); });
    }
    static void TearDownTestSuite() { SystemLog::setWriter({}); }

    static QStringList& logLines() {
        static QStringList lines;
        return lines;
    }

    void SetUp() override {
        TimerFixture::SetUp();
        // The real players, which the test environment replaces with recording ones.
        AlertSoundPlayer::setCurrent(nullptr);
        SoundFilePlayer::setCurrent(nullptr);
        ASSERT_TRUE(folder.isValid());
        // A minimal RIFF/WAVE header is enough for the file to count as audio.
        wave = FolderItem::fromPath(folder.filePath(QStringLiteral("beep.wav")));
        wave->writeAll(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + QByteArray(28, '\0'));
        ogg = FolderItem::fromPath(folder.filePath(QStringLiteral("bell.oga")));
        ogg->writeAll(QByteArray("OggS") + QByteArray(60, '\0'));
    }

    static bool gstreamerBackend() { return SoundOutputCheck::backend() == QLatin1String("gstreamer"); }

    QTemporaryDir folder;
    FolderItemPtr wave;
    FolderItemPtr ogg;
};

TEST_F(NoSoundOutputTest, TheCheckSaysNoOnceAndNamesWhatIsMissing) {
    EXPECT_FALSE(SoundOutputCheck::canPlay());
    EXPECT_FALSE(SoundOutputCheck::canPlay());
    const QString problem = SoundOutputCheck::problem();
    if (gstreamerBackend()) {
        // GStreamer's own core elements are gone too.
        EXPECT_EQ(GStreamerRegistry::missingElements(SoundOutputCheck::playerElements()),
                  SoundOutputCheck::playerElements());
        EXPECT_THAT(problem.toStdString(), HasSubstr("audioconvert"));
        EXPECT_THAT(problem.toStdString(), HasSubstr("autoaudiosink"));
    } else {
        EXPECT_THAT(problem.toStdString(), HasSubstr("no audio output"));
    }
    EXPECT_EQ(logLines(), QStringList({"No sound output: " + problem}));
}

TEST_F(NoSoundOutputTest, ThePlayersRefuseWithoutMakingAMediaPlayer) {
    // Were a QMediaPlayer made here, the process would end with it.
    QtAlertSoundPlayer alert;
    EXPECT_FALSE(alert.hasSoundOutput());
    EXPECT_TRUE(alert.canPlay(*wave)); // the file itself is fine
    EXPECT_FALSE(alert.play(*wave));

    QtSoundFilePlayer files;
    EXPECT_FALSE(files.hasSoundOutput());
    const SoundPlaybackPtr playback = files.open(*ogg);
    ASSERT_NE(playback, nullptr);
    EXPECT_FALSE(playback->hasVisualTrack()); // an Ogg file would be asked of the backend
    EXPECT_FALSE(playback->start());
    EXPECT_FALSE(playback->isPlaying());
    playback->stop();
}

TEST_F(NoSoundOutputTest, TheSoundActionsReportThatThereIsNoSoundOutput) {
    const std::vector<ActionPtr> actions = {NewObject<ActionPlaySystemSnd>(), NewObject<ActionPlaySnd>()};
    for (const ActionPtr& action : actions) {
        SCOPED_TRACE(action->Name().toStdString());
        QStringList reports;
        action->ActionError = [&reports](std::int32_t code, const QString& message) {
            reports.append(QStringLiteral("%1 %2").arg(code).arg(message));
        };
        action->Parameter(QStringLiteral("URL"), wave->absolutePath());
        action->Execute();
        EXPECT_EQ(reports, QStringList({"-50 " + kNoSoundOutput}));
        EXPECT_FALSE(action->IsRunning());
    }
}

// What a user does first: a short repeating count-down with its default sound and a chime.
TEST_F(NoSoundOutputTest, ACountDownWithItsSoundAndAChimeRunsOnAndReportsEachSound) {
    const auto countDown = openTimer<TimerCountDown>();
    QStringList reports;
    QObject::connect(countDown.get(), &TimerLabel::ActionFailed,
                     [&reports](const QString& message) { reports.append(message); });
    const ActionPtr sound = countDown->ActionToFire();
    ASSERT_EQ(sound->Name(), "PlaySystemSound"); // the sound theme is installed
    sound->ActionTime(5);
    countDown->ActionToFire(sound);
    countDown->Repeat(true);
    countDown->Ticker(FolderItem::fromPath(SystemSounds::defaultSoundPath()), 2, true);

    countDown->Start();
    for (int tick = 0; tick < 105; ++tick) // 10.5 seconds in steps of 100 ms
        tickAfter(*countDown, 6);

    // The ends at 5 and 10 seconds each reported to the count-down; the chimes every 2 seconds only
    // the first time, not at every interval; the count-down started again.
    EXPECT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.count(kNoSoundOutput), reports.size());
    EXPECT_TRUE(countDown->IsRunning());
}

} // namespace

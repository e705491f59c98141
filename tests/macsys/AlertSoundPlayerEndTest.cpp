// The alert sounds still playing as the application ends, with a sound server of the test's own:
// their players are deleted on the application's thread, before the Qt application object goes,
// and the server sees their streams end.
#include "macsys/OnPrivatePulseServer.h"
#include "platform/QtAlertSoundPlayer.h"
#include "platform/SoundOutputCheck.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

namespace {
// Seconds of silence as a WAVE file (8 kHz, mono, 16 bits): a sound that plays on long after the
// test has ended it.
QByteArray silence(int seconds) {
    const quint32 dataSize = static_cast<quint32>(seconds) * 8000 * 2;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    // PCM, one channel, samples and bytes a second, bytes and bits a sample
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000 * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    const QByteArray samples(static_cast<qsizetype>(dataSize), '\0');
    out.writeRawData(samples.constData(), static_cast<int>(samples.size()));
    return file;
}
} // namespace

class AlertSoundPlayerEndTest : public OnPrivatePulseServer {
protected:
    int streams() {
        return pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size();
    }
};

TEST_F(AlertSoundPlayerEndTest, EndingDeletesThePlayersOfTheSoundsStillPlaying) {
    if (!SoundOutputCheck::canPlay()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "no sound output: " << SoundOutputCheck::problem().toStdString();
        GTEST_SKIP() << "no sound output: " << SoundOutputCheck::problem().toStdString();
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile wave(folder.filePath(QStringLiteral("silence.wav")));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write(silence(20));
    wave.close();

    QtAlertSoundPlayer player;
    const FolderItemPtr sound = FolderItem::fromPath(wave.fileName());
    ASSERT_TRUE(player.play(*sound));
    ASSERT_TRUE(player.play(*sound));
    ASSERT_TRUE(QTest::qWaitFor([this] { return streams() == 2; }, static_cast<int>(kServerLimit.count())))
        << "the two sounds never played";
    ASSERT_TRUE(player.isPlaying());

    player.end();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QMediaPlayer*>().isEmpty());
    // Their streams end without a turn of the event loop.
    const auto deadline = std::chrono::steady_clock::now() + kServerLimit;
    while (streams() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(streams(), 0);
}

#include "platform/AlertSoundPlayer.h"
#include "platform/BootVolume.h"
#include "platform/QtAlertSoundPlayer.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/SystemBeep.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only the checks of the real player run here: no test plays a sound.
TEST(QtAlertSoundPlayerTest, AcceptsOnlyReadableAudioFiles) {
    QTemporaryDir folder;
    const FolderItemPtr text = FolderItem::fromPath(folder.path() + "/notes.txt");
    text->writeAll("hello");
    // A minimal RIFF/WAVE header is enough for the file to be recognised as audio.
    const FolderItemPtr wave = FolderItem::fromPath(folder.path() + "/beep.wav");
    wave->writeAll(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + QByteArray(28, '\0'));
    QtAlertSoundPlayer player;
    EXPECT_TRUE(player.canPlay(*wave));
    EXPECT_FALSE(player.canPlay(*text));
    EXPECT_FALSE(player.canPlay(*FolderItem::fromPath(folder.path() + "/missing.wav")));
    EXPECT_FALSE(player.canPlay(*FolderItem::fromPath(folder.path())));
    // A file that is no audio is refused before anything plays.
    EXPECT_FALSE(player.play(*text));
}

TEST(SystemServicesTest, InstalledFakesReceiveTheCallsAndNullptrRestoresTheDefault) {
    auto beep = std::make_shared<RecordingSystemBeep>();
    SystemBeep::setCurrent(beep);
    Beep();
    Beep();
    EXPECT_EQ(beep->count, 2);
    SystemBeep::setCurrent(nullptr);
    EXPECT_NE(&SystemBeep::current(), beep.get());

    auto player = std::make_shared<RecordingAlertSoundPlayer>();
    AlertSoundPlayer::setCurrent(player);
    EXPECT_EQ(&AlertSoundPlayer::current(), player.get());
    AlertSoundPlayer::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<QtAlertSoundPlayer*>(&AlertSoundPlayer::current()), nullptr);
}

TEST(BootVolumeTest, AChosenNameReplacesTheRootLabelUntilCleared) {
    const QString label = BootVolume::name();
    BootVolume::setName(QStringLiteral("Disk"));
    EXPECT_EQ(BootVolume::name(), "Disk");
    BootVolume::setName(std::nullopt);
    EXPECT_EQ(BootVolume::name(), label);
}

} // namespace

/*
 * Checks how the sound player and the application quitter can be swapped out behind their
 * `current()` accessors, and what the Qt-backed player decides when a file is opened. The first
 * test opens real files in a temporary folder and never starts playback. The second test installs
 * recording fakes with `setCurrent`, then passes `nullptr` to get the Qt implementations back.
 * Each test resets what it installed, so later tests see the real services.
 */
#include "platform/SoundFilePlayer.h"
#include "platform/ApplicationQuitter.h"
#include "platform/QtApplicationQuitter.h"
#include "platform/QtSoundFilePlayer.h"
#include "platform/RecordingApplicationQuitter.h"
#include "platform/RecordingSoundFilePlayer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only what the real player decides before anything plays is checked: no test plays a sound.
TEST(QtSoundFilePlayerTest, OpensOnlyReadableFilesAndKnowsVideoByItsType) {
    QTemporaryDir folder;
    QtSoundFilePlayer player;
    // A path that does not exist yields no playback.
    EXPECT_EQ(player.open(*FolderItem::fromPath(folder.path() + "/missing.oga")), nullptr);
    // A folder is refused as well, even though it exists and can be read.
    EXPECT_EQ(player.open(*FolderItem::fromPath(folder.path())), nullptr);

    const FolderItemPtr movie = FolderItem::fromPath(folder.path() + "/clip.mp4");
    // The file is 28 bytes: 12 header bytes followed by 16 zero bytes, enough for the player to
    // open it without any real media data.
    movie->writeAll(QByteArray("\0\0\0\x18"
                               "ftypmp42",
                               12) +
                    QByteArray(16, '\0'));
    const SoundPlaybackPtr playback = player.open(*movie);
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(playback->hasVisualTrack());
    // Opening only prepares a playback and does not start it.
    EXPECT_FALSE(playback->isPlaying());
}

TEST(SoundFilePlayerTest, InstalledFakesReplaceTheRealServicesUntilReset) {
    auto player = std::make_shared<RecordingSoundFilePlayer>();
    SoundFilePlayer::setCurrent(player);
    EXPECT_EQ(&SoundFilePlayer::current(), player.get());
    // Passing `nullptr` does not leave the service empty; it falls back to the Qt-backed player,
    // as the `dynamic_cast` confirms.
    SoundFilePlayer::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<QtSoundFilePlayer*>(&SoundFilePlayer::current()), nullptr);

    auto quitter = std::make_shared<RecordingApplicationQuitter>();
    ApplicationQuitter::setCurrent(quitter);
    ApplicationQuitter::current().quit(3);
    // The exit code given to `quit` reaches the fake unchanged, so `exitCodes` holds exactly that
    // one value.
    EXPECT_EQ(quitter->exitCodes, std::vector<int>({3}));
    ApplicationQuitter::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<QtApplicationQuitter*>(&ApplicationQuitter::current()), nullptr);
}

} // namespace

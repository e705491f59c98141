/*
 * Plays one file through a QMediaPlayer and QAudioOutput. These are made on the first call that
 * needs them, and only when SoundOutputCheck allows; until then the playback holds just the path.
 */
#include "platform/QtSoundPlayback.h"

#include "platform/EventLoop.h"
#include "platform/SoundOutputCheck.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QUrl>

QtSoundPlayback::QtSoundPlayback(const QString& path) : mPath(path) {}

QtSoundPlayback::~QtSoundPlayback() {
    // Stopped before the members are destroyed, so that no sound continues during teardown.
    if (mPlayer)
        mPlayer->stop();
}

QMediaPlayer* QtSoundPlayback::player() {
    if (!mPlayer && SoundOutputCheck::canPlay()) {
        mOutput = std::make_unique<QAudioOutput>();
        mPlayer = std::make_unique<QMediaPlayer>();
        mPlayer->setAudioOutput(mOutput.get());
        mPlayer->setSource(QUrl::fromLocalFile(mPath));
    }
    return mPlayer.get();
}

void QtSoundPlayback::waitUntilLoaded(QMediaPlayer& media) {
    // Keeps events running while the backend loads the source, for at most maxLoadTicks, until its
    // status leaves LoadingMedia and NoMedia.
    waitWithEvents(maxLoadTicks, [&media] {
        return media.mediaStatus() != QMediaPlayer::LoadingMedia &&
               media.mediaStatus() != QMediaPlayer::NoMedia;
    });
}

bool QtSoundPlayback::hasVisualTrack() {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(mPath);
    const QString name = type.name();
    if (name.startsWith(QLatin1String("video/")) || name.startsWith(QLatin1String("image/")))
        return true;
    // A container such as Ogg or Matroska may carry video under any type: ask the backend.
    QMediaPlayer* const media = player();
    if (!media)
        return false;
    waitUntilLoaded(*media);
    return media->hasVideo();
}

bool QtSoundPlayback::start() {
    QMediaPlayer* const media = player();
    // Fails when no player can be made, or when the backend has already reported bad media or an
    // error; it does not wait for loading.
    if (!media || media->mediaStatus() == QMediaPlayer::InvalidMedia ||
        media->error() != QMediaPlayer::NoError)
        return false;
    media->play();
    return true;
}

bool QtSoundPlayback::isPlaying() {
    // Nothing plays before the first start.
    if (!mPlayer)
        return false;
    // A player still in PlayingState after the end of its media does not count as playing.
    return mPlayer->playbackState() == QMediaPlayer::PlayingState &&
           mPlayer->mediaStatus() != QMediaPlayer::EndOfMedia;
}

void QtSoundPlayback::stop() {
    if (mPlayer)
        mPlayer->stop();
}

#include "platform/QtSoundPlayback.h"

#include "platform/EventLoop.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QUrl>

QtSoundPlayback::QtSoundPlayback(const QString& path) : mPath(path) {}

QtSoundPlayback::~QtSoundPlayback() {
    if (mPlayer)
        mPlayer->stop();
}

QMediaPlayer& QtSoundPlayback::player() {
    if (!mPlayer) {
        mOutput = std::make_unique<QAudioOutput>();
        mPlayer = std::make_unique<QMediaPlayer>();
        mPlayer->setAudioOutput(mOutput.get());
        mPlayer->setSource(QUrl::fromLocalFile(mPath));
    }
    return *mPlayer;
}

void QtSoundPlayback::waitUntilLoaded() {
    QElapsedTimer elapsed;
    elapsed.start();
    while ((player().mediaStatus() == QMediaPlayer::LoadingMedia ||
            player().mediaStatus() == QMediaPlayer::NoMedia) &&
           elapsed.elapsed() < maxLoadMilliseconds)
        DoEvents(10);
}

bool QtSoundPlayback::hasVisualTrack() {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(mPath);
    const QString name = type.name();
    if (name.startsWith(QLatin1String("video/")) || name.startsWith(QLatin1String("image/")))
        return true;
    // A container such as Ogg or Matroska may carry video under any type: ask the backend.
    waitUntilLoaded();
    return player().hasVideo();
}

bool QtSoundPlayback::start() {
    if (player().mediaStatus() == QMediaPlayer::InvalidMedia || player().error() != QMediaPlayer::NoError)
        return false;
    player().play();
    return true;
}

bool QtSoundPlayback::isPlaying() {
    // Nothing plays before the first start.
    if (!mPlayer)
        return false;
    return mPlayer->playbackState() == QMediaPlayer::PlayingState &&
           mPlayer->mediaStatus() != QMediaPlayer::EndOfMedia;
}

void QtSoundPlayback::stop() {
    if (mPlayer)
        mPlayer->stop();
}

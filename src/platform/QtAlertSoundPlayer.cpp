#include "platform/QtAlertSoundPlayer.h"

#include "platform/MediaBackendWarmUp.h"
#include "platform/PlayingSoundsLimit.h"
#include "platform/Sound.h"
#include "platform/SoundOutputCheck.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace {
// The players of every sound still playing: each deletes itself when its sound has ended.
PlayingSoundsLimit& playingSounds() {
    static PlayingSoundsLimit playing(QtAlertSoundPlayer::maxSoundsAtOnce);
    return playing;
}
} // namespace

bool QtAlertSoundPlayer::hasSoundOutput() {
    return SoundOutputCheck::canPlay();
}

bool QtAlertSoundPlayer::canPlay(const FolderItem& file) {
    return Sound::open(std::make_shared<FolderItem>(file.path())) != nullptr;
}

bool QtAlertSoundPlayer::play(const FolderItem& file) {
    if (!QCoreApplication::instance() || !canPlay(file) || !hasSoundOutput())
        return false;
    // Each play has a player of its own, so that plays may overlap; it deletes itself when its sound
    // has ended or failed, and after maxPlayMilliseconds at the latest, so a stalled backend cannot
    // keep it forever.
    auto* player = new QMediaPlayer(QCoreApplication::instance());
    auto* output = new QAudioOutput(player);
    player->setAudioOutput(output);
    const auto finish = [player] {
        player->stop();
        player->deleteLater();
    };
    // A flood of plays (a chime on every tick, an alert in a loop) stops the oldest sounds rather
    // than piling up players, each with its media pipeline and threads.
    playingSounds().admit(player, [](QObject* oldest) {
        if (auto* earlier = qobject_cast<QMediaPlayer*>(oldest)) {
            earlier->stop();
            earlier->deleteLater();
        }
    });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player, finish);
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [finish](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                             finish();
                     });
    QTimer::singleShot(maxPlayMilliseconds, player, finish);
    player->setSource(QUrl::fromLocalFile(file.absolutePath()));
    player->play();
    return true;
}

bool QtAlertSoundPlayer::isPlaying() {
    return playingSounds().playing() > 0;
}

void QtAlertSoundPlayer::warmUp() {
    MediaBackendWarmUp::start();
}

void QtAlertSoundPlayer::end() {
    MediaBackendWarmUp::end();
    // The players are the application object's children: left to it, they would be deleted only
    // after Qt's application has already taken down what their media pipelines build on.
    playingSounds().endAll([](QObject* player) { delete player; });
}

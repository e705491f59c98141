#include "platform/QtAlertSoundPlayer.h"

#include "platform/EventLoop.h"
#include "platform/Sound.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QUrl>

bool QtAlertSoundPlayer::canPlay(const FolderItem& file) {
    return Sound::open(std::make_shared<FolderItem>(file.path())) != nullptr;
}

bool QtAlertSoundPlayer::play(const FolderItem& file) {
    if (!QCoreApplication::instance() || !canPlay(file))
        return false;
    QMediaPlayer player;
    QAudioOutput output;
    player.setAudioOutput(&output);
    bool failed = false;
    bool ended = false;
    QObject::connect(&player, &QMediaPlayer::errorOccurred, [&failed] { failed = true; });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            ended = true;
        else if (status == QMediaPlayer::InvalidMedia)
            failed = true;
    });
    player.setSource(QUrl::fromLocalFile(file.absolutePath()));
    player.play();
    bool started = false;
    QElapsedTimer elapsed;
    elapsed.start();
    while (!ended && !failed && elapsed.elapsed() < maxPlayMilliseconds) {
        DoEvents(10);
        if (player.playbackState() == QMediaPlayer::PlayingState)
            started = true;
        else if (started && player.playbackState() == QMediaPlayer::StoppedState)
            ended = true;
    }
    player.stop();
    return ended && !failed;
}

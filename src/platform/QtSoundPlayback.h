#pragma once

#include "platform/SoundPlayback.h"

#include <QString>
#include <cstdint>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// A file played by QMediaPlayer, made at the first question that needs it. Whether the file has a
// video track is known from its MIME type (video/..., image/...) or, for the other types, once the
// backend has loaded the media, which is waited for with the event loop running, for at most
// maxLoadTicks and no longer once the application quits. No QMediaPlayer is made when
// SoundOutputCheck says sound cannot be played: the playback then has no video track and never
// starts.
class QtSoundPlayback final : public SoundPlayback {
public:
    static constexpr std::int64_t maxLoadTicks = 120; // 2 s

    explicit QtSoundPlayback(const QString& path);
    ~QtSoundPlayback() override;

    bool hasVisualTrack() override;
    bool start() override;
    bool isPlaying() override;
    void stop() override;

private:
    // The player, made at the first call; nullptr when sound cannot be played here.
    QMediaPlayer* player();
    void waitUntilLoaded(QMediaPlayer& media);

    QString mPath;
    std::unique_ptr<QAudioOutput> mOutput;
    std::unique_ptr<QMediaPlayer> mPlayer;
};

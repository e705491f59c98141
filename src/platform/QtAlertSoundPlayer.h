#pragma once

#include "platform/AlertSoundPlayer.h"

// Plays through QMediaPlayer on the default audio output (any format the media backend reads, such
// as the sound theme's Ogg files). play() starts the sound and returns; the sound plays on by itself
// and is cut off after maxPlayMilliseconds, so that a stalled backend cannot hold a player forever.
// Sounds overlap, up to maxSoundsAtOnce: a further play stops the oldest one still playing.
class QtAlertSoundPlayer final : public AlertSoundPlayer {
public:
    static constexpr int maxPlayMilliseconds = 30000;
    static constexpr int maxSoundsAtOnce = 8;

    // Asks SoundOutputCheck: no QMediaPlayer is made when it says no.
    bool hasSoundOutput() override;
    bool canPlay(const FolderItem& file) override;
    bool play(const FolderItem& file) override;
    bool isPlaying() override;
    // MediaBackendWarmUp, which readies the backend of the sound files' players too.
    void warmUp() override;
    // Deletes the players of the sounds still playing, and ends the warm-up.
    void end() override;
};

#pragma once

#include "platform/FolderItem.h"

#include <memory>

// Plays a sound file as an alert sound. The real player is Qt Multimedia's; tests install a
// RecordingAlertSoundPlayer, so that no test plays a sound.
class AlertSoundPlayer {
public:
    virtual ~AlertSoundPlayer() = default;

    // Whether sound can be heard at all here (the media backend has what it needs and there is an
    // audio output); when not, play() plays nothing.
    virtual bool hasSoundOutput() = 0;
    // Whether the file can be played as an alert sound: it exists, can be read and holds audio.
    virtual bool canPlay(const FolderItem& file) = 0;
    // Starts playing the file and returns at once, while the sound plays on by itself (several plays
    // may overlap); false when it cannot be played.
    virtual bool play(const FolderItem& file) = 0;
    // Whether a sound it started still plays (one that ended, failed or was cut off does not).
    virtual bool isPlaying() = 0;
    // Begins, off the user's way and without a sound, what the first play would otherwise wait for
    // (the media backend's start); the application calls it once its first window is shown.
    virtual void warmUp() {}
    // Ends every sound still playing and what warmUp() began, on the application's thread; the
    // application calls it as it ends, before its Qt application object goes.
    virtual void end() {}

    // The player in use; Qt Multimedia's unless another was installed.
    static AlertSoundPlayer& current();
    // nullptr goes back to Qt Multimedia's.
    static void setCurrent(std::shared_ptr<AlertSoundPlayer> player);
};

#pragma once

#include <memory>

// One sound file opened for playing in the background. It lives as long as its owner keeps it;
// releasing it ends the playback.
class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;

    // Whether the file holds a picture or video track besides its sound.
    virtual bool hasVisualTrack() = 0;
    // Starts playing and returns at once; false when playback could not start.
    virtual bool start() = 0;
    // Whether the sound is playing now (false once it has ended or was stopped).
    virtual bool isPlaying() = 0;
    virtual void stop() = 0;
};

using SoundPlaybackPtr = std::shared_ptr<SoundPlayback>;

#pragma once

#include "platform/FolderItem.h"
#include "platform/SoundPlayback.h"

#include <memory>

// Opens sound files for playing in the background. The real player is Qt Multimedia's; tests
// install a RecordingSoundFilePlayer, so that no test plays a sound.
class SoundFilePlayer {
public:
    virtual ~SoundFilePlayer() = default;

    // Whether sound can be heard at all here (the media backend has what it needs and there is an
    // audio output); when not, playbacks never start.
    virtual bool hasSoundOutput() = 0;
    // The file opened for playing, not started yet; nil when it cannot be opened (missing, a
    // folder, unreadable, or no player available).
    virtual SoundPlaybackPtr open(const FolderItem& file) = 0;

    // The player in use; Qt Multimedia's unless another was installed.
    static SoundFilePlayer& current();
    // nullptr goes back to Qt Multimedia's.
    static void setCurrent(std::shared_ptr<SoundFilePlayer> player);
};

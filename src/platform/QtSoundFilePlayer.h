#pragma once

#include "platform/SoundFilePlayer.h"

// Opens files for QMediaPlayer on the default audio output (any format the media backend reads).
class QtSoundFilePlayer final : public SoundFilePlayer {
public:
    // Asks SoundOutputCheck; its playbacks ask again before they make their QMediaPlayer.
    bool hasSoundOutput() override;
    SoundPlaybackPtr open(const FolderItem& file) override;
};

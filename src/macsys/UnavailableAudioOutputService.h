#pragma once

#include "macsys/AudioOutputService.h"

// The backend in place until the sound server's is installed: nothing can be read or changed.
class UnavailableAudioOutputService final : public AudioOutputService {
public:
    std::optional<bool> muted() override { return std::nullopt; }
    bool setMuted(bool) override { return false; }
    std::optional<std::int32_t> volume() override { return std::nullopt; }
    bool setVolume(std::int32_t) override { return false; }
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

// The default sound output: its mute state and volume. The real backend talks to the sound server;
// tests install a recording one. A query that fails answers nullopt (or false) and the caller
// decides what to tell the user.
class AudioOutputService {
public:
    virtual ~AudioOutputService() = default;

    // The mute state of the default output, nullopt when it can't be read.
    virtual std::optional<bool> muted() = 0;
    // Sets the mute state; false when it could not be set.
    virtual bool setMuted(bool muted) = 0;
    // Volume in the two-channel form: right channel in the high 16 bits, left in the low 16 bits,
    // 0x0100 = full level; nullopt when it can't be read.
    virtual std::optional<std::int32_t> volume() = 0;
    virtual bool setVolume(std::int32_t volume) = 0;

    static AudioOutputService& current();
    // nullptr goes back to the default backend.
    static void setCurrent(std::shared_ptr<AudioOutputService> service);
};

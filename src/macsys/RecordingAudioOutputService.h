#pragma once

#include "macsys/AudioOutputService.h"

#include <QStringList>

// A sound output for tests: it keeps a mute word and a volume of its own, records every call as a
// line ("defaultOutputDevice", "muteValue 1", "setMuteValue 1 0", "volume", "setVolume 16777472")
// and answers the failures a test sets; start() is noted in `started`. With `available` false every call
// raises FunctionNotFoundException, as the real backend does when its program is missing.
class RecordingAudioOutputService final : public AudioOutputService {
public:
    Result<std::uint32_t> defaultOutputDevice() override;
    Result<std::uint32_t> muteValue(std::uint32_t device) override;
    QString setMuteValue(std::uint32_t device, std::uint32_t value) override;
    std::optional<std::int32_t> volume() override;
    QString setVolume(std::int32_t volume) override;
    void start() override { started = true; }

    QStringList calls;
    bool available = true;
    std::uint32_t device = 1;
    std::uint32_t mute = 0;
    std::int32_t level = 0x01000100;
    // Non-empty: the call fails with this status text.
    QString deviceFailure;
    QString muteFailure;
    QString setMuteFailure;
    // Reading the volume fails; so does setting it, with "what" unless setVolumeFailure says otherwise.
    bool volumeFails = false;
    QString setVolumeFailure;
    bool started = false;
};

#pragma once

#include "macsys/AudioOutputService.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

// The default output of the PulseAudio or PipeWire sound server, through its control program
// `pactl` (found on PATH, run with an argument list, in the C locale so that its answers read the
// same everywhere). A device id is the sink's index plus 1, so that 0 stays "no device".
//
// Failures carry these status texts:
//   "!run"  the sound server did not answer (pactl could not connect, or took too long);
//   "!dev"  there is no default output, or the device is gone;
//   "what"  any other failure of pactl, or an answer that could not be read.
// When pactl itself can't be started, every call raises FunctionNotFoundException.
class PulseAudioOutputService final : public AudioOutputService {
public:
    Result<std::uint32_t> defaultOutputDevice() override;
    Result<std::uint32_t> muteValue(std::uint32_t device) override;
    QString setMuteValue(std::uint32_t device, std::uint32_t value) override;
    std::optional<std::int32_t> volume() override;
    bool setVolume(std::int32_t volume) override;

private:
    struct Run {
        bool finished = false; // false: killed after the time limit
        int exitCode = -1;
        QByteArray output;
        QByteArray errors;
        bool succeeded() const { return finished && exitCode == 0; }
    };
    struct Channel {
        QString name;
        std::uint32_t raw = 0; // 65536 = full level
    };

    static Run run(const QStringList& arguments);
    static QString statusOf(const Run& run);
    // The channels of the default output, empty when they can't be read.
    static std::vector<Channel> defaultSinkChannels();
};

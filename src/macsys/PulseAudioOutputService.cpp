/*
 * Serves the audio-output calls from the connection's copy of the default output. Every read goes
 * through defaultOutput, which raises when the server is not ready or has not yet told its default
 * output. Every change is sent through the connection, and its Answer is turned into a status
 * text. A device id is the sink index plus 1: sink index 3 is device 4, and muteValue(4) matches
 * only index 3.
 */
#include "macsys/PulseAudioOutputService.h"

#include "macsys/SinkVolume.h"
#include "platform/RuntimeException.h"

namespace {
const QString kNoDevice = QStringLiteral("!dev");
} // namespace

std::optional<PulseConnection::Output> PulseAudioOutputService::defaultOutput() {
    const PulseConnection::Snapshot state = mConnection.snapshot();
    if (state.state != PulseConnection::State::Ready || !state.known)
        throw FunctionNotFoundException(QStringLiteral("There is no sound server"));
    return state.output;
}

// Done gives the empty text, which means success; Refused falls out of the switch to "what".
QString PulseAudioOutputService::statusOf(PulseConnection::Answer answer) {
    switch (answer) {
    case PulseConnection::Answer::Done:
        return {};
    case PulseConnection::Answer::NoSuchDevice:
        return kNoDevice;
    case PulseConnection::Answer::NoAnswer:
        return QStringLiteral("!run");
    case PulseConnection::Answer::NoServer:
        throw FunctionNotFoundException(QStringLiteral("There is no sound server"));
    case PulseConnection::Answer::Refused:
        break;
    }
    return QStringLiteral("what");
}

AudioOutputService::Result<std::uint32_t> PulseAudioOutputService::defaultOutputDevice() {
    const std::optional<PulseConnection::Output> output = defaultOutput();
    // An index of UINT32_MAX would wrap to 0 when shifted by one, so it counts as no device.
    if (!output || output->index >= UINT32_MAX)
        return {std::nullopt, kNoDevice};
    return {output->index + 1, {}};
}

AudioOutputService::Result<std::uint32_t> PulseAudioOutputService::muteValue(std::uint32_t device) {
    const std::optional<PulseConnection::Output> output = defaultOutput();
    // Device 0 is checked first so that device - 1 cannot wrap; a device other than the current
    // default output answers "!dev".
    if (device == 0 || !output || output->index != device - 1)
        return {std::nullopt, kNoDevice};
    return {output->muted ? 1u : 0u, {}};
}

QString PulseAudioOutputService::setMuteValue(std::uint32_t device, std::uint32_t value) {
    if (device == 0)
        return kNoDevice;
    // Only value 1 mutes and any other value unmutes; the device is not checked against the
    // default output, so the server's answer decides.
    return statusOf(mConnection.setMute(device - 1, value == 1));
}

std::optional<std::int32_t> PulseAudioOutputService::volume() {
    const std::optional<PulseConnection::Output> output = defaultOutput();
    if (!output || output->volume.channels == 0)
        return std::nullopt;
    return SinkVolume::word(output->volume, output->channels);
}

QString PulseAudioOutputService::setVolume(std::int32_t volume) {
    const std::optional<PulseConnection::Output> output = defaultOutput();
    // With no channel map, no levels can be built for the server, so the change is not sent.
    if (!output || output->channels.channels == 0)
        return kNoDevice;
    return statusOf(mConnection.setVolume(output->index, SinkVolume::levels(volume, output->channels)));
}

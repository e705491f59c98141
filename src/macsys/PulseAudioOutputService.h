#pragma once

#include "macsys/AudioOutputService.h"
#include "macsys/PulseConnection.h"

// The default output of the PulseAudio sound server (PipeWire's PulseAudio server answers the
// same), through the server's client library. Reading the device, its mute state or its volume
// reads the connection's copy, kept current by the server's notifications: it never waits for the
// server. A change waits for the server's answer, at most a second. A device id is the sink's index
// plus 1, so that 0 stays "no device".
//
// No sound server (none runs, it went away, or it has not answered yet) is a missing service:
// every call raises FunctionNotFoundException; the first call waits briefly for the connection that
// start() began (or begins it). Failures carry these status texts:
//   "!run"  the server did not answer a change in time;
//   "!dev"  there is no default output, or the device is gone;
//   "what"  the server refused a change.
class PulseAudioOutputService final : public AudioOutputService {
public:
    Result<std::uint32_t> defaultOutputDevice() override;
    Result<std::uint32_t> muteValue(std::uint32_t device) override;
    QString setMuteValue(std::uint32_t device, std::uint32_t value) override;
    std::optional<std::int32_t> volume() override;
    QString setVolume(std::int32_t volume) override;
    void start() override { mConnection.start(); }
    // Closes the connection: every call then raises FunctionNotFoundException.
    void end() override { mConnection.close(); }

    // The connection under the calls, for those who wait on the server's notifications.
    PulseConnection& connection() { return mConnection; }

private:
    // The default output as last told; raises FunctionNotFoundException when there is no server.
    std::optional<PulseConnection::Output> defaultOutput();
    static QString statusOf(PulseConnection::Answer answer);

    PulseConnection mConnection;
};

#pragma once

#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// The default sound output: its device, mute state and volume. The real backend talks to the sound
// server; tests install a recording one. A backend whose system program is missing raises
// FunctionNotFoundException, which the callers turn into a neutral result without a message.
class AudioOutputService {
public:
    // A value, or the four-character status text of the failure (see the backend for its codes).
    template <typename T> struct Result {
        std::optional<T> value;
        QString status;
    };

    virtual ~AudioOutputService() = default;

    // The id of the default output device; an id is never 0.
    virtual Result<std::uint32_t> defaultOutputDevice() = 0;
    // The device's mute word: 1 when it is muted, 0 when it is not.
    virtual Result<std::uint32_t> muteValue(std::uint32_t device) = 0;
    // Sets the device's mute word (1 muted, 0 not); the empty text on success, else the status text.
    virtual QString setMuteValue(std::uint32_t device, std::uint32_t value) = 0;
    // Volume in the two-channel form: right channel in the high 16 bits, left in the low 16 bits,
    // 0x0100 = full level; nullopt when it can't be read.
    virtual std::optional<std::int32_t> volume() = 0;
    // Sets the volume of the default output (same form); the empty text on success, else the status text.
    virtual QString setVolume(std::int32_t volume) = 0;
    // Begins what the first use would otherwise wait for (the sound server's connection) without
    // waiting for it; the application calls it as it starts.
    virtual void start() {}
    // Ends what start() began, on the caller's thread; from then on there is no sound server. The
    // application calls it as it ends, before its Qt application object goes.
    virtual void end() {}

    // A failure that the user has been told about is told once: true the first time this text is
    // noted, false while it is remembered. A working output forgets them all.
    bool noteReportedFailure(const QString& text);
    void forgetReportedFailures() { mReportedFailures.clear(); }

    static AudioOutputService& current();
    // nullptr goes back to the sound server's backend.
    static void setCurrent(std::shared_ptr<AudioOutputService> service);

private:
    QSet<QString> mReportedFailures;
};

#include "macsys/ZRK_LibMacSystem.h"

#include "macsys/AudioOutputService.h"
#include "macsys/AuthorizationService.h"
#include "macsys/PresentationModeService.h"
#include "platform/RuntimeException.h"

#include <exception>
#include <optional>
#include <utility>

namespace ZRK_LibMacSystem {
namespace {
// The failure of the sound output that waits for the action that met it to report it.
QString& pendingFailure() {
    static QString status;
    return status;
}

// Notes a sound-output failure for the action to report, once for as long as the same failure
// goes on: a broken output would otherwise be reported before every sound and every chime.
void noteAudioFailure(AudioOutputService& output, const QString& step, const QString& status) {
    if (output.noteReportedFailure(step + QLatin1Char(' ') + status))
        pendingFailure() = status;
}

// The default device, or nullopt after its failure was noted.
std::optional<std::uint32_t> defaultDevice(AudioOutputService& output) {
    const auto device = output.defaultOutputDevice();
    if (!device.value) {
        noteAudioFailure(output, QStringLiteral("device"), device.status);
        return std::nullopt;
    }
    return device.value;
}
} // namespace

std::int32_t SystemUIMode(EnSystemUIMode mode, std::int32_t options) {
    return PresentationModeService::current().setMode(mode, options);
}

std::int32_t SystemAuthenticationDialog(const QString& rightName) {
    if (rightName.isEmpty())
        return AuthorizationService::kCancelled;
    try {
        return AuthorizationService::current().authorize(rightName);
    } catch (const std::exception&) {
        return AuthorizationService::kDenied;
    }
}

std::uint32_t CAGetDefaultOutputDeviceID() {
    try {
        return defaultDevice(AudioOutputService::current()).value_or(0);
    } catch (const FunctionNotFoundException&) {
        return 0;
    }
}

bool CASystemSoundOutputMuted() {
    AudioOutputService& output = AudioOutputService::current();
    try {
        // Without a device there is nothing to ask: no second call, no second box.
        const std::optional<std::uint32_t> device = defaultDevice(output);
        if (!device)
            return false;
        const auto mute = output.muteValue(*device);
        if (!mute.value) {
            noteAudioFailure(output, QStringLiteral("read mute"), mute.status);
            return false;
        }
        output.forgetReportedFailures();
        return *mute.value == 1;
    } catch (const FunctionNotFoundException&) {
        return false;
    }
}

void CASystemSoundOutputMuted(bool muted) {
    AudioOutputService& output = AudioOutputService::current();
    try {
        const std::optional<std::uint32_t> device = defaultDevice(output);
        if (!device)
            return;
        const QString status = output.setMuteValue(*device, muted ? 1 : 0);
        if (!status.isEmpty()) {
            noteAudioFailure(output, QStringLiteral("set mute"), status);
            return;
        }
        output.forgetReportedFailures();
    } catch (const FunctionNotFoundException&) {
    }
}

void SystemSoundOutputVolumeSet(std::int32_t volume) {
    AudioOutputService& output = AudioOutputService::current();
    try {
        if (const QString status = output.setVolume(volume); !status.isEmpty())
            noteAudioFailure(output, QStringLiteral("set volume"), status);
        else
            output.forgetReportedFailures();
    } catch (const FunctionNotFoundException&) {
    }
}

std::int32_t SystemSoundOutputVolumeGet() {
    try {
        return AudioOutputService::current().volume().value_or(0);
    } catch (const FunctionNotFoundException&) {
        return 0;
    }
}
QString TakeSoundOutputFailure() {
    return std::exchange(pendingFailure(), QString());
}
} // namespace ZRK_LibMacSystem

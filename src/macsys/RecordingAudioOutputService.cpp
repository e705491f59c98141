/*
 * Test backend that records each call's name and arguments in calls before doing anything else, so
 * a call that then raises is still seen. Each call then raises when available is false. Otherwise
 * it answers the failure text a test set, or the stored value. The setters store what they were
 * given, so a later read sees it.
 */
#include "macsys/RecordingAudioOutputService.h"

#include "platform/RuntimeException.h"

namespace {
void requireAvailable(bool available) {
    if (!available)
        throw FunctionNotFoundException(QStringLiteral("no sound output program"));
}
} // namespace

AudioOutputService::Result<std::uint32_t> RecordingAudioOutputService::defaultOutputDevice() {
    calls << QStringLiteral("defaultOutputDevice");
    requireAvailable(available);
    // A nonempty failure text takes precedence over device.
    if (!deviceFailure.isEmpty())
        return {std::nullopt, deviceFailure};
    return {device, {}};
}

AudioOutputService::Result<std::uint32_t> RecordingAudioOutputService::muteValue(std::uint32_t onDevice) {
    calls << QStringLiteral("muteValue %1").arg(onDevice);
    requireAvailable(available);
    if (!muteFailure.isEmpty())
        return {std::nullopt, muteFailure};
    return {mute, {}};
}

QString RecordingAudioOutputService::setMuteValue(std::uint32_t onDevice, std::uint32_t value) {
    calls << QStringLiteral("setMuteValue %1 %2").arg(onDevice).arg(value);
    requireAvailable(available);
    if (!setMuteFailure.isEmpty())
        return setMuteFailure;
    // The value is stored as given, even when it is neither 0 nor 1.
    mute = value;
    return {};
}

std::optional<std::int32_t> RecordingAudioOutputService::volume() {
    calls << QStringLiteral("volume");
    requireAvailable(available);
    if (volumeFails)
        return std::nullopt;
    return level;
}

QString RecordingAudioOutputService::setVolume(std::int32_t volume) {
    calls << QStringLiteral("setVolume %1").arg(volume);
    requireAvailable(available);
    if (!setVolumeFailure.isEmpty())
        return setVolumeFailure;
    // volumeFails makes setVolume fail too, but only after setVolumeFailure has been checked.
    if (volumeFails)
        return QStringLiteral("what");
    level = volume;
    return {};
}

#include "macsys/ZRK_LibMacSystem.h"

#include "macsys/AudioOutputService.h"

namespace ZRK_LibMacSystem {
bool CASystemSoundOutputMuted() {
    return AudioOutputService::current().muted().value_or(false);
}

void CASystemSoundOutputMuted(bool muted) {
    AudioOutputService::current().setMuted(muted);
}

void SystemSoundOutputVolumeSet(std::int32_t volume) {
    AudioOutputService::current().setVolume(volume);
}

std::int32_t SystemSoundOutputVolumeGet() {
    return AudioOutputService::current().volume().value_or(0);
}
} // namespace ZRK_LibMacSystem

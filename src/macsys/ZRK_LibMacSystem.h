#pragma once

#include <cstdint>

// System presentation, sound output and authorization, in the form the system's code calls them.
namespace ZRK_LibMacSystem {
// true when the default sound output is muted; false when it is not or can't be read.
bool CASystemSoundOutputMuted();
// Mutes or unmutes the default sound output.
void CASystemSoundOutputMuted(bool muted);
// Sets the default output volume (two channels: right in the high 16 bits, left in the low; 0x0100 full).
void SystemSoundOutputVolumeSet(std::int32_t volume);
// The default output volume in the same form; 0 when it can't be read.
std::int32_t SystemSoundOutputVolumeGet();
} // namespace ZRK_LibMacSystem

#pragma once

#include <QString>
#include <cstdint>

// System presentation, sound output and authorization, in the form the system's code calls them.
namespace ZRK_LibMacSystem {
// The system's presentation modes in use.
enum EnSystemUIMode : std::int32_t {
    kUIModeNormal = 0,
    kUIModeContentSuppressed = 1, // task bar out of the way, menu bar stays
    kUIModeAllHidden = 3,
};

// Sets the presentation mode with its option bits (4 application menu, 8 process switching, 16 force
// quit, 32 session termination disabled) and answers the system's status (0 = success). Only the
// session lock has an effect on Linux; see PresentationModeService.
std::int32_t SystemUIMode(EnSystemUIMode mode, std::int32_t options);

// Asks the system for the named right, letting it ask for an administrator's password: 0 granted,
// -60006 cancelled (also for an empty name, without asking), -60005 refused or failed, -60007 nobody
// could ask the user (no authentication agent, no system bus).
std::int32_t SystemAuthenticationDialog(const QString& rightName);

// The sound output routines below show nothing. A missing sound server is passed over: reading
// gives "not muted" and setting does nothing. Any other failure is noted for the action that uses
// the output to report it (TakeSoundOutputFailure), never shown in a box at a timer's moment.

// The default output device's id; 0 when it can't be found.
std::uint32_t CAGetDefaultOutputDeviceID();
// true when the default sound output is muted; false when it is not or can't be read.
bool CASystemSoundOutputMuted();
// Mutes or unmutes the default sound output.
void CASystemSoundOutputMuted(bool muted);
// Sets the default output volume (two channels: right in the high 16 bits, left in the low; 0x0100 full);
// a volume the output does not take is noted like the mute's failures.
void SystemSoundOutputVolumeSet(std::int32_t volume);
// The default output volume in the same form; 0 when it can't be read.
std::int32_t SystemSoundOutputVolumeGet();
// The status text ("!dev", "!run", "what"; see the backend) of the sound-output failure noted since
// the last call, when it is the first of its kind since the output last worked; "" otherwise.
QString TakeSoundOutputFailure();
} // namespace ZRK_LibMacSystem

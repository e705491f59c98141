#pragma once

#include <QString>

// Where the desktop's alert sounds live (the freedesktop sound theme), and the default sound of
// the chime, the count-down and the alarm clock.
namespace SystemSounds {
// The folder of the system alert sounds, with its trailing "/".
inline QString folderPath() {
    return QStringLiteral("/usr/share/sounds/freedesktop/stereo/");
}
// The default chime and count-down sound.
inline QString defaultSoundPath() {
    return QStringLiteral("/usr/share/sounds/freedesktop/stereo/complete.oga");
}
} // namespace SystemSounds

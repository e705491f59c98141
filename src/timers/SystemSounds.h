#pragma once

#include <QString>
#include <QtGlobal>

// Where the desktop's alert sounds live (the freedesktop sound theme), and the default sound of
// the chime, the count-down and the alarm clock.
namespace SystemSounds {
// The folder of the system alert sounds, with its trailing "/"; TARVEX_SYSTEM_SOUNDS_DIR names
// another one (tests and the gallery list a folder of their own).
inline QString folderPath() {
    QString other = qEnvironmentVariable("TARVEX_SYSTEM_SOUNDS_DIR");
    if (other.isEmpty())
        return QStringLiteral("/usr/share/sounds/freedesktop/stereo/");
    if (!other.endsWith(QLatin1Char('/')))
        other += QLatin1Char('/');
    return other;
}
// The default chime and count-down sound.
inline QString defaultSoundPath() {
    return QStringLiteral("/usr/share/sounds/freedesktop/stereo/complete.oga");
}
} // namespace SystemSounds

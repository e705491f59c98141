/*
 * Keeps one shared override path, which path() returns, or the desktop's default sound path while
 * the override is empty.
 */
#include "timers/TimerDefaultSound.h"

#include "timers/SystemSounds.h"

namespace {
QString& overridePath() {
    // Built on the first call and shared by every later caller for the rest of the run.
    static QString path;
    return path;
}
} // namespace

QString TimerDefaultSound::path() {
    const QString& other = overridePath();
    return other.isEmpty() ? SystemSounds::defaultSoundPath() : other;
}

void TimerDefaultSound::setPath(const QString& path) {
    overridePath() = path;
}

#pragma once

#include <QString>

// The sound of the default action of the count-down and the alarm clock: the desktop's default
// alert sound. Tests point it elsewhere to see what a timer does when the sound is missing.
class TimerDefaultSound {
public:
    // The sound file's absolute path.
    static QString path();
    // Uses another file; an empty path goes back to the desktop's default sound.
    static void setPath(const QString& path);
};

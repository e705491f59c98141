#pragma once

#include <QString>

// Points a process that must not touch the real desktop (tests, fuzzing) at a home folder of its
// own: HOME and the XDG folders below home, the C.UTF-8 locale with English (US) texts, the
// offscreen platform and Europe/Berlin unless the run chose others, and no input devices for the
// remote helper. Called before the QApplication exists.
class IsolatedEnvironment {
public:
    static void apply(const QString& home);
    // Sets name to value unless the environment already has it.
    static void setDefault(const char* name, const char* value);
};

#pragma once

#include <memory>

// The system beep. Tests install a RecordingSystemBeep, so that no test makes a sound.
class SystemBeep {
public:
    virtual ~SystemBeep() = default;

    virtual void beep() = 0;

    // The beep in use; the desktop's own unless another was installed.
    static SystemBeep& current();
    // nullptr goes back to the desktop's own.
    static void setCurrent(std::shared_ptr<SystemBeep> beep);
};

// Sounds the system beep.
void Beep();

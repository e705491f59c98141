#pragma once

#include "platform/SystemBeep.h"

#include <functional>

// A beep that makes no sound: it counts the beeps and runs onBeep (when set) at each one.
class RecordingSystemBeep final : public SystemBeep {
public:
    void beep() override {
        ++count;
        if (onBeep)
            onBeep();
    }

    int count = 0;
    std::function<void()> onBeep;
};

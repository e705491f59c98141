#pragma once

#include "timers/ScreenWindows.h"

#include <vector>

// Screen windows for tests: nothing is shown; every display is recorded and answers `shown`.
class RecordingScreenWindows final : public ScreenWindows {
public:
    bool FullScreenWindowDisplay(TimerServiceInterface* timer) override {
        fullScreenTimers.push_back(timer);
        return shown;
    }
    bool BlankScreenWindowDisplay(std::int32_t volume, bool outputWasMuted) override {
        blankScreenVolumes.push_back(volume);
        blankScreenMuted.push_back(outputWasMuted);
        return shown;
    }

    std::vector<TimerServiceInterface*> fullScreenTimers;
    std::vector<std::int32_t> blankScreenVolumes;
    std::vector<bool> blankScreenMuted;
    bool shown = true;
};

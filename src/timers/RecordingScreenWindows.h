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
    bool BlankScreenWindowDisplay(std::int32_t volume, bool outputWasMuted,
                                  std::function<void()> ended) override {
        blankScreenVolumes.push_back(volume);
        blankScreenMuted.push_back(outputWasMuted);
        blankScreenEnds.push_back(std::move(ended));
        return shown;
    }

    std::vector<TimerServiceInterface*> fullScreenTimers;
    std::vector<std::int32_t> blankScreenVolumes;
    std::vector<bool> blankScreenMuted;
    // What each display asked to run when the blank screen ends; a test runs it as the window would.
    std::vector<std::function<void()>> blankScreenEnds;
    bool shown = true;
};

/*
 * Keeps one process-wide ScreenWindows, made on demand as a no-window implementation; blank-screen
 * display goes to BlankScreenDisplay unless a subclass overrides it.
 */
#include "timers/ScreenWindows.h"

#include "timers/BlankScreenDisplay.h"

namespace {
// Before the application installs its windows nothing can be shown, and the callers say so.
class NoScreenWindows final : public ScreenWindows {
public:
    // Answers false without keeping the timer, so callers learn no full-screen window exists.
    bool FullScreenWindowDisplay(TimerServiceInterface*) override { return false; }
};

std::shared_ptr<ScreenWindows>& installedWindows() {
    static std::shared_ptr<ScreenWindows> windows;
    return windows;
}
} // namespace

bool ScreenWindows::BlankScreenWindowDisplay(std::int32_t volume, bool outputWasMuted,
                                             std::function<void()> ended) {
    // As NoScreenWindows keeps this default, an installed BlankScreenDisplay can show the blank
    // screen before real screen windows are installed.
    return BlankScreenDisplay::current().Display(volume, outputWasMuted, std::move(ended));
}

ScreenWindows& ScreenWindows::current() {
    std::shared_ptr<ScreenWindows>& windows = installedWindows();
    if (!windows)
        windows = std::make_shared<NoScreenWindows>();
    return *windows;
}

void ScreenWindows::setCurrent(std::shared_ptr<ScreenWindows> windows) {
    installedWindows() = std::move(windows);
}

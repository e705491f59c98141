#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TimerServiceInterface;

// The two windows that take over the screen: the single full-screen timer window and the single
// black blank-screen window, each created on first use and the same window afterwards. The
// application installs the real windows; until then (and in tests) none can be shown.
class ScreenWindows {
public:
    virtual ~ScreenWindows() = default;

    // Shows the timer's time in the full-screen window (opening it first when needed); a nil timer,
    // or one that is no timer label, closes it. false when there is no full-screen window.
    virtual bool FullScreenWindowDisplay(TimerServiceInterface* timer) = 0;
    // Shows the blank-screen window (creating it first when needed), keeps the volume and the
    // output's mute state from before the blank screen, and moves the pointer to the screen's
    // bottom-right corner; ended runs once the window has closed and given the mute state back.
    // false when there is no blank-screen window. The default goes to the installed
    // BlankScreenDisplay.
    virtual bool BlankScreenWindowDisplay(std::int32_t volume, bool outputWasMuted,
                                          std::function<void()> ended);

    static ScreenWindows& current();
    // nullptr goes back to having no windows.
    static void setCurrent(std::shared_ptr<ScreenWindows> windows);
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The black blank-screen window as the screen windows reach it: the single window, created on
// first use and the same window afterwards. The application installs the real window; until then
// (and in tests) none can be shown.
class BlankScreenDisplay {
public:
    virtual ~BlankScreenDisplay() = default;

    // Shows the blank-screen window (creating it first when needed) with the output's volume and
    // mute state from before the blank-screen action muted it (closing the window gives the mute
    // state back) and moves the pointer to the screen's bottom-right corner. ended runs once the
    // window has closed and given the mute state back, so that the action that blanked the screen
    // can tell what failed then (when shown again while up, the last one's). false when there is
    // no blank-screen window.
    virtual bool Display(std::int32_t volume, bool outputWasMuted, std::function<void()> ended) = 0;

    static BlankScreenDisplay& current();
    // nullptr goes back to having no window.
    static void setCurrent(std::shared_ptr<BlankScreenDisplay> display);
};

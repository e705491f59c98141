/*
 * Keeps one process-wide blank-screen display, falling back to one that shows nothing and answers
 * false until another is installed.
 */
#include "timers/BlankScreenDisplay.h"

namespace {
class NoBlankScreen final : public BlankScreenDisplay {
public:
    bool Display(std::int32_t, bool, std::function<void()>) override { return false; }
};

std::shared_ptr<BlankScreenDisplay>& installed() {
    static std::shared_ptr<BlankScreenDisplay> display;
    return display;
}
} // namespace

BlankScreenDisplay& BlankScreenDisplay::current() {
    std::shared_ptr<BlankScreenDisplay>& display = installed();
    // Made on demand, so after setCurrent(nullptr) the next call again gets the no-window display.
    if (!display)
        display = std::make_shared<NoBlankScreen>();
    return *display;
}

void BlankScreenDisplay::setCurrent(std::shared_ptr<BlankScreenDisplay> display) {
    installed() = std::move(display);
}

#pragma once

#include "timers/BlankScreenDisplay.h"

// Shows the blank screen in the single BlankScreenWindow.
class BlankScreenPresenter final : public BlankScreenDisplay {
public:
    bool Display(std::int32_t volume, bool outputWasMuted, std::function<void()> ended) override;
};

// Makes BlankScreenWindow the blank screen of the blank-screen action; the application calls it at
// start-up.
void installBlankScreenPresenter();

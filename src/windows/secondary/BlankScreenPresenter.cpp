/*
 * Hands blank-screen requests to the single BlankScreenWindow and installs this presenter as the
 * current one.
 */
#include "windows/secondary/BlankScreenPresenter.h"

#include "windows/secondary/BlankScreenWindow.h"

#include <memory>

bool BlankScreenPresenter::Display(std::int32_t volume, bool outputWasMuted, std::function<void()> ended) {
    BlankScreenWindow* window = BlankScreenWindow::instance();
    // False tells the caller that no window was available; the ended callback is then never passed
    // on.
    if (!window)
        return false;
    window->Display(volume, outputWasMuted, std::move(ended));
    return true;
}

void installBlankScreenPresenter() {
    BlankScreenDisplay::setCurrent(std::make_shared<BlankScreenPresenter>());
}

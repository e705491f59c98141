#include "app/AppScreenWindows.h"

#include "windows/secondary/FullScreenWindow.h"

bool AppScreenWindows::FullScreenWindowDisplay(TimerServiceInterface* timer) {
    // Shown whether or not the window is open already: the timer on show is let go first.
    FullScreenWindow::instance()->Display(timer);
    return true;
}

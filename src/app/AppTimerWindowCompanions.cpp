#include "app/AppTimerWindowCompanions.h"

#include "app/App.h"
#include "windows/secondary/FullScreenWindow.h"

void AppTimerWindowCompanions::FullScreenDisplay(TimerServiceInterface* timer) {
    if (!timer) {
        FullScreenWindow::closeOpenWindow();
        return;
    }
    FullScreenWindow::instance()->Display(timer);
}

void AppTimerWindowCompanions::FullScreenTimerStopped(TimerLabel* timer) {
    if (FullScreenWindow* window = FullScreenWindow::openWindowOrNull())
        window->TimerStopped(timer);
}

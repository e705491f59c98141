#pragma once

class TimerManager;
class Window;

// Whether a timer window stays open when its close is asked: the quit alert while timers run
// (unless the preferences or an action that quits say to quit silently, which Option overrides),
// then the password of a window that quits only when idle. When the session ends nothing is asked
// and nothing stays.
class TimerWindowClosePolicy {
public:
    TimerWindowClosePolicy(Window& window, const TimerManager& timers);

    // Whether the window stays open.
    bool cancelClose();

private:
    bool askForQuit();

    Window& mWindow;
    const TimerManager& mTimers;
};

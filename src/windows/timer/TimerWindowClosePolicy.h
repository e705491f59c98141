#pragma once

#include "platform/Dictionary.h"

class TimerManager;
class Window;

// Whether a timer window stays open when its close is asked: the quit alert while timers run
// (unless the preferences or an action that quits say to quit silently, which Option overrides),
// then the password of a window that quits only when idle. When the session ends nothing is asked
// and nothing stays.
//
// The quit alert runs a loop of its own, in which another action may come to wait. Answered then,
// the window decides its close again at once (the alert's loop cannot return before that wait
// does): the new decision takes the answer given, and the one held up below decides nothing more.
class TimerWindowClosePolicy {
public:
    TimerWindowClosePolicy(Window& window, const TimerManager& timers);

    // Whether the window stays open.
    bool cancelClose();

private:
    enum class Answer { Close, Stay, TakenAbove };
    // answered: the alert of a decision held up below, which the user has answered.
    Answer askForQuit(const DictionaryPtr& answered);

    Window& mWindow;
    const TimerManager& mTimers;
    // The answer of the alert on show for this window, until its decision takes it.
    DictionaryPtr mAlertUp;
};

#pragma once

#include "windows/timer/TimerWindowLayout.h"

#include <cstdint>

class TextEditInterface;
class TimerServiceInterface;

// The timer window's commands that its menus and keys run, and what their enabling reads. The
// window implements them; each acts on the timer on show.
class TimerWindowCommands {
public:
    virtual ~TimerWindowCommands() = default;

    // Starts or stops the timer on show (asking the password of a locked one).
    virtual void TimerService_StartStop() = 0;
    // Resets it (asking the password of a locked one).
    virtual void TimerService_Reset() = 0;
    virtual void MainWD_Iconize() = 0;
    virtual void TMCNT_FullScreenMode() = 0;
    // Tab or Shift-Tab goes into the log when the alarm's date field is not in the way; true when
    // it went there.
    virtual bool tabIntoLog() = 0;

    // The timer on show (nil before the window has one) and its page.
    virtual TimerServiceInterface* shownTimer() const = 0;
    virtual std::int32_t shownPage() const = 0;
    // The log while it has the focus: the text the Format menu acts on.
    virtual TextEditInterface* textTarget() const = 0;
    // The window's layout as it is now, for saving.
    virtual TimerWindowLayout layout() const = 0;
};

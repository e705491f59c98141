#pragma once

#include "actions/ActionKind.h"
#include "timers/TimerSimpleClock.h"

#include <QPointer>
#include <memory>

class ActionFullScreenClock;
using ActionFullScreenClockPtr = std::shared_ptr<ActionFullScreenClock>;

// Brings this application to the front, speaks the time when "SPTM" is true, and shows a timer
// window's simple clock in the full-screen window. The clock is set by whoever shows the action for
// a window; it is not a parameter, so it is neither stored nor copied by the factory, and an action
// without one is invalid. The clock is watched: once its window is gone the action has none.
class ActionFullScreenClock : public ActionKind {
public:
    ActionFullScreenClock() = default;

    using ActionKind::Constructor;
    // The common keys, then "SPTM" false, then the clock to show (nullptr for none).
    virtual void Constructor(TimerSimpleClock* clock);
    // Every parameter of other, then its clock.
    virtual void Constructor(const ActionFullScreenClockPtr& other);

    // Without a clock: the failure report (-50, "Invalid Action Parameter(s)"). Without a
    // full-screen window to show it in: the failure report with its own message.
    void Execute() override;
    // A clock is set.
    bool IsValid() override;
    bool HasGUI() override { return true; }

    // The clock to show.
    TimerSimpleClock* clock() const { return mTarget.data(); }
    void clock(TimerSimpleClock* value) { mTarget = value; }

protected:
    QString actionName() const override { return QStringLiteral("FullScreenClock"); }

private:
    // Has a new speak-time action speak the time, without the run path's beep, alert or wait.
    void speakTime();

    QPointer<TimerSimpleClock> mTarget;
};

#pragma once

#include "timers/TimerLabel.h"

// The count-down of a timer window: counts its length (its action's "TIME") down in whole seconds,
// shows the remaining time as hh:mm:ss and, in its time-left label, the moment at which it will
// end. At zero it stops, goes back to its full length, tells its holder and runs its action; with
// Repeat on it starts again once the action has returned, for a cycle of a second at least (a
// length of 0 repeats once a second).
class TimerCountDown : public TimerLabel {
    Q_OBJECT
public:
    explicit TimerCountDown(QWidget* parent = nullptr);

    void Update() override;
    void Reset() override;
    void Resume() override;
    void Stop() override;
    using TimerLabel::ActionToFire;
    void ActionToFire(const ActionPtr& action) override;
    QString StatusShortDescription() override;
    void Constructor() override;
    void Constructor(double length) override;
    bool isResettable() const override;
    std::optional<std::int64_t> EndTick() const override;
    QString displayName() const override;

protected:
    QString StatusTimeDescription() override;
    QString StatusActionDescription() override;
    void DisplayExecTimeInfo(double secondsLeft) override;
    void ActionDefault(double length) override;
    void initLocalizedStrings() override;

    QString kLocTimerCDownActionTime;
    QString kLocTimerCDownShortDesc;

private:
    // The latest end moment shown in the time-left text (Date seconds); 0 when none is shown.
    double tempSeconds = 0;
};

#pragma once

#include "platform/Date.h"
#include "timers/LocalTimeCache.h"
#include "timers/TimerLabel.h"

// The alarm clock of a timer window. Its moment is its action's "DATE"; its own text shows the
// time of day of that moment (and, while its display is enabled and it runs, the current time);
// its time-left label shows how long remains. At the moment it stops, tells its holder and runs
// its action; with Repeat on it moves the moment to the same local time on the next calendar day
// and turns itself on again.
class TimerClock : public TimerLabel {
    Q_OBJECT
public:
    explicit TimerClock(QWidget* parent = nullptr);

    void Update() override;
    void Start() override;
    void Reset() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    using TimerLabel::ActionToFire;
    void ActionToFire(const ActionPtr& action) override;
    QString StatusShortDescription() override;
    using TimerLabel::Repeat;
    void Repeat(bool value) override;
    void ActionsList(QStringList& lines) override;
    void Constructor() override;
    void Constructor(double interval) override;
    bool IsValid() const override;
    QString TimerStatusDescription() override;
    bool isResettable() const override;
    std::optional<std::int64_t> EndTick() const override;
    QString displayName() const override;

    // Whether Display writes the current time while the alarm runs.
    virtual void DisplayEnabled(bool value);

protected:
    void Display() override;
    QString StatusTimeDescription() override;
    QString StatusActionDescription() override;
    void DisplayExecTimeInfo(double secondsLeft) override;
    void ActionDefault(double interval) override;
    void initLocalizedStrings() override;

private:
    // Reads the system clock afresh: the alarm's time runs on from it with the ticks.
    void ClockRefresh();
    // Takes the moment from the action; a repeating moment that has passed moves to its next
    // occurrence (written back into the action). Shows the moment's time of day.
    void ActionTimeCheck();
    // The alarm line: "Every day at ^0" or "^0 at ^1" with the moment.
    QString alarmLine() const;

    Date pClock{0.0};
    bool pClockIsUSAFormat = false;
    bool pDisplayEnabled = false;
    QString kLocAlarmRepeating;
    // The fields and text of the alarm's current time.
    LocalTimeCache mClockFace;
};

#pragma once

#include "platform/Date.h"
#include "timers/LocalTimeCache.h"
#include "timers/TimerLabel.h"

#include <optional>

// The clock of a timer window: shows the current time of day while it runs and its display is
// enabled. It has no action, never fires, and ignores requests to repeat, lock or take an action,
// but it is registered, ticked, stored and loaded like every timer.
class TimerSimpleClock : public TimerLabel {
    Q_OBJECT
public:
    explicit TimerSimpleClock(QWidget* parent = nullptr);

    using TimerLabel::Constructor;
    void Constructor() override;
    void Update() override;
    void Start() override;
    void Stop() override;
    // Holders offer no reset for the clock; called all the same, it does nothing.
    void Reset() override;
    using TimerLabel::ActionToFire;
    void ActionToFire(const ActionPtr& action) override;
    bool ActionToFire(std::int32_t index) override;
    using TimerLabel::Repeat;
    void Repeat(bool value) override;
    void ActionStore() override;
    void ActionsList(QStringList& lines) override;
    bool ActionsListToFile(const FolderItemPtr& file, const QString& macType,
                           const QString& macCreator) override;
    bool IsValid() const override;
    using TimerLabel::lock;
    void lock(bool value) override;
    bool isResettable() const override;
    QString displayName() const override;

    // Whether Update refreshes the clock; the text changes only at the next Update.
    virtual void DisplayEnabled(bool value);
    virtual bool DisplayEnabled() const;

protected:
    void Display() override;
    void DisplayExecTimeInfo(double secondsLeft) override;
    void ActionDefault(double interval) override;

private:
    // The moment last taken, the one Display shows.
    std::optional<Date> pClock;
    bool pDisplayEnabled = false;
    // The fields and text of the moment shown.
    LocalTimeCache mClockFace;
};

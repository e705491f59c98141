#pragma once

#include "timers/LogMailSchedule.h"
#include "timers/TimerServiceInterface.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

// The heartbeat of one timer window: a periodic timer that keeps the window's timers and the
// schedule of its log mail and, on every tick, first raises MailLog when the schedule is due and then updates
// every registered timer in the order of registration. The window's design sets Mode 2 (multiple) and Period
// 100 ms; the manager sets neither.
//
// Between ticks the manager also wakes once at the nearest end moment of a running count-down or
// alarm clock (rounded up to the clock's next tick), so that these fire on time rather than up to
// one period late; that wake-up updates only the timers whose end has come, so the displays keep
// their periodic rhythm.
//
// The timers are controls of the window, which owns them; the manager only refers to them, and a
// timer that is destroyed while registered drops out of the list by itself.
class TimerManager : public QObject {
    Q_OBJECT
public:
    // The framework timer's modes.
    static constexpr int kModeOff = 0;
    static constexpr int kModeSingle = 1;
    static constexpr int kModeMultiple = 2;

    explicit TimerManager(QObject* parent = nullptr);
    ~TimerManager() override;

    // The framework timer: Mode 0 is off, 1 fires once, 2 fires again and again; Period in ms.
    int Mode() const { return mMode; }
    void Mode(int mode);
    int Period() const { return mPeriod; }
    void Period(int milliseconds);

    // The tick. Nothing it runs (the MailLog handler, a timer's Update, an action) lets a failure
    // escape: a failure ends the tick and goes to the unhandled-exception handler, and the next
    // tick runs normally.
    virtual void Event_Action();

    // Removes the last registered timer and gives it back; nullptr when none is registered.
    virtual TimerServiceInterface* Pop();
    // Appends the timer (again, when it is already registered); nullptr is ignored.
    virtual void Push(TimerServiceInterface* timer);
    virtual void Clear();
    // Appends every registered timer, in push order, to the caller's list (not emptied first).
    virtual void List(std::vector<TimerServiceInterface*>& list) const;
    // The log-mail settings changed: the schedule takes them (LogMailSchedule::preferencesChanged).
    virtual void NextMailLogChanged();
    // Appends every running timer, simple clocks included, to the caller's list.
    virtual void activeTimers(std::vector<TimerServiceInterface*>& list) const;
    // Whether a registered timer other than a simple clock runs.
    virtual bool hasTimerActive() const;
    // The manager's own list, not a copy: a change to it changes the registered timers.
    virtual std::vector<TimerServiceInterface*>& List();

    // The wake-up at the nearest end moment: milliseconds from when it was armed, none while none
    // is armed. Armed after every tick and wake-up when an end comes before the next tick is due.
    std::optional<int> endWakeUpDelay() const;
    // The wake-up itself: updates every registered timer whose end tick has come, then arms the
    // next wake-up.
    virtual void Event_EndWakeUp();

    // When the log is mailed next. The holder moves it on after each mail; the manager only reads
    // it, apart from NextMailLogChanged.
    LogMailSchedule& logMail() { return mLogMail; }
    const LogMailSchedule& logMail() const { return mLogMail; }

Q_SIGNALS:
    // The log mail is due; raised on every tick until the holder moves the schedule on.
    void MailLog();

private:
    // Arms (or disarms) the wake-up for the nearest end tick of a running timer.
    void armEndWakeUp();
    void watch(TimerServiceInterface* timer);
    void forget(QObject* object);

    std::vector<TimerServiceInterface*> pTMServices;
    // The registered timers that are objects, by object, so that a destroyed one can be dropped.
    QHash<QObject*, TimerServiceInterface*> mWatched;
    LogMailSchedule mLogMail;
    QTimer mTimer;
    QTimer mEndWakeUp;
    int mMode = kModeOff;
    int mPeriod = 1000;
};

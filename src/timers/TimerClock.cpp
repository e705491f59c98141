#include "timers/TimerClock.h"

#include "foundation/BaseObject.h"
#include "foundation/Locales.h"
#include "platform/Clock.h"
#include "platform/NumberRange.h"
#include "platform/SystemBeep.h"
#include "platform/TextFunctions.h"
#include "timers/ActionFactory.h"

#include <cmath>

namespace {
int timeOfDay(const Date& date) {
    return date.hour() * 3600 + date.minute() * 60 + date.second();
}

// The same local time of day on the calendar day after the moment's: a day of 23 or 25 hours
// across a change of daylight-saving time still gives the same wall-clock time.
double nextCalendarDay(double moment) {
    Date date(moment);
    date.setDay(date.day() + 1);
    return date.totalSeconds();
}

// The first moment after now at the local time of day of the given moment: today's, or else
// tomorrow's (on the calendar). The fraction of a second of the moment is kept.
double nextOccurrenceAfter(double moment, const Date& now) {
    const Date alarm(moment);
    const double fraction = moment - std::floor(moment);
    const auto onDay = [&](int dayOffset) {
        return Date(now.year(), now.month(), now.day() + dayOffset, alarm.hour(), alarm.minute(),
                    alarm.second())
                   .totalSeconds() +
               fraction;
    };
    const double today = onDay(0);
    return today > now.totalSeconds() ? today : onDay(1);
}
} // namespace

TimerClock::TimerClock(QWidget* parent) : TimerLabel(parent) {}

void TimerClock::Constructor() {
    Constructor(3600);
}

void TimerClock::Constructor(double interval) {
    ActionDefault(interval);
    pDefaultEndTime = interval;
    timerID = QStringLiteral("Alarm Clock");
    timerIDText = Locales::localizedString(QStringLiteral("Alarm Clock"));
    Repeat(false);
    Display();
}

void TimerClock::ActionDefault(double interval) {
    ActionPtr action = defaultSoundAction();
    action->ActionDate(Date().totalSeconds() + interval);
    ActionToFire(action);
}

void TimerClock::initLocalizedStrings() {
    TimerLabel::initLocalizedStrings();
    kLocAlarmRepeating = Locales::localizedTimerString(QStringLiteral("Every day at ^0"));
}

void TimerClock::ClockRefresh() {
    pClock = Date();
    pStoredTime = pClock.totalSeconds();
    // The tick count with its fraction, taken with the clock: the moment worked out from here with
    // the whole ticks of later updates never runs ahead of the real clock, and lags it by less
    // than one tick.
    pStartTime = PreciseTicks();
    const QString shortTime = pClock.shortTime();
    pClockIsUSAFormat = shortTime.contains(QStringLiteral("AM")) || shortTime.contains(QStringLiteral("PM"));
}

void TimerClock::Start() {
    ClockRefresh();
    pTimeTicker = Ticks();
    pIsRunning = true;
    Notify_Start();
}

void TimerClock::Update() {
    if (!pIsRunning)
        return;
    // The clock read at the last start plus the ticks since, which count time asleep too: a moment
    // that passed while the machine slept is reached at the first tick after waking.
    pClock.setTotalSeconds(pStoredTime + (static_cast<double>(Ticks()) - pStartTime) / 60.0);
    if (pEndTime > 0 && pClock.totalSeconds() >= pEndTime) {
        Stop();
        Notify_TimeOver();
        if (!fireAction())
            return;
        if (Repeat()) {
            // The same time on the next day; after a long sleep, the first such moment still ahead,
            // so that the alarm fires once and not once for every day it missed.
            const Date now;
            double next = nextCalendarDay(pEndTime);
            if (next <= now.totalSeconds())
                next = nextOccurrenceAfter(pEndTime, now);
            pEndTime = next;
            Start();
        }
        return;
    }
    const double now = pClock.totalSeconds();
    pHour = mClockFace.hour(now);
    pMinute = mClockFace.minute(now);
    pSecond = mClockFace.second(now);
    Display();
    if (pTleftReceiver)
        DisplayExecTimeInfo(pEndTime - pClock.totalSeconds());
    if (pTickerAction)
        PlayTicker();
}

std::optional<std::int64_t> TimerClock::EndTick() const {
    if (!pIsRunning || pEndTime <= 0)
        return std::nullopt;
    // Update reaches the moment once the clock read at the start plus the ticks since gets there.
    return static_cast<std::int64_t>(std::ceil(pStartTime + 60.0 * (pEndTime - pStoredTime)));
}

void TimerClock::Stop() {
    pIsRunning = false;
    DisplayExecTimeInfo(0);
    Notify_Stop();
}

void TimerClock::Pause() {
    // The hold flag of the alarm changes nothing about its firing; an alarm that is off has
    // nothing to hold.
    if (pIsRunning)
        pIsPaused = true;
}

void TimerClock::Resume() {
    ClockRefresh();
    pIsPaused = false;
}

void TimerClock::Reset() {
    if (pActionToExecute)
        pActionToExecute->ExecuteCancel();
    if (!pIsRunning)
        Beep();
}

void TimerClock::ActionToFire(const ActionPtr& action) {
    holdAction(action);
    if (pActionToExecute)
        ActionTimeCheck();
}

void TimerClock::Repeat(bool value) {
    TimerLabel::Repeat(value);
    ActionTimeCheck();
}

void TimerClock::ActionTimeCheck() {
    if (!pActionToExecute)
        return;
    const Date now;
    const double moment = pActionToExecute->ActionDate();
    if (moment - now.totalSeconds() < 0 && Repeat()) {
        // The next occurrence of the moment's time of day: today when it is still ahead (or is
        // this very second), else tomorrow; on the calendar, so daylight-saving changes keep it.
        const Date alarm(moment);
        const int dayOffset = timeOfDay(alarm) < timeOfDay(now) ? 1 : 0;
        const Date next(now.year(), now.month(), now.day() + dayOffset, alarm.hour(), alarm.minute(),
                        alarm.second());
        pActionToExecute->ActionDate(next.totalSeconds() + (moment - std::floor(moment)));
    }
    pEndTime = pActionToExecute->ActionDate();
    setText(Date(pEndTime).longTime());
}

void TimerClock::DisplayEnabled(bool value) {
    pDisplayEnabled = value;
}

void TimerClock::Display() {
    if (!pDisplayEnabled)
        return;
    if (!pClockIsUSAFormat) {
        TimerLabel::Display();
        return;
    }
    setText(mClockFace.longTime(pClock.totalSeconds()));
    if (gMirroredDisplay)
        gMirroredDisplay->setText(text());
}

void TimerClock::DisplayExecTimeInfo(double secondsLeft) {
    if (!pTleftReceiver)
        return;
    if (secondsLeft <= 0) {
        pTleftReceiver->setText(QString());
        return;
    }
    pTleftReceiver->setText(
        Replace(kLocTimeRemaining, QStringLiteral("^0"),
                EndOfLine() + SecondsToTimeString(NumberRange::toInt32OrZero(secondsLeft), true)));
}

QString TimerClock::TimerStatusDescription() {
    return Locales::localizedTimerString(pIsRunning ? QStringLiteral("Alarm is turned on")
                                                    : QStringLiteral("Idle"));
}

QString TimerClock::alarmLine() const {
    if (Repeat())
        return Replace(kLocAlarmRepeating, QStringLiteral("^0"), Date(pEndTime).longTime());
    return actionTimeText(pEndTime);
}

QString TimerClock::StatusShortDescription() {
    if (!pIsRunning || !hasRealAction())
        return TimerStatusDescription();
    const QString moment =
        pEndTime == 0 ? Locales::localizedTimerString(QStringLiteral("Date not defined")) : alarmLine();
    return TimerStatusDescription() + EndOfLine() + EndOfLine() + moment + EndOfLine() +
           pActionToExecute->shortStatusDescription();
}

QString TimerClock::StatusActionDescription() {
    const bool real = hasRealAction();
    const QString description = real ? pActionToExecute->statusDescription()
                                     : Locales::localizedTimerString(QStringLiteral("No action"));
    if (pEndTime == 0)
        return Locales::localizedTimerString(QStringLiteral("Date not defined")) + EndOfLine() + description +
               EndOfLine() + EndOfLine();
    QString text = alarmLine() + EndOfLine() + description + EndOfLine();
    if (!real)
        return text;
    const double left = pEndTime - Date().totalSeconds();
    if (left > 0)
        text += Replace(kLocTimeRemaining, QStringLiteral("^0"),
                        SecondsToTimeString(NumberRange::toInt32OrZero(left), true));
    return text + EndOfLine();
}

QString TimerClock::StatusTimeDescription() {
    return QStringLiteral(" ") + EndOfLine() + EndOfLine();
}

void TimerClock::ActionsList(QStringList& lines) {
    for (const ActionPtr& action : pRecentActions)
        lines.append(actionTimeText(action->ActionDate()) + QLatin1Char(' ') + action->ActionDescription());
}

bool TimerClock::IsValid() const {
    if (!pActionToExecute)
        return true;
    return pActionToExecute->ActionDate() > Date().totalSeconds();
}

bool TimerClock::isResettable() const {
    return false;
}

QString TimerClock::displayName() const {
    return Locales::localizedString(QStringLiteral("Alarm Clock"));
}

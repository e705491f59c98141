#include "timers/TimerCountDown.h"

#include "foundation/BaseObject.h"
#include "foundation/Locales.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/NumberRange.h"
#include "timers/ActionFactory.h"
#include "timers/RepeatGrid.h"

#include <cmath>
#include <optional>

TimerCountDown::TimerCountDown(QWidget* parent) : TimerLabel(parent) {}

void TimerCountDown::Constructor() {
    Constructor(3600);
}

void TimerCountDown::Constructor(double length) {
    ActionDefault(length);
    timerID = QStringLiteral("CountDown");
    timerIDText = Locales::localizedString(QStringLiteral("Countdown"));
    Display();
}

void TimerCountDown::ActionDefault(double length) {
    ActionPtr action = defaultSoundAction();
    action->ActionTime(length);
    ActionToFire(action);
}

void TimerCountDown::initLocalizedStrings() {
    TimerLabel::initLocalizedStrings();
    kLocTimerCDownActionTime = Locales::localizedTimerString(QStringLiteral("Countdown will end at"));
    kLocTimerCDownShortDesc = Locales::localizedTimerString(QStringLiteral("At the end of countdown"));
}

void TimerCountDown::Update() {
    if (!pIsRunning)
        return;
    // Whole seconds since the last start, so the shown time steps once a second.
    const auto elapsed = static_cast<std::int32_t>((static_cast<double>(Ticks()) - pStartTime) / 60.0);
    const double remaining = pStoredTime - elapsed;
    if (remaining > 0) {
        SecondsToTime(NumberRange::toInt32OrZero(remaining));
        Display();
        if (pTleftReceiver)
            DisplayExecTimeInfo(remaining);
        if (pTickerAction)
            PlayTicker();
        return;
    }
    // The moment this cycle ended, which the tick that noticed it may have passed.
    const double endedAt = pStartTime + 60.0 * std::ceil(pStoredTime);
    // The holder hears TimeOver, and the action runs, with the count-down already full and idle.
    Stop();
    Reset();
    Notify_TimeOver();
    if (!fireAction() || !Repeat())
        return;
    // A cycle lasts a second at least: a repeating count-down shorter than that (of length 0)
    // counts down one second, so its action runs once a second rather than on every tick.
    pStoredTime = RepeatGrid::periodSeconds(std::ceil(pStoredTime));
    // The next cycle begins where this one ended, not at the tick that noticed the end, so the
    // cycles keep their length. Cycles that ended unnoticed (the machine slept, the action held the
    // event loop) are not made up for: the count-down takes up the cycle that runs now.
    startAt(RepeatGrid::lastAtOrBefore(endedAt, 60.0 * pStoredTime, static_cast<double>(Ticks())));
}

std::optional<std::int64_t> TimerCountDown::EndTick() const {
    if (!pIsRunning)
        return std::nullopt;
    // Update counts whole seconds since the start: the end comes once that count reaches the
    // remaining time, rounded up to a whole second.
    return static_cast<std::int64_t>(std::ceil(pStartTime + 60.0 * std::ceil(pStoredTime)));
}

void TimerCountDown::Stop() {
    pStoredTime -= (static_cast<double>(Ticks()) - pStartTime) / 60.0;
    pIsRunning = false;
    Notify_Stop();
}

void TimerCountDown::Reset() {
    if (pIsRunning)
        Stop();
    SecondsToTime(NumberRange::toInt32OrZero(pEndTime));
    pStoredTime = pEndTime;
    Display();
    if (pTleftReceiver)
        DisplayExecTimeInfo(0);
}

void TimerCountDown::Resume() {
    if (!pIsPaused)
        return;
    // The span of the hold is not counted: the count-down goes on from where the hold began.
    Start();
    pIsPaused = false;
}

void TimerCountDown::ActionToFire(const ActionPtr& action) {
    TimerLabel::ActionToFire(action);
    Reset();
}

void TimerCountDown::DisplayExecTimeInfo(double secondsLeft) {
    if (!pTleftReceiver)
        return;
    if (secondsLeft <= 0) {
        pTleftReceiver->setText(QString());
        tempSeconds = 0;
        return;
    }
    // The moment shown is the end tick's on the wall clock, so it is the second the end is logged
    // at (the whole seconds left that a tick passes in are up to a second more). The two clocks are
    // read one after the other, so two ticks may give moments a hair apart: the later one stays, and
    // the text does not flicker between two seconds.
    const std::optional<std::int64_t> end = EndTick();
    const double left = end ? (static_cast<double>(*end) - PreciseTicks()) / 60.0 : secondsLeft;
    double moment = Date().totalSeconds() + left;
    if (tempSeconds < moment)
        tempSeconds = moment;
    else
        moment = tempSeconds;
    pTleftReceiver->setText(kLocTimerCDownActionTime + EndOfLine() + actionTimeText(moment));
}

QString TimerCountDown::StatusShortDescription() {
    QString text = TimerStatusDescription() + EndOfLine();
    if (hasRealAction())
        text +=
            EndOfLine() + kLocTimerCDownShortDesc + EndOfLine() + pActionToExecute->shortStatusDescription();
    return text;
}

QString TimerCountDown::StatusActionDescription() {
    if (!pActionToExecute)
        return Locales::localizedTimerString(QStringLiteral("No action")) + EndOfLine();
    const double remaining =
        pIsRunning ? pStoredTime - (static_cast<double>(Ticks()) - pStartTime) / 60.0 : pStoredTime;
    return actionTimeText(Date().totalSeconds() + remaining) + EndOfLine() +
           pActionToExecute->statusDescription() + EndOfLine();
}

QString TimerCountDown::StatusTimeDescription() {
    return timeDescription(kLocTimeRemaining);
}

bool TimerCountDown::isResettable() const {
    return true;
}

QString TimerCountDown::displayName() const {
    return Locales::localizedString(QStringLiteral("Countdown"));
}

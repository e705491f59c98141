#include "timers/TimerManager.h"

#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/UnhandledExceptionHandler.h"
#include "timers/MailLogSettings.h"
#include "timers/TimerLabel.h"
#include "timers/TimerSimpleClock.h"

#include <algorithm>
#include <cmath>

TimerManager::TimerManager(QObject* parent) : QObject(parent) {
    // Precise timing: a count-down's end is noticed at most one period late.
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(mPeriod);
    connect(&mTimer, &QTimer::timeout, this, &TimerManager::Event_Action);
    mEndWakeUp.setTimerType(Qt::PreciseTimer);
    mEndWakeUp.setSingleShot(true);
    connect(&mEndWakeUp, &QTimer::timeout, this, &TimerManager::Event_EndWakeUp);
}

TimerManager::~TimerManager() {
    mTimer.stop();
    mEndWakeUp.stop();
}

void TimerManager::Mode(int mode) {
    mMode = mode;
    if (mode == kModeSingle || mode == kModeMultiple) {
        mTimer.setSingleShot(mode == kModeSingle);
        mTimer.start(mPeriod);
    } else {
        mTimer.stop();
        mEndWakeUp.stop();
    }
}

void TimerManager::Period(int milliseconds) {
    mPeriod = std::max(0, milliseconds);
    mTimer.setInterval(mPeriod);
}

void TimerManager::Event_Action() {
    if (mMode == kModeSingle)
        mMode = kModeOff;
    RunGuarded([this] {
        const Date now;
        if (mLogMail.isDue(now.totalSeconds()))
            Q_EMIT MailLog();
        // The size is read again before every step: a timer registered by an update is updated in
        // the same tick.
        for (std::size_t i = 0; i < pTMServices.size(); ++i)
            pTMServices[i]->Update();
    });
    armEndWakeUp();
}

namespace {
std::optional<std::int64_t> endTickOf(TimerServiceInterface* timer) {
    // Only the timer kinds with an end moment of their own answer; the stopwatch gives none.
    if (auto* label = dynamic_cast<TimerLabel*>(timer))
        return label->EndTick();
    return std::nullopt;
}
} // namespace

void TimerManager::Event_EndWakeUp() {
    RunGuarded([this] {
        const std::int64_t now = Ticks();
        // Collected first: an update may register or drop timers.
        std::vector<TimerServiceInterface*> due;
        for (TimerServiceInterface* timer : pTMServices) {
            const std::optional<std::int64_t> end = endTickOf(timer);
            if (end && *end <= now)
                due.push_back(timer);
        }
        for (TimerServiceInterface* timer : due) {
            if (std::find(pTMServices.begin(), pTMServices.end(), timer) != pTMServices.end())
                timer->Update();
        }
    });
    armEndWakeUp();
}

void TimerManager::armEndWakeUp() {
    std::optional<std::int64_t> nearest;
    for (TimerServiceInterface* timer : pTMServices) {
        const std::optional<std::int64_t> end = endTickOf(timer);
        if (end && (!nearest || *end < *nearest))
            nearest = end;
    }
    if (!nearest || (mMode != kModeMultiple && mMode != kModeSingle)) {
        mEndWakeUp.stop();
        return;
    }
    // From the tick with its fraction to the start of the end tick, rounded up to whole ms, so the
    // wake-up never comes before the tick has begun. Kept wide until it is known to lie within the
    // period: an alarm weeks ahead is more milliseconds away than an int holds.
    const double ticksLeft = static_cast<double>(*nearest) - PreciseTicks();
    const double millisecondsLeft = std::ceil(ticksLeft * 1000.0 / 60.0);
    // The next periodic tick catches an end that comes after it, and arms afresh then.
    if (!(millisecondsLeft <= mPeriod)) {
        mEndWakeUp.stop();
        return;
    }
    mEndWakeUp.start(static_cast<int>(std::max(0.0, millisecondsLeft)));
}

std::optional<int> TimerManager::endWakeUpDelay() const {
    if (!mEndWakeUp.isActive())
        return std::nullopt;
    return mEndWakeUp.interval();
}

TimerServiceInterface* TimerManager::Pop() {
    if (pTMServices.empty())
        return nullptr;
    TimerServiceInterface* timer = pTMServices.back();
    pTMServices.pop_back();
    return timer;
}

void TimerManager::Push(TimerServiceInterface* timer) {
    if (!timer)
        return;
    pTMServices.push_back(timer);
    watch(timer);
}

void TimerManager::Clear() {
    pTMServices.clear();
}

void TimerManager::List(std::vector<TimerServiceInterface*>& list) const {
    list.insert(list.end(), pTMServices.begin(), pTMServices.end());
}

std::vector<TimerServiceInterface*>& TimerManager::List() {
    return pTMServices;
}

void TimerManager::NextMailLogChanged() {
    mLogMail.preferencesChanged(MailLogSettings::current());
}

void TimerManager::activeTimers(std::vector<TimerServiceInterface*>& list) const {
    for (TimerServiceInterface* timer : pTMServices) {
        if (timer->IsRunning())
            list.push_back(timer);
    }
}

bool TimerManager::hasTimerActive() const {
    for (std::size_t i = 0; i < pTMServices.size(); ++i) {
        TimerServiceInterface* timer = pTMServices[i];
        if (timer->IsRunning() && !dynamic_cast<TimerSimpleClock*>(timer))
            return true;
    }
    return false;
}

void TimerManager::watch(TimerServiceInterface* timer) {
    auto* object = dynamic_cast<QObject*>(timer);
    if (!object || mWatched.contains(object))
        return;
    mWatched.insert(object, timer);
    connect(object, &QObject::destroyed, this, &TimerManager::forget);
}

void TimerManager::forget(QObject* object) {
    // The timer's own parts are gone by now: it is found by the address it was registered with.
    TimerServiceInterface* timer = mWatched.take(object);
    if (!timer)
        return;
    std::erase(pTMServices, timer);
}

#include "timers/TimerManager.h"

#include "platform/Date.h"
#include "platform/UnhandledExceptionHandler.h"
#include "timers/MailLogSettings.h"
#include "timers/TimerSimpleClock.h"

#include <algorithm>

TimerManager::TimerManager(QObject* parent) : QObject(parent) {
    // Precise timing: a count-down's end is noticed at most one period late.
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(mPeriod);
    connect(&mTimer, &QTimer::timeout, this, &TimerManager::Event_Action);
}

TimerManager::~TimerManager() {
    mTimer.stop();
}

void TimerManager::Mode(int mode) {
    mMode = mode;
    if (mode == kModeSingle || mode == kModeMultiple) {
        mTimer.setSingleShot(mode == kModeSingle);
        mTimer.start(mPeriod);
    } else {
        mTimer.stop();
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
        if (nextMailLogSendDate > 0 && now.totalSeconds() - nextMailLogSendDate > 0)
            Q_EMIT MailLog();
        // The size is read again before every step: a timer registered by an update is updated in
        // the same tick.
        for (std::size_t i = 0; i < pTMServices.size(); ++i)
            pTMServices[i]->Update();
    });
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
    const Date now;
    const MailLogSettings& settings = MailLogSettings::current();
    nextMailLogSendDate = settings.eventLogSend() ? now.totalSeconds() + settings.eventLogSendRate() : 0;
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

#include "platform/EventWait.h"

#include "platform/Application.h"
#include "platform/CancellableRun.h"
#include "platform/Clock.h"
#include "platform/NestedEventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {
// Our own ends of a sleep; Qt's quit ends every loop with 0 (or -1 once it has been told to quit).
constexpr int kWoken = 1;
constexpr int kTimer = 2;
// The longest sleep: the deadline counts time asleep (the clock is CLOCK_BOOTTIME) and Qt's timers
// do not, so after a suspend the wait looks at the clock again within this time.
constexpr std::int64_t kLongestSleepMs = 1000;
constexpr std::int64_t kLongestSleepTicks = kLongestSleepMs * 60 / 1000;

std::vector<EventWait*>& waits() {
    static std::vector<EventWait*> list;
    return list;
}
} // namespace

EventWait::EventWait() {
    waits().push_back(this);
}

EventWait::~EventWait() {
    std::erase(waits(), this);
}

void EventWait::wakeAll() {
    for (EventWait* wait : waits())
        wait->wake();
}

void EventWait::wake() {
    mWoken = true;
    if (mLoop)
        mLoop->exit(kWoken);
}

WaitEnd EventWait::run(std::int64_t ticks, const std::function<bool()>& done) {
    const std::int64_t start = Ticks();
    // The run this wait is part of: the run under way when it starts, which outlives it.
    const CancellableRun* const run = CancellableRun::current();
    bool ask = true;
    for (;;) {
        if (run && run->calledOff())
            return WaitEnd::CalledOff;
        if (ask) {
            mWoken = false;
            if (done && done())
                return WaitEnd::Done;
        }
        if (applicationEnding())
            return WaitEnd::Quitting;
        const std::int64_t left = ticks - (Ticks() - start);
        if (left <= 0)
            return WaitEnd::TimeUp;
        switch (sleep(left)) {
        case Slept::Woken:
            ask = true;
            break;
        case Slept::TimeUp:
            // Not everything that changes the answer says so (a player that takes its name on the
            // bus before it answers): done is asked again at each longest sleep, once a second.
            ask = left > kLongestSleepTicks;
            break;
        case Slept::Quit:
            if (Application* application = Application::current())
                application->markEnding();
            return WaitEnd::Quitting;
        }
    }
}

EventWait::Slept EventWait::sleep(std::int64_t ticks) {
    // Woken while done was asked: it is asked again at once.
    if (mWoken)
        return Slept::Woken;
    // Rounded up, so that the wait never wakes just before its deadline and sleeps again.
    // Capped before it is turned into milliseconds, so that a wait without end does not overflow.
    const std::int64_t milliseconds = (std::min(ticks, kLongestSleepTicks) * 1000 + 59) / 60;
    // Without an application there are no events to wake it: it only sleeps.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return Slept::TimeUp;
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(static_cast<int>(milliseconds));
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop] { loop.exit(kTimer); });
    mLoop = &loop;
    const CancellableRun::EventLoopPass loopPass;
    const NestedEventLoop nesting;
    const int end = loop.exec();
    mLoop = nullptr;
    return end == kWoken ? Slept::Woken : end == kTimer ? Slept::TimeUp : Slept::Quit;
}

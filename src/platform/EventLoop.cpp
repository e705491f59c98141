#include "platform/EventLoop.h"

#include "platform/Application.h"
#include "platform/CancellableRun.h"
#include "platform/Clock.h"
#include "platform/NestedEventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool DoEvents(int milliseconds) {
    if (!QCoreApplication::instance())
        return true;
    if (milliseconds <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return true;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    const NestedEventLoop nesting;
    // After QCoreApplication::exit every new loop of the thread ends at once with -1 (the timer
    // above ends it with 0), until the application's own loop has returned.
    return loop.exec() != -1;
}

bool applicationEnding() {
    const Application* application = Application::current();
    return application && application->isEnding();
}

namespace {
constexpr int kPassMilliseconds = 10;

// One pass of the event loop; false once the application quits.
bool pass() {
    const CancellableRun::EventLoopPass loopPass;
    if (Application* application = Application::current()) {
        application->DoEvents(kPassMilliseconds);
        return !application->isEnding();
    }
    return DoEvents(kPassMilliseconds);
}
} // namespace

WaitEnd waitWithEvents(std::int64_t ticks, const std::function<bool()>& done) {
    const std::int64_t start = Ticks();
    // The run this wait is part of: the run under way when it starts, which outlives it.
    const CancellableRun* const run = CancellableRun::current();
    for (;;) {
        if (run && run->calledOff())
            return WaitEnd::CalledOff;
        if (done && done())
            return WaitEnd::Done;
        if (applicationEnding())
            return WaitEnd::Quitting;
        if (Ticks() - start >= ticks)
            return WaitEnd::TimeUp;
        if (!pass())
            return WaitEnd::Quitting;
    }
}

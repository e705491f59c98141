/*
 * Tests `TerminationSignals`. While an instance lives, each signal in `kSignals` is passed to its
 * callback from the Qt event loop instead of ending the process. The handlers installed before
 * come back when the instance is destroyed, and only one instance may exist at a time. `Catcher`
 * owns an event loop and an instance whose callback records the signal and quits that loop.
 * `handOver` then re-runs the loop until enough signals have arrived.
 */
#include "platform/TerminationSignals.h"

#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {
// Catches the signals and keeps what the event loop hands over.
class Catcher {
public:
    // Runs the event loop until wanted signals have been handed over; the bound only keeps a broken
    // delivery from hanging the test.
    std::vector<int> handOver(std::size_t wanted) {
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &mLoop, &QEventLoop::quit);
        // Ten seconds after it starts, the single-shot timer quits the loop and turns inactive,
        // which ends the `while` below.
        bound.start(10000);
        // `exec` is repeated because each callback quits the loop after a single signal.
        while (received.size() < wanted && bound.isActive())
            mLoop.exec();
        return received;
    }

    std::vector<int> received;

private:
    QEventLoop mLoop;
    // Declared last, so it is destroyed first and stops calling back before `mLoop` and `received`
    // go away.
    const TerminationSignals mCaught{[this](int signalNumber) {
        received.push_back(signalNumber);
        mLoop.quit();
    }};
};

// A `volatile` `sig_atomic_t` is the type a signal handler may write.
volatile std::sig_atomic_t gOwnHandlerSaw = 0;
extern "C" void ownHandler(int signalNumber) {
    gOwnHandlerSaw = signalNumber;
}
} // namespace

TEST(TerminationSignalsTest, EachSignalReachesTheEventLoopInsteadOfEndingTheProcess) {
    for (const int number : TerminationSignals::kSignals) {
        SCOPED_TRACE(strsignal(number));
        Catcher catcher;
        // `raise` runs the handler before returning.
        ASSERT_EQ(std::raise(number), 0);
        // The handler itself only noted the signal: the call comes from the event loop.
        EXPECT_TRUE(catcher.received.empty());
        EXPECT_EQ(catcher.handOver(1), std::vector<int>{number});
    }
}

TEST(TerminationSignalsTest, SignalsThatCameTogetherAreEachHandedOverInOrder) {
    Catcher catcher;
    for (const int number : {SIGHUP, SIGTERM, SIGINT})
        ASSERT_EQ(std::raise(number), 0);
    EXPECT_EQ(catcher.handOver(3), (std::vector<int>{SIGHUP, SIGTERM, SIGINT}));
}

TEST(TerminationSignalsTest, TheHandlersInPlaceBeforeComeBackWhenItGoes) {
    for (const int number : TerminationSignals::kSignals) {
        SCOPED_TRACE(strsignal(number));
        struct sigaction own = {};
        struct sigaction original = {};
        own.sa_handler = ownHandler;
        sigemptyset(&own.sa_mask);
        ASSERT_EQ(sigaction(number, &own, &original), 0);
        gOwnHandlerSaw = 0;
        {
            const TerminationSignals caught([](int) {});
            ASSERT_EQ(std::raise(number), 0);
            // While the instance lives, the test's own handler is not called.
            EXPECT_EQ(gOwnHandlerSaw, 0);
        }
        ASSERT_EQ(std::raise(number), 0);
        // Once the instance is destroyed, the test's own handler is back and sees the signal.
        EXPECT_EQ(gOwnHandlerSaw, number);
        sigaction(number, &original, nullptr);
    }
}

TEST(TerminationSignalsTest, OneCatchesThemAtATime) {
    {
        const TerminationSignals first([](int) {});
        // A second instance while the first is alive throws.
        EXPECT_THROW(TerminationSignals([](int) {}), std::logic_error);
    }
    // After the first instance is destroyed, a new one can catch signals again.
    Catcher next;
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(next.handOver(1), std::vector<int>{SIGTERM});
}

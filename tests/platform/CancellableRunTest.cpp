#include "platform/CancellableRun.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/EventWait.h"
#include "platform/ManualClock.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The waits measure ticks on a manual clock that stands still: only a call-off ends them, or the
// rescue, which fails the test instead of letting it hang.
class CancellableRunTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(clock); }
    void TearDown() override { Clock::setCurrent(nullptr); }

    static constexpr std::int64_t kLongWait = 600;

    // One wait of each kind, ended by whatever runs from the event loop meanwhile.
    WaitEnd waitOfKind(bool sleeping) {
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [this] { clock->advanceTicks(kLongWait); });
        rescue.start(3000);
        if (sleeping) {
            EventWait wait;
            return wait.run(kLongWait, {});
        }
        return waitWithEvents(kLongWait);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1000, 0.0);
    const int first = 1;
    const int second = 2;
};

// A call-off from the event loop ends the waits of the run called off, and of a run it started
// directly (a step of a combined action), at once, for both kinds of wait; a quit-free, time-free end.
TEST_F(CancellableRunTest, ACallOffEndsTheWaitsOfItsRunAndOfTheRunsItStartedDirectly) {
    for (const bool sleeping : {false, true}) {
        for (const bool inStep : {false, true}) {
            SCOPED_TRACE(std::string(sleeping ? "EventWait" : "waitWithEvents") +
                         (inStep ? ", in a step" : ""));
            const CancellableRun run(&first);
            std::optional<CancellableRun> step;
            if (inStep)
                step.emplace(&second);
            QTimer::singleShot(0, [this] { CancellableRun::callOff(&first); });
            EXPECT_EQ(waitOfKind(sleeping), WaitEnd::CalledOff);
            EXPECT_TRUE(run.calledOff());
            EXPECT_TRUE(CancellableRun::calledOff(&first));
            EXPECT_EQ(CancellableRun::calledOff(&second), inStep);
        }
    }
    EXPECT_FALSE(CancellableRun::underway(&first));
    EXPECT_FALSE(CancellableRun::calledOff(&first));
}

// A run that starts from a wait's event loop (another window's timer firing meanwhile) belongs to
// nobody: calling off the run that waits leaves it and its wait alone, and the other way round.
TEST_F(CancellableRunTest, ARunStartedFromAWaitsEventLoopIsNotCalledOffWithIt) {
    const CancellableRun outer(&first);
    std::optional<bool> innerCalledOff;
    std::optional<WaitEnd> innerEnd;
    QTimer::singleShot(0, [&] {
        const CancellableRun inner(&second);
        CancellableRun::callOff(&first);
        innerCalledOff = inner.calledOff();
        // Its own wait goes on until its time is up.
        QTimer::singleShot(0, [this] { clock->advanceTicks(10); });
        innerEnd = waitWithEvents(10);
    });
    EXPECT_EQ(waitWithEvents(kLongWait), WaitEnd::CalledOff);
    EXPECT_EQ(innerCalledOff, false);
    EXPECT_EQ(innerEnd, WaitEnd::TimeUp);
}

// A call-off of a subject that does not run changes nothing, later runs of it included; a wait
// outside every run is ended by nothing but its own ends.
TEST_F(CancellableRunTest, ACallOffWithoutARunIsForgotten) {
    CancellableRun::callOff(&first);
    const CancellableRun run(&first);
    EXPECT_TRUE(CancellableRun::underway(&first));
    EXPECT_FALSE(run.calledOff());
    QTimer::singleShot(0, [this] { clock->advanceTicks(5); });
    EXPECT_EQ(waitWithEvents(5), WaitEnd::TimeUp);
}

// A mark taken before a loop of one's own (a question): calling off what started after it ends the
// waits that run above the mark, inside that loop, and leaves the run that was already under way
// below it, and the runs that start afterwards, alone.
TEST_F(CancellableRunTest, CallingOffWhatStartedAfterAMarkEndsOnlyTheRunsAboveIt) {
    const int third = 3;
    const CancellableRun below(&first);
    const std::uint64_t mark = CancellableRun::startedSoFar();
    std::optional<WaitEnd> aboveEnd;
    std::optional<bool> stepCalledOff;
    QTimer::singleShot(0, [&] {
        const CancellableRun above(&second);
        const CancellableRun step(&third);
        QTimer::singleShot(0, [mark] { CancellableRun::callOffStartedAfter(mark); });
        aboveEnd = waitOfKind(true);
        stepCalledOff = step.calledOff();
        // The wait below (the question's loop) goes on until its own end.
        clock->advanceTicks(kLongWait);
    });
    EXPECT_EQ(waitWithEvents(kLongWait), WaitEnd::TimeUp);
    EXPECT_EQ(aboveEnd, WaitEnd::CalledOff);
    EXPECT_EQ(stepCalledOff, true);
    EXPECT_FALSE(below.calledOff());
    const CancellableRun later(&second);
    EXPECT_FALSE(later.calledOff());
    // Nothing started after a fresh mark: nothing is called off.
    CancellableRun::callOffStartedAfter(CancellableRun::startedSoFar());
    EXPECT_FALSE(later.calledOff());
}

} // namespace

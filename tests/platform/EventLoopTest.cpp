#include "platform/EventLoop.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/EventWait.h"
#include "platform/ManualClock.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A manual clock for the waits: they measure ticks, and only what a test does moves them.
class WaitTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(clock); }
    void TearDown() override { Clock::setCurrent(nullptr); }

    // Runs work from the application's own event loop, as the program runs every action, and
    // returns once the work is done and the loop has ended (work or a quit inside it ends it).
    static void runInApplicationLoop(const std::function<void()>& work) {
        QTimer::singleShot(0, [&] {
            work();
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(1000, 0.0);
};

TEST_F(WaitTest, EndsWhenDoneOrWhenItsTicksHavePassedAndKeepsEventsRunning) {
    // done is asked before every pass; each pass here moves the clock by 10 ticks.
    const struct {
        const char* name;
        int donePass; // the pass at which done answers true; 0 for never
        std::int64_t ticks;
        WaitEnd end;
        int asked;
    } cases[] = {
        {"done at once", 1, 600, WaitEnd::Done, 1},
        {"done after two passes", 3, 600, WaitEnd::Done, 3},
        {"time up at the first reading of its ticks", 0, 30, WaitEnd::TimeUp, 3},
        {"no ticks to wait", 0, 0, WaitEnd::TimeUp, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        bool eventRan = false;
        QTimer::singleShot(0, [&] { eventRan = true; });
        const WaitEnd end = waitWithEvents(c.ticks, [&] {
            ++asked;
            if (c.donePass != 0 && asked >= c.donePass)
                return true;
            clock->advanceTicks(10);
            return false;
        });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(eventRan, asked > 1) << "a pass lets the event loop run";
        QCoreApplication::processEvents();
    }
}

// Once the application is told to quit, no event loop runs any more: every pass returns at once.
// A wait that went on would spin a core until its limit, and the clock here never moves, so it
// would spin until done gives up after a thousand passes.
TEST_F(WaitTest, AQuitMidWaitEndsTheWaitAtOnce) {
    for (const bool withApplicationObject : {false, true}) {
        SCOPED_TRACE(withApplicationObject);
        std::optional<Application> application;
        if (withApplicationObject)
            application.emplace();
        int asked = 0;
        std::optional<WaitEnd> end;
        runInApplicationLoop([&] {
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            end = waitWithEvents(600, [&] { return ++asked > 1000; });
        });
        EXPECT_EQ(end, WaitEnd::Quitting);
        EXPECT_LE(asked, 3);
        if (application) {
            EXPECT_TRUE(application->isEnding()) << "what repeats stops from now on too";
        }
    }
}

// A quit without questions marks the application ending before its loop has ended: a wait that
// comes then does not begin, and one under way ends at its next pass.
TEST_F(WaitTest, AnApplicationEndingWithoutQuestionsHoldsNoWait) {
    Application application;
    int asked = 0;
    const WaitEnd during = waitWithEvents(600, [&] {
        if (++asked == 2)
            application.markEnding();
        return asked > 1000;
    });
    EXPECT_EQ(during, WaitEnd::Quitting);
    EXPECT_EQ(asked, 2);

    asked = 0;
    EXPECT_EQ(waitWithEvents(600, [&] { return ++asked > 1000; }), WaitEnd::Quitting);
    EXPECT_EQ(asked, 1) << "done is still asked once: what is done already counts as done";
}

// A sleeping wait asks done only when something wakes it: its caller's wake, the clock reaching its
// deadline, a quit. Every event here comes from the event loop while the wait sleeps; the clock
// stands still unless an event moves it, so a wait that polled would ask done again and again.
TEST_F(WaitTest, ASleepingWaitAsksAgainOnlyWhenWoken) {
    std::optional<Application> application;
    EventWait* current = nullptr;
    const struct {
        const char* name;
        std::vector<std::function<void()>> events; // one after each question, while the wait sleeps
        int doneAt;                                // the question that finds it done; 0 for never
        WaitEnd end;
        int asked;
        bool ending;
    } cases[] = {
        {"woken twice, then done",
         {[&] { current->wake(); }, [&] { current->wake(); }},
         3,
         WaitEnd::Done,
         3,
         false},
        {"woken, then the deadline on the clock",
         {[&] { current->wake(); }, [&] { clock->advanceTicks(600); }},
         0,
         WaitEnd::TimeUp,
         3,
         false},
        {"the application ends without questions",
         {[&] { application->markEnding(); }},
         0,
         WaitEnd::Quitting,
         2,
         true},
        {"Qt's quit", {[] { QCoreApplication::exit(0); }}, 0, WaitEnd::Quitting, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        application.emplace();
        int asked = 0;
        std::optional<WaitEnd> end;
        runInApplicationLoop([&] {
            EventWait wait;
            current = &wait;
            end = wait.run(600, [&] {
                if (static_cast<std::size_t>(asked) < c.events.size())
                    QTimer::singleShot(0, c.events[static_cast<std::size_t>(asked)]);
                return ++asked == c.doneAt;
            });
            current = nullptr;
        });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(application->isEnding(), c.ending);
        application.reset();
    }
}

// Not every change of the answer wakes the wait (a player that takes its name on the bus before it
// answers): the wait asks again at its longest sleep, and a wait without end does not spin.
TEST_F(WaitTest, AWaitAsksAgainAtItsLongestSleepWithoutBeingWoken) {
    Application application;
    for (const std::int64_t ticks : {std::int64_t{600}, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(ticks);
        int asked = 0;
        std::optional<WaitEnd> end;
        runInApplicationLoop([&] {
            EventWait wait;
            end = wait.run(ticks, [&] { return ++asked == 2; });
        });
        EXPECT_EQ(end, WaitEnd::Done);
        EXPECT_EQ(asked, 2);
    }
}

} // namespace

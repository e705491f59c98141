#include "timers/LogMailSchedule.h"

#include "timers/TimerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using LogMailScheduleTest = TimerFixture;

} // namespace

// A document's kept moment as its window opens, under the preferences of the day.
TEST_F(LogMailScheduleTest, AKeptMomentFollowsThePreferencesAsTheWindowOpens) {
    struct Case {
        const char* name;
        double kept;
        bool send;
        double expected;
    };
    const double later = kStartSeconds + 500;
    for (const Case& c :
         {Case{"kept, mailing on", later, true, later}, Case{"kept, mailing off", later, false, 0},
          Case{"none kept, mailing on", 0, true, kStartSeconds + 3600},
          Case{"none kept, mailing off", 0, false, 0}}) {
        LogMailSchedule schedule;
        schedule.nextMoment(c.kept);
        schedule.resume(c.send, 3600);
        EXPECT_EQ(schedule.nextMoment(), c.expected) << c.name;
    }
}

// The moment moves one rate on from the mail, never to a moment already past; without a rate no
// mail may go and none is due until the preferences change.
TEST_F(LogMailScheduleTest, AMailMovesTheMomentOneRateOnAndNoRateStopsIt) {
    LogMailSchedule schedule;
    schedule.nextMoment(kStartSeconds - 1);
    ASSERT_TRUE(schedule.isDue(kStartSeconds));

    EXPECT_TRUE(schedule.mailedNow(600));
    EXPECT_EQ(schedule.nextMoment(), kStartSeconds + 600);
    EXPECT_FALSE(schedule.isDue(kStartSeconds + 600));
    EXPECT_TRUE(schedule.isDue(kStartSeconds + 601));

    EXPECT_FALSE(schedule.mailedNow(0));
    EXPECT_EQ(schedule.nextMoment(), 0);
    EXPECT_FALSE(schedule.isDue(kStartSeconds + 1e9));
}

/*
 * Checks Date's local calendar fields, its rollover of out-of-range fields, setters, text parsing
 * and locale-formatted texts, all under the zone the test main sets. Date() reads the current
 * Clock, which a test can replace with a ManualClock and restore by setting nullptr.
 */
#include "platform/Date.h"
#include "platform/ManualClock.h"

#include <gtest/gtest.h>

// The test main runs every test with TZ=Europe/Berlin.

TEST(Date, LocalFieldsOfAMoment) {
    const Date date(1236409509.0); // 2009-03-07 07:05:09 UTC = 08:05:09 in Berlin
    EXPECT_EQ(date.year(), 2009);
    EXPECT_EQ(date.month(), 3);
    EXPECT_EQ(date.day(), 7);
    EXPECT_EQ(date.hour(), 8);
    EXPECT_EQ(date.minute(), 5);
    EXPECT_EQ(date.second(), 9);
    EXPECT_EQ(date.dayOfWeek(), 7); // a Saturday
    EXPECT_EQ(date.sqlDateTime(), "2009-03-07 08:05:09");
    EXPECT_EQ(date.sqlDate(), "2009-03-07");
}

TEST(Date, FieldsRollOverLikeACalendar) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* expected;
    };
    // Out-of-range fields roll like a calendar. Month 13 becomes January of the next year, and day
    // 0 becomes the last day of the month before. Hour 24 becomes midnight of the next day, second
    // -1 becomes the previous second, and month 0 becomes December of the year before.
    const Case cases[] = {
        {2009, 13, 1, 0, 0, 0, "2010-01-01 00:00:00"}, {2009, 3, 0, 0, 0, 0, "2009-02-28 00:00:00"},
        {2008, 2, 30, 0, 0, 0, "2008-03-01 00:00:00"}, {2009, 12, 31, 24, 0, 0, "2010-01-01 00:00:00"},
        {2009, 1, 1, 0, 0, -1, "2008-12-31 23:59:59"}, {2009, 0, 15, 0, 0, 0, "2008-12-15 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date(c.y, c.mo, c.d, c.h, c.mi, c.s).sqlDateTime(), c.expected);
}

TEST(Date, NextDayKeepsTheWallClockTimeAcrossDaylightSaving) {
    Date alarm(2026, 3, 28, 7, 0, 0); // the night to the 29th loses an hour in Berlin
    alarm.setDay(alarm.day() + 1);
    EXPECT_EQ(alarm.sqlDateTime(), "2026-03-29 07:00:00");
    // Adding a day keeps 07:00 local, so across the lost hour the gap is 23 × 3600 = 82800
    // seconds.
    EXPECT_EQ(alarm.totalSeconds() - Date(2026, 3, 28, 7, 0, 0).totalSeconds(), 23 * 3600);
}

TEST(Date, SettingAFieldKeepsTheFractionOfASecond) {
    Date date(1000.25);
    date.setMinute(date.minute() + 1);
    // One minute more moves 1000.25 to 1060.25, keeping the .25.
    EXPECT_DOUBLE_EQ(date.totalSeconds(), 1060.25);
}

TEST(Date, NewDateIsNowOnTheCurrentClock) {
    Clock::setCurrent(std::make_shared<ManualClock>(0, 1234.5));
    EXPECT_EQ(Date().totalSeconds(), 1234.5);
    // Passing nullptr drops the manual clock, so Date() reads real time again.
    Clock::setCurrent(nullptr);
    EXPECT_GT(Date().totalSeconds(), 1.6e9);
}

TEST(Date, ReadsTheTextsItWritesAndIsoMoments) {
    const Date date(2009, 3, 7, 8, 5, 9);
    const auto back = Date::fromText(date.sqlDateTime());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->totalSeconds(), date.totalSeconds());
    // The trailing Z marks UTC; 07:05:09 UTC is the same moment as 08:05:09 local.
    const auto iso = Date::fromText("2009-03-07T07:05:09Z");
    ASSERT_TRUE(iso);
    EXPECT_EQ(iso->totalSeconds(), date.totalSeconds());
    // A date without a time is read as local midnight.
    const auto dayOnly = Date::fromText("2009-03-07");
    ASSERT_TRUE(dayOnly);
    EXPECT_EQ(dayOnly->sqlDateTime(), "2009-03-07 00:00:00");
    for (const char* bad : {"", "yesterday", "2009-13-45 99:00:00"})
        EXPECT_FALSE(Date::fromText(bad)) << bad;
}

TEST(Date, TimeTextsFollowTheLocale) {
    const Date date(2009, 3, 7, 20, 5, 9);
    // 20:05 is shown in the 12-hour form as 8:05 PM.
    EXPECT_EQ(date.shortTime(), "8:05 PM");
    EXPECT_EQ(date.longTime(), "8:05:09 PM");
    EXPECT_EQ(date.longDate(), "Saturday, March 7, 2009");
}

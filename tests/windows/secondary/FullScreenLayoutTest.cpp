/*
 * Tests the layout arithmetic behind the full-screen window without any widgets. It covers the
 * text heights derived from the window height, the font-fitting loop driven by a measuring
 * callback, and the rectangles placed for the count-down, stopwatch and clock layouts. Each test
 * feeds in plain sizes and checks exact heights or rectangles.
 */
#include "windows/secondary/FullScreenLayout.h"

#include <gtest/gtest.h>

TEST(FullScreenLayoutTest, RoomOfTheTextsFollowsTheWindowHeight) {
    struct Case {
        int height;
        int time;
        int status;
        int timeLeft;
        int spacing;
    };
    // The spacing is the height divided by 10.66 and truncated: 900 gives 84, 600 gives 56 and 64
    // gives 6, as FullScreenWindowTest also checks.
    const Case cases[] = {
        {900, 216, 74, 67, 84},   {600, 144, 49, 44, 56},     {768, 185, 63, 57, 72},
        {1080, 260, 89, 80, 101}, {1440, 346, 119, 107, 135}, {2160, 520, 178, 161, 202},
        {64, 15, 5, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const FullScreenLayout::Heights heights = FullScreenLayout::heights(c.height);
        EXPECT_EQ(heights.time, c.time);
        EXPECT_EQ(heights.status, c.status);
        EXPECT_EQ(heights.timeLeft, c.timeLeft);
        EXPECT_EQ(heights.spacing, c.spacing);
    }
}

TEST(FullScreenLayoutTest, AFontEndsOneSizeAboveTheLargestThatFits) {
    // A text that fits up to 150 pixels.
    const auto fitsUpTo150 = [](int size) { return size <= 150; };
    // From 96 the size grows while the measure says it fits. 150 still fits and 151 is the first
    // that does not, so 151 is returned.
    EXPECT_EQ(FullScreenLayout::fittedFontSize(96, 400, false, fitsUpTo150), 151);
    // A starting size that already does not fit is kept: fitting never makes a font smaller.
    EXPECT_EQ(FullScreenLayout::fittedFontSize(160, 400, false, fitsUpTo150), 160);
    // A start of 151 already overflows and is returned unchanged.
    EXPECT_EQ(FullScreenLayout::fittedFontSize(151, 400, false, fitsUpTo150), 151);
}

TEST(FullScreenLayoutTest, FittingEndsForEmptyTextsAndMeasuresThatNeverOverflow) {
    int measured = 0;
    // The counter shows how many sizes the fitting loop actually measured.
    const auto alwaysFits = [&](int) {
        ++measured;
        return true;
    };
    // An empty text measures nothing at any size: it is not fitted.
    EXPECT_EQ(FullScreenLayout::fittedFontSize(24, 74, true, alwaysFits), 24);
    // No call was made, so an empty text skips measuring entirely.
    EXPECT_EQ(measured, 0);
    // Whatever the measure says, the growth ends past the box height.
    EXPECT_EQ(FullScreenLayout::fittedFontSize(24, 74, false, alwaysFits), 75);
    // Sizes 24 through 74 are measured, which is 51 calls. The loop then stops at 75, one past the
    // box height, without asking the measure again.
    EXPECT_EQ(measured, 51);
    // A start already above a 10-pixel box still takes one step, to 97.
    EXPECT_EQ(FullScreenLayout::fittedFontSize(96, 10, false, alwaysFits), 97);
}

TEST(FullScreenLayoutTest, CountDownStandsCentredWithItsStatusAndTimeLeftBelow) {
    struct Case {
        QSize window;
        QSize time;
        int timeLeft;
    };
    const Case cases[] = {
        {{1440, 900}, {600, 180}, 40},
        {{800, 600}, {400, 120}, 30},
        {{1920, 1080}, {801, 220}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.height());
        const int spacing = FullScreenLayout::heights(c.window.height()).spacing;
        // Both boxes keep a 51-pixel margin on either side. Their tops are arbitrary because the
        // layout replaces them.
        const QRect status(51, 300, c.window.width() - 102, 70);
        const QRect timeLeft(51, 500, c.window.width() - 102, 60);
        const FullScreenLayout::Blocks blocks =
            FullScreenLayout::mainBlocks(c.window, c.time, QSize(), status, 50, timeLeft, c.timeLeft);
        // The time is centred with integer division, so the 801-wide time in 1920 starts at 559.
        // Its top is twice the spacing: 168 for 900.
        EXPECT_EQ(blocks.time, QRect(QPoint((c.window.width() - c.time.width()) / 2, 2 * spacing), c.time));
        // The +1 is needed because QRect::bottom() is top + height − 1.
        EXPECT_EQ(blocks.status.top(), blocks.time.bottom() + 1 + 2 * spacing);
        EXPECT_EQ(blocks.status.left(), blocks.time.left() + 10);
        EXPECT_EQ(blocks.status.size(), QSize(status.width(), 50));
        EXPECT_EQ(blocks.timeLeft.top(), blocks.status.bottom() + 1 + spacing);
        EXPECT_EQ(blocks.timeLeft.left(), blocks.status.left());
        EXPECT_EQ(blocks.timeLeft.size(), QSize(timeLeft.width(), c.timeLeft));
        EXPECT_TRUE(blocks.tenths.isNull());
    }
    // The figures for a window 900 pixels high: 168 from the top, 168 below the time, 84 below the
    // status.
    const FullScreenLayout::Blocks blocks = FullScreenLayout::mainBlocks(
        {1440, 900}, {600, 180}, QSize(), QRect(51, 0, 1338, 70), 50, QRect(51, 0, 1338, 60), 40);
    EXPECT_EQ(blocks.time.top(), 168);
    EXPECT_EQ(blocks.status.top(), 168 + 180 + 168);
    // For 900 the spacing is 84: the time starts at 168, the status at 168+180+168 = 516, and the
    // time left at 516+50+84 = 650.
    EXPECT_EQ(blocks.timeLeft.top(), 168 + 180 + 168 + 50 + 84);
}

TEST(FullScreenLayoutTest, StopwatchTimeAndTenthsAreCentredTogether) {
    for (const int height : {600, 900, 1440}) {
        SCOPED_TRACE(height);
        // These are 16:10 windows, with the time and tenths sizes scaled from the height so that
        // each size is tried.
        const QSize window(height * 16 / 10, height);
        const QSize time(height / 2, height / 5);
        const QSize tenths(height / 20, height / 14);
        const FullScreenLayout::Blocks blocks = FullScreenLayout::chronometerBlocks(
            window, time, tenths, QRect(51, 0, 700, 60), 40, QRect(51, 0, 700, 60), 30);
        // Together they leave the same room (give or take the truncation) on both sides.
        const int leftRoom = blocks.time.left();
        // The room on the right is measured from the tenths' right edge, because the time and
        // tenths are centred as one block.
        const int rightRoom = window.width() - (blocks.tenths.left() + blocks.tenths.width());
        EXPECT_LE(std::abs(leftRoom - rightRoom), 1);
        // The tenths touch the time's right edge with no gap.
        EXPECT_EQ(blocks.tenths.left(), blocks.time.left() + blocks.time.width());
        EXPECT_EQ(blocks.tenths.size(), tenths);
        // Centred on the line one third down the time.
        const double centre = blocks.tenths.top() + tenths.height() / 2.0;
        // The tenths' vertical centre must lie within one pixel of the line a third of the way
        // down the time.
        EXPECT_NEAR(centre, blocks.time.top() + time.height() / 3.0, 1.0);
    }
    EXPECT_EQ(FullScreenLayout::tenthsFontSize(200), 72);
    EXPECT_EQ(FullScreenLayout::tenthsFontSize(97), 34);
}

TEST(FullScreenLayoutTest, ClockShowsTheDateAboveTheTimeInColumnsCentredOnTheWindow) {
    struct Case {
        QSize window;
        int timeHeight;
        int dateHeight;
        int timeTop;
    };
    const Case cases[] = {
        {{1280, 600}, 150, 40, 185},
        {{1440, 900}, 220, 60, 290},
        {{1920, 1080}, 260, 71, 354},
    };
    // The box as the design left it, and as the contextual menu's clock leaves it (to the right edge).
    const int designRight = 1200 + 51;
    for (const Case& c : cases) {
        // The result must not depend on the given box's width or its height of 152: the time
        // always spans the window minus the two 51-pixel margins.
        for (const int right : {designRight, c.window.width()}) {
            SCOPED_TRACE(testing::Message() << c.window.width() << "×" << c.window.height() << " " << right);
            const QRect time(51, 14, right - 51, 152);
            const FullScreenLayout::Blocks blocks =
                FullScreenLayout::simpleClockBlocks(c.window, time, c.timeHeight, c.dateHeight);
            const int width = c.window.width() - 2 * 51;
            EXPECT_EQ(blocks.time, QRect(51, c.timeTop, width, c.timeHeight));
            // In each case the date, a 40-pixel gap and the time sit centred as one block. For
            // 600: 40+40+150 = 230, (600−230)/2 = 185, and the date top is 185−40−40 = 105.
            EXPECT_EQ(blocks.status, QRect(51, c.timeTop - 40 - c.dateHeight, width, c.dateHeight));
            // Same margin on either side.
            EXPECT_EQ(blocks.time.left(), c.window.width() - 1 - blocks.time.right());
        }
    }
}

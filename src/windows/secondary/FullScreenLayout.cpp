/*
 * Turns a window's size and its texts' measured sizes into whole-pixel rectangles, with no state.
 * heights derives each text's room from the window height, fittedFontSize grows a font against a
 * test the caller supplies, and the block functions place time, status, time-left and tenths.
 * chronometerBlocks starts from mainBlocks and adds the tenths; simpleClockBlocks stands alone.
 */
#include "windows/secondary/FullScreenLayout.h"

#include <algorithm>

namespace {
// Truncation of a positive Double, as every fractional step of the layout is.
int whole(double value) {
    // Truncates toward zero: 151.8 gives 151.
    return static_cast<int>(value);
}
} // namespace

FullScreenLayout::Heights FullScreenLayout::heights(int windowHeight) {
    const double h = windowHeight;
    Heights heights;
    // For a 630-pixel window: time 630/4.15 = 151.8 gives 151, status 136.96/2.63 = 52.07 gives
    // 52, time-left 23.61*2 = 47.2 gives 47, spacing 59.1 gives 59.
    heights.time = whole(h / 4.15);
    heights.status = whole((h / 4.6) / 2.63);
    heights.timeLeft = whole(((h / 4.6) / 5.8) * 2);
    heights.spacing = whole(h / 10.66);
    return heights;
}

int FullScreenLayout::tenthsFontSize(int timeFontSize) {
    // For a time font of 150 pixels: 150*0.36 gives 54.
    return whole(timeFontSize * kTenthsScale);
}

int FullScreenLayout::fittedFontSize(int startSize, int boxHeight, bool emptyText,
                                     const std::function<bool(int)>& fits) {
    if (emptyText || !fits)
        return startSize;
    // A line of text is at least as tall as its font's pixel size, so nothing fits beyond the box.
    const int limit = std::max(startSize, boxHeight) + 1;
    int size = startSize;
    // Ends at the first size that fails or at the limit, whichever comes first.
    while (size < limit && fits(size))
        ++size;
    return size;
}

FullScreenLayout::Blocks FullScreenLayout::mainBlocks(QSize window, QSize time, QSize tenths, QRect status,
                                                      int statusHeight, QRect timeLeft, int timeLeftHeight) {
    const int spacing = heights(window.height()).spacing;
    // An empty size (no tenths figure) is -1 wide in Qt: it adds nothing.
    const int together = time.width() + std::max(0, tenths.width());
    Blocks blocks;
    // Window 837 wide, time 600 and tenths 100: (837-700)/2 = 68.5 gives x 68; with spacing 59 the
    // top is 118.
    blocks.time = QRect(whole((window.width() - together) / 2.0), 2 * spacing, time.width(), time.height());
    blocks.status = QRect(blocks.time.left() + kStatusIndent, blocks.time.top() + time.height() + 2 * spacing,
                          status.width(), statusHeight);
    blocks.timeLeft = QRect(blocks.status.left(), blocks.status.top() + statusHeight + spacing,
                            timeLeft.width(), timeLeftHeight);
    return blocks;
}

FullScreenLayout::Blocks FullScreenLayout::chronometerBlocks(QSize window, QSize time, QSize tenths,
                                                             QRect status, int statusHeight, QRect timeLeft,
                                                             int timeLeftHeight) {
    Blocks blocks = mainBlocks(window, time, tenths, status, statusHeight, timeLeft, timeLeftHeight);
    // Time top 118 and height 150 put the line at 168; a tenths figure 40 high then gets top 148.
    const int top = whole((blocks.time.top() + blocks.time.height() / 3.0) - tenths.height() / 2.0);
    blocks.tenths = QRect(blocks.time.left() + blocks.time.width(), top, tenths.width(), tenths.height());
    return blocks;
}

FullScreenLayout::Blocks FullScreenLayout::simpleClockBlocks(QSize window, QRect time, int timeHeight,
                                                             int statusHeight) {
    // Window 630 high, date 50, time 200, gap 40: (630-50-200-40)/2 = 170 is the time's top, and
    // the date's top is 170-50-40 = 80.
    const int timeTop = whole((window.height() - statusHeight - timeHeight - kDateGap) / 2.0);
    // A negative left edge counts as 0, and a margin wider than half the window leaves a width of
    // 0.
    const int margin = std::max(0, time.left());
    const int width = std::max(0, window.width() - 2 * margin);
    Blocks blocks;
    blocks.time = QRect(margin, timeTop, width, timeHeight);
    blocks.status = QRect(margin, timeTop - statusHeight - kDateGap, width, statusHeight);
    return blocks;
}

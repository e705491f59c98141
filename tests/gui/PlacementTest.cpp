#include "gui/Placement.h"

#include <gtest/gtest.h>

// A window that would reach past an edge of the area moves in as far as it must, and no further;
// one larger than the area keeps its top-left corner (title bar, close box) inside.
TEST(PlacementTest, ARectIsMovedTheLeastThatPutsItWhollyInsideTheArea) {
    struct Case {
        QRect rect;
        QRect area;
        QRect expected;
    };
    const QRect screen(0, 0, 1440, 900);
    const QRect withPanel(0, 27, 1440, 873);
    const QRect secondScreen(1440, 0, 1920, 1080);
    const Case cases[] = {
        {{100, 100, 80, 80}, screen, {100, 100, 80, 80}},     // inside: stays
        {{1371, 710, 80, 80}, screen, {1360, 710, 80, 80}},   // 11 pixels past the right edge
        {{1360, 820, 80, 80}, screen, {1360, 820, 80, 80}},   // touching the corner: stays
        {{1400, 880, 80, 80}, screen, {1360, 820, 80, 80}},   // past the corner
        {{-30, -5, 80, 80}, screen, {0, 0, 80, 80}},          // past the top-left corner
        {{10, 0, 80, 80}, withPanel, {10, 27, 80, 80}},       // under a top panel
        {{100, 100, 2000, 1000}, screen, {0, 0, 2000, 1000}}, // larger than the area
        {{1500, -40, 300, 200}, secondScreen, {1500, 0, 300, 200}},
        {{3300, 100, 100, 100}, secondScreen, {3260, 100, 100, 100}},
        {{5, 5, 10, 10}, QRect(), {5, 5, 10, 10}}, // no area known: left alone
    };
    for (const Case& c : cases) {
        const QRect kept = Placement::keptWithin(c.rect, c.area);
        EXPECT_EQ(kept, c.expected) << c.rect.x() << "," << c.rect.y() << " " << c.rect.width() << "×"
                                    << c.rect.height();
        EXPECT_EQ(kept.size(), c.rect.size()) << "never resized";
    }
}

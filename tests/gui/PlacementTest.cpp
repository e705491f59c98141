#include "gui/Placement.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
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

namespace {
// A window manager's frame stands in for the headless platform's thin one.
class FramedPlacementTest : public ::testing::Test {
protected:
    void TearDown() override { Placement::setFrameMarginsSource(nullptr); }
    void frameWith(const QMargins& margins) {
        Placement::setFrameMarginsSource([margins](const QWidget&) { return margins; });
    }
    // window at place, kept on the screen once framed, and shown until the window system exposed it.
    void showAt(QWidget& window, const QPoint& place) {
        window.setGeometry(QRect(place, QSize(200, 100)));
        Placement::keepOnScreenOnceFramed(window);
        window.show();
        EXPECT_EQ(window.geometry().topLeft(), place) << "the frame is not known yet";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    const QRect area = Placement::mainScreenArea();
};
} // namespace

// The title bar above the free area once the window is framed: the window comes down by what it
// lacks, once; a later place given by code is the code's own.
TEST_F(FramedPlacementTest, AWindowIsMovedOnceFramedJustEnoughForItsFrameToShow) {
    frameWith(QMargins(3, 22, 3, 3));
    QWidget window;
    showAt(window, area.topLeft() + QPoint(40, 5));
    EXPECT_EQ(window.geometry(), QRect(area.topLeft() + QPoint(40, 22), QSize(200, 100)));

    window.setGeometry(QRect(area.topLeft() + QPoint(40, 5), QSize(200, 100)));
    QApplication::processEvents();
    EXPECT_EQ(window.geometry().topLeft(), area.topLeft() + QPoint(40, 5));
}

TEST_F(FramedPlacementTest, AFramedWindowOnTheScreenOrAWindowWithoutAFrameStaysWhereItWasPut) {
    struct Case {
        const char* name;
        QMargins frame;
        QPoint offset; // from the free area's corner
    };
    const Case cases[] = {
        {"frame inside", QMargins(3, 22, 3, 3), QPoint(60, 40)},
        {"frame touching the corner", QMargins(3, 22, 3, 3), QPoint(3, 22)},
        {"no window manager", QMargins(), QPoint(10, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frameWith(c.frame);
        QWidget window;
        showAt(window, area.topLeft() + c.offset);
        EXPECT_EQ(window.geometry().topLeft(), area.topLeft() + c.offset);
    }
}

// Without a stand-in the frame is the one the window system reports for the shown window.
TEST_F(FramedPlacementTest, TheFrameIsTheWindowSystemsOwn) {
    QWidget window;
    window.setGeometry(QRect(area.topLeft() + QPoint(50, 50), QSize(200, 100)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry().marginsAdded(Placement::frameMargins(window)), window.frameGeometry());
}

/*
 * Tests that the toolbar lays its items out in a row as high as the bar and finds items by index.
 * A click toggles an item before Action reports it, and pushed toggle items exclude one another
 * whether pushed by click or by code. Push items act without staying down. A helper builds a shown
 * window with three items and reads their pushed states.
 */
#include "gui/Toolbar.h"
#include "gui/ToolButton.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A toolbar of three items in a shown window; toggle items unless told otherwise.
struct ToolbarWindow {
    explicit ToolbarWindow(ToolButton::Style style = ToolButton::ToggleButton) {
        toolbar = new Toolbar(&window);
        // The toolbar starts 40 wide, too narrow for three captions, so the layout test can see it
        // grow.
        toolbar->setGeometry(10, 5, 40, 32);
        for (const char* caption : {"General", "Updates", "Protection"}) {
            auto* item = new ToolButton;
            item->setName(QString::fromLatin1(caption));
            item->setCaption(QString::fromLatin1(caption));
            item->setStyle(style);
            toolbar->Append(item);
        }
        window.resize(400, 60);
        window.show();
    }
    // Returns the pushed state of each item in order, for comparison with an expected vector.
    std::vector<bool> pushed() const {
        std::vector<bool> states;
        for (int i = 0; i < toolbar->Count(); ++i)
            states.push_back(toolbar->Item(i)->Pushed());
        return states;
    }
    void click(int index) {
        ToolButton* item = toolbar->Item(index);
        // Clicks the item's centre so the press lands on that item.
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    }
    QWidget window;
    Toolbar* toolbar = nullptr;
};
} // namespace

TEST(ToolbarTest, ItemsStandInARowAsHighAsTheToolbarWhichGrowsToHoldThem) {
    ToolbarWindow bar;
    ASSERT_EQ(bar.toolbar->Count(), 3);
    // Indices outside 0 to Count-1 give nullptr.
    EXPECT_EQ(bar.toolbar->Item(3), nullptr);
    EXPECT_EQ(bar.toolbar->Item(-1), nullptr);
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        const QRect item = bar.toolbar->Item(i)->geometry();
        // Each item starts at or after the previous item's right edge plus one. It sits at the
        // top, is 32 high like the bar and is at least as wide as its size hint.
        EXPECT_GE(item.left(), left) << i;
        EXPECT_EQ(item.top(), 0);
        EXPECT_EQ(item.height(), 32);
        EXPECT_GE(item.width(), bar.toolbar->Item(i)->sizeHint().width());
        left = item.right() + 1;
    }
    EXPECT_GE(bar.toolbar->width(), left);
}

TEST(ToolbarTest, AClickTogglesTheItemFirstAndRaisesActionWithIt) {
    ToolbarWindow bar;
    std::vector<std::pair<ToolButton*, bool>> actions;
    QObject::connect(bar.toolbar, &Toolbar::Action,
                     [&](ToolButton* item) { actions.emplace_back(item, item->Pushed()); });
    bar.click(1);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].first, bar.toolbar->Item(1));
    EXPECT_TRUE(actions[0].second);
    // The pushed item clicked again reads released when Action comes.
    bar.click(1);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_FALSE(actions[1].second);
}

TEST(ToolbarTest, PushingAToggleItemReleasesTheOthersByClickAndByCode) {
    ToolbarWindow bar;
    bar.click(0);
    EXPECT_EQ(bar.pushed(), (std::vector<bool>{true, false, false}));
    bar.click(2);
    EXPECT_EQ(bar.pushed(), (std::vector<bool>{false, false, true}));
    // Pushing by code releases the others just as a click does.
    bar.toolbar->Item(1)->setPushed(true);
    EXPECT_EQ(bar.pushed(), (std::vector<bool>{false, true, false}));
}

TEST(ToolbarTest, PushItemsActWithoutStayingDown) {
    ToolbarWindow bar(ToolButton::PushButton);
    QSignalSpy actions(bar.toolbar, &Toolbar::Action);
    bar.click(0);
    // Two clicks on a push item raise two Actions and leave every item released.
    bar.click(0);
    EXPECT_EQ(actions.count(), 2);
    EXPECT_EQ(bar.pushed(), (std::vector<bool>{false, false, false}));
}

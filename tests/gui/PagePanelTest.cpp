/*
 * Checks a panel that stacks pages and shows only one of them at a time. The fixture builds a
 * three-page panel inside a shown window and puts one check box on each page. It also records the
 * panel's Value every time Change is emitted. The tests cover which page is visible, when Change
 * is emitted, and how the current page is kept in range when the page count shrinks.
 */
#include "gui/PagePanel.h"
#include "gui/CheckBox.h"

#include <QTest>
#include <gtest/gtest.h>

class PagePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = new PagePanel(3, &window);
        panel->setGeometry(10, 20, 200, 100);
        for (int page = 0; page < 3; ++page) {
            auto* control = new CheckBox(panel->page(page));
            control->setGeometry(5, 5, 80, 20);
            controls.append(control);
        }
        // The value is read after each Change, so a setValue call that emits nothing adds no
        // entry.
        QObject::connect(panel, &PagePanel::Change, [this] { changes.append(panel->Value()); });
        window.resize(300, 200);
        window.show();
    }

    // The visibility of each page's control, in page order. isVisible is only true when every
    // ancestor is shown too, which is why SetUp shows the window.
    QList<bool> visibility() const {
        QList<bool> visible;
        for (const CheckBox* control : controls)
            visible.append(control->isVisible());
        return visible;
    }

    QWidget window;
    PagePanel* panel = nullptr;
    QList<CheckBox*> controls;
    QList<int> changes;
};

TEST_F(PagePanelTest, OnlyTheCurrentPageIsVisibleAndEachPageCoversThePanel) {
    EXPECT_EQ(panel->PanelCount(), 3);
    EXPECT_EQ(panel->Value(), 0);
    EXPECT_EQ(visibility(), (QList<bool>{true, false, false}));
    EXPECT_EQ(panel->page(2)->geometry(), QRect(0, 0, 200, 100));
    // Asking for a page past the last one gives nullptr rather than a page.
    EXPECT_EQ(panel->page(3), nullptr);

    panel->setValue(2);
    EXPECT_EQ(visibility(), (QList<bool>{false, false, true}));
}

TEST_F(PagePanelTest, ChangeComesWhenAnotherPageIsShown) {
    panel->setValue(1);
    panel->setValue(1);  // on show already
    panel->setValue(3);  // no such page
    panel->setValue(-1); // no such page
    panel->setValue(0);

    EXPECT_EQ(changes, (QList<int>{1, 0}));
}

TEST_F(PagePanelTest, PagesAreAddedAndRemovedAtTheEnd) {
    panel->setPanelCount(4);
    EXPECT_EQ(panel->PanelCount(), 4);
    panel->setValue(3);
    panel->setPanelCount(2);

    EXPECT_EQ(panel->PanelCount(), 2);
    // Page 3 was current, and only pages 0 and 1 remain, so the value is pulled back to the last
    // remaining page.
    EXPECT_EQ(panel->Value(), 1);
    // This control was made before the count changed, and it still sits on page 0: pages are only
    // added and removed at the end.
    EXPECT_EQ(controls[0]->parentWidget(), panel->page(0));
}

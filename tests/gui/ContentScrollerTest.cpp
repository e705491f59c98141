#include "gui/ContentScroller.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// A window whose upper part (two fields, one of them hidden by the design, and a third far down)
// goes into the scroller, and whose button stays at the bottom.
class ContentScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 400);
        top = field(10);
        hidden = field(40);
        hidden->hide();
        low = field(300);
        button = new QPushButton(QStringLiteral("Done"), &window);
        button->setGeometry(10, 360, 80, 20);
        // The design's tab order leads from the part to the button and back into the part.
        QWidget::setTabOrder(top, button);
        QWidget::setTabOrder(button, low);
    }

    void makeScroller() { scroller = new ContentScroller(window, window, {top, hidden, low}); }

    QLineEdit* field(int y) {
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10, y, 100, 20);
        return edit;
    }

    QWidget window;
    QLineEdit* top = nullptr;
    QLineEdit* hidden = nullptr;
    QLineEdit* low = nullptr;
    QPushButton* button = nullptr;
    ContentScroller* scroller = nullptr;
};

TEST_F(ContentScrollerTest, ThePartKeepsItsPlacesItsVisibilityAndTheTabOrder) {
    makeScroller();
    scroller->fit(340, 330);
    window.show();
    for (QLineEdit* edit : {top, hidden, low})
        EXPECT_EQ(edit->parentWidget(), scroller->holder());
    EXPECT_EQ(top->mapTo(&window, QPoint(0, 0)), QPoint(10, 10));
    EXPECT_EQ(low->mapTo(&window, QPoint(0, 0)), QPoint(10, 300));
    EXPECT_TRUE(top->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(button->parentWidget(), &window);
    // The button lies in front of the part, where a click reaches it.
    EXPECT_EQ(window.childAt(button->geometry().center()), button);

    QApplication::setActiveWindow(&window);
    top->setFocus(Qt::TabFocusReason);
    QTest::keyClick(top, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), low);
}

// The part shows in the room it is given and scrolls by what that room lacks, no more.
TEST_F(ContentScrollerTest, ThePartScrollsByWhatTheRoomLacks) {
    struct Case {
        int room;
        int scrolls;
    };
    makeScroller();
    window.show();
    for (const Case c : {Case{340, 0}, Case{100, 230}, Case{330, 0}, Case{-5, 330}}) {
        SCOPED_TRACE(c.room);
        scroller->fit(c.room, 330);
        QApplication::processEvents(); // the scroll area shows its bar on a posted event
        EXPECT_EQ(scroller->geometry(), QRect(0, 0, 200, std::max(0, c.room)));
        EXPECT_EQ(scroller->verticalScrollBar()->maximum(), c.scrolls);
        EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), c.scrolls > 0);
    }
}

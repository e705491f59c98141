#include "controls/DraggableWindow.h"
#include "gui/PushButton.h"
#include "platform/StaticText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A subclass, as the timer window is one, so that the tests can reach GrowTab.
class TestDraggableWindow : public DraggableWindow {
public:
    using DraggableWindow::GrowTab;
};

} // namespace

// A window shown at (300, 250) with a button and a label on it; drags are a press, moves with the
// button held (the mouse's screen position and its position in the window as it is at that moment)
// and a release.
class DraggableWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = new PushButton(&window);
        button->setGeometry(10, 10, 80, 24);
        label = new StaticText(&window);
        label->setGeometry(10, 50, 80, 20);
        label->setText(QStringLiteral("Status:"));
        window.setGeometry(300, 250, 320, 200);
        window.show();
        QObject::connect(&window, &DraggableWindow::MouseDrag,
                         [this](int x, int y) { drags.append(QPoint(x, y)); });
        available = QGuiApplication::primaryScreen()->availableGeometry();
    }

    // Presses on widget at its point pressAt, moves the mouse by each offset in turn (from the press
    // point on the screen) and releases.
    void drag(QWidget* widget, QPoint pressAt, const QList<QPoint>& offsets) {
        const QPoint start = widget->mapToGlobal(pressAt);
        QTest::mousePress(widget, Qt::LeftButton, {}, pressAt);
        QPoint global = start;
        for (const QPoint& offset : offsets) {
            global = start + offset;
            const QPoint local = global - window.geometry().topLeft();
            QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &move);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(global));
    }

    // The background point (150, 120) of the window, away from its controls.
    void dragBackground(const QList<QPoint>& offsets) { drag(&window, QPoint(150, 120), offsets); }

    TestDraggableWindow window;
    PushButton* button = nullptr;
    StaticText* label = nullptr;
    QList<QPoint> drags;
    QRect available;
};

TEST_F(DraggableWindowTest, TheWindowFollowsTheGrabPointAndReportsEachDrag) {
    dragBackground({QPoint(30, 20), QPoint(-10, 45)});

    EXPECT_EQ(window.geometry().topLeft(), QPoint(290, 295));
    EXPECT_EQ(window.size(), QSize(320, 200));
    // Reported in window coordinates as the move arrived: the grab point, plus the mouse's lead.
    EXPECT_EQ(drags, (QList<QPoint>{QPoint(180, 140), QPoint(110, 145)}));
}

TEST_F(DraggableWindowTest, TheDragStopsAtTheMainScreensAvailableLeftAndTop) {
    // The frame above the content is known once the window is shown; a first press takes it.
    dragBackground({});
    ASSERT_EQ(window.titleBarHeight(), window.geometry().top() - window.frameGeometry().top());
    const int pLeft = available.left();
    const int pTop = available.top() + window.titleBarHeight();
    struct Case {
        QPoint target; // where the drag would put the window's content corner
        QPoint expected;
    };
    const Case cases[] = {
        {QPoint(pLeft + 1, pTop + 1), QPoint(pLeft + 1, pTop + 1)}, // one pixel inside: free
        {QPoint(pLeft, pTop), QPoint(pLeft, pTop)},                 // on the limit
        {QPoint(pLeft - 80, pTop + 40), QPoint(pLeft, pTop + 40)},  // too far left only
        {QPoint(pLeft + 40, pTop - 80), QPoint(pLeft + 40, pTop)},  // too far up only
        {QPoint(pLeft - 500, pTop - 500), QPoint(pLeft, pTop)},
    };
    for (const Case& test : cases) {
        window.setGeometry(QRect(QPoint(300, 250), window.size()));
        dragBackground({test.target - QPoint(300, 250)});
        EXPECT_EQ(window.geometry().topLeft(), test.expected)
            << "target " << test.target.x() << ", " << test.target.y();
        // The title bar stays on the available area.
        EXPECT_GE(window.frameGeometry().top(), available.top());
    }
}

TEST_F(DraggableWindowTest, AtTheLimitTheWindowWaitsAndFollowsAgainWhenTheMouseComesBack) {
    const int pLeft = available.left();
    dragBackground({QPoint(pLeft - 300 - 100, 0), QPoint(pLeft - 300 + 20, 0)});

    // The grab point was kept: back 20 pixels right of the limit's position.
    EXPECT_EQ(window.geometry().left(), pLeft + 20);
}

TEST_F(DraggableWindowTest, RightAndDownAreNotLimited) {
    dragBackground({QPoint(available.width() + 2000, available.height() + 1500)});

    EXPECT_EQ(window.geometry().topLeft(),
              QPoint(300 + available.width() + 2000, 250 + available.height() + 1500));
}

TEST_F(DraggableWindowTest, APressOnAControlNeverMovesTheWindow) {
    int clicks = 0;
    QObject::connect(button, &PushButton::Action, [&] { ++clicks; });

    drag(button, QPoint(40, 12), {QPoint(60, 60)});
    // The label takes no press and Qt hands it on to the window: still no drag.
    drag(label, QPoint(20, 10), {QPoint(60, 60)});

    EXPECT_EQ(window.geometry().topLeft(), QPoint(300, 250));
    EXPECT_TRUE(drags.isEmpty());
}

TEST_F(DraggableWindowTest, MovesWithoutAPressOrAfterTheReleaseDoNothing) {
    dragBackground({QPoint(10, 10)});
    const QPoint after = window.geometry().topLeft();
    QMouseEvent move(QEvent::MouseMove, QPoint(200, 150), window.mapToGlobal(QPoint(200, 150)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);

    EXPECT_EQ(window.geometry().topLeft(), after);
    EXPECT_EQ(drags.size(), 1);
}

TEST_F(DraggableWindowTest, GrowTabSwitchesWhetherTheUserCanResize) {
    window.setMinHeight(150);
    window.setMaxHeight(600);

    window.GrowTab(true);
    EXPECT_TRUE(window.Resizable());
    EXPECT_EQ(window.minimumHeight(), 150);
    EXPECT_EQ(window.maximumHeight(), 600);

    window.GrowTab(false);
    window.GrowTab(false);
    EXPECT_FALSE(window.Resizable());
    EXPECT_EQ(window.minimumSize(), QSize(320, 200));
    EXPECT_EQ(window.maximumSize(), QSize(320, 200));
    EXPECT_EQ(window.size(), QSize(320, 200));
}

TEST(DraggableWindowContainerTest, AnswersNothingAsATimersContainer) {
    DraggableWindow window;
    Window* asWindow = &window;
    auto* container = dynamic_cast<TimersContainer*>(asWindow);
    ASSERT_NE(container, nullptr);

    EXPECT_EQ(container->TMCNT_LogAndGet(), QString());
    EXPECT_EQ(container->TMCNT_LogAndGetAll(), QString());
    EXPECT_EQ(container->TMCNT_SimpleClockInstance(), nullptr);
}

TEST(DraggableWindowContainerTest, OpenIsRaisedOnceWhenTheWindowOpens) {
    DraggableWindow window;
    int opens = 0;
    QObject::connect(&window, &Window::Open, [&] { ++opens; });

    window.show();
    window.openWindow();

    EXPECT_EQ(opens, 1);
    EXPECT_GE(window.titleBarHeight(), 0);
}

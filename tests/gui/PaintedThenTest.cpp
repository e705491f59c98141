#include "gui/PaintedThen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A widget that notes its paints in `events`.
class PaintNotingWidget final : public QWidget {
public:
    explicit PaintNotingWidget(QStringList& events) : mEvents(events) { resize(120, 40); }

protected:
    void paintEvent(QPaintEvent*) override { mEvents << QStringLiteral("paint"); }

private:
    QStringList& mEvents;
};

// A shown widget: its first paints are done before each test.
class PaintedThenTest : public ::testing::Test {
protected:
    void SetUp() override {
        widget = std::make_unique<PaintNotingWidget>(events);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        QCoreApplication::processEvents();
        events.clear();
    }

    QStringList events;
    std::unique_ptr<PaintNotingWidget> widget;
};

} // namespace

TEST_F(PaintedThenTest, TheWidgetIsPaintedAtOnceAndTheWorkFollowsAtTheNextTurn) {
    // An update alone would be painted only after the work, at a later turn of the event loop.
    widget->update();
    PaintedThen::run(*widget, [this] { events << QStringLiteral("work"); });
    EXPECT_EQ(events, QStringList{"paint"});
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList({"paint", "work"}));
}

TEST_F(PaintedThenTest, AHiddenWidgetPaintsNothingAndTheWorkStillRuns) {
    widget->hide();
    PaintedThen::run(*widget, [this] { events << QStringLiteral("work"); });
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList{"work"});
}

// As when a click on a row and one on the window's Done are taken at one turn.
TEST_F(PaintedThenTest, TheWorkRunsAlsoWhenTheWidgetIsGoneBeforeTheNextTurn) {
    PaintedThen::run(*widget, [this] { events << QStringLiteral("work"); });
    widget.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(events, QStringList({"paint", "work"}));
}

#include "platform/DeletionHold.h"
#include "platform/EventLoop.h"
#include "support/DeferredDeletes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

QPointer<QWidget> closableWindow() {
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Runs work from the application's own event loop, as the program runs a timer's tick, so that
// deletions are done when and where the program does them.
void fromApplicationLoop(const std::function<void()>& work) {
    QTimer::singleShot(0, [&] {
        work();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
}

// The user closes a window while code that uses it waits on the event loop: without a hold, Qt
// deletes it inside the wait; with one, it stays until the hold ends and goes at the next pass of
// the event loop, after the code that held it has returned. whenAsked runs once per hold.
TEST(DeletionHoldTest, AWindowClosedDuringAWaitGoesOnlyAfterTheHoldEnds) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        const QPointer<QWidget> window = closableWindow();
        bool aliveAfterWait = false;
        bool aliveAfterHold = false;
        int asked = 0;
        bool deletionAsked = false;
        fromApplicationLoop([&] {
            {
                std::optional<DeletionHold> hold;
                if (held)
                    hold.emplace(window.data(), [&asked] { ++asked; });
                QTimer::singleShot(0, window.data(), &QWidget::close);
                waitWithEvents(600, [&, passes = 0]() mutable { return ++passes > 3; });
                aliveAfterWait = !window.isNull();
                if (hold)
                    deletionAsked = hold->deletionAsked();
            }
            aliveAfterHold = !window.isNull();
        });
        EXPECT_EQ(aliveAfterWait, held);
        EXPECT_EQ(aliveAfterHold, held);
        EXPECT_EQ(asked, held ? 1 : 0);
        EXPECT_EQ(deletionAsked, held);
        EXPECT_TRUE(window.isNull()) << "never deleted";
    }
}

// Two holds on one window (a sheet's Test and the timer's run under it): the deletion waits for
// both; a hold that ends with no close asked for leaves the window as it was.
TEST(DeletionHoldTest, TheLastHoldToEndLetsTheWindowGo) {
    const QPointer<QWidget> window = closableWindow();
    { const DeletionHold unused(window.data()); }
    processDeletes();
    ASSERT_TRUE(window);
    auto outer = std::make_unique<DeletionHold>(window.data());
    {
        const DeletionHold inner(window.data());
        window->close();
        processDeletes();
        EXPECT_TRUE(window);
        EXPECT_TRUE(inner.deletionAsked());
    }
    processDeletes();
    EXPECT_TRUE(window) << "deleted while a hold lasts";
    outer.reset();
    processDeletes();
    EXPECT_FALSE(window);
}

// A window deleted outright after its last hold ended and before its deferred deletion is done (the
// application deleted its windows at the end): that deletion finds nothing left to do.
TEST(DeletionHoldTest, AWindowDeletedOutrightBeforeItsDeferredDeletionIsLeftAlone) {
    const QPointer<QWidget> window = closableWindow();
    {
        const DeletionHold hold(window.data());
        window->close();
        processDeletes();
    }
    ASSERT_TRUE(window);
    delete window.data();
    processDeletes();
    EXPECT_FALSE(window);
}

// A window deleted outright while held (its parent went) is not kept; the hold lets go of nothing
// and says it is gone.
TEST(DeletionHoldTest, AWindowDeletedOutrightIsGoneForTheHold) {
    auto* parent = new QWidget;
    auto* child = new QWidget(parent);
    std::optional<DeletionHold> hold(std::in_place, child);
    EXPECT_FALSE(hold->deletionAsked());
    delete parent;
    EXPECT_TRUE(hold->deletionAsked());
    hold.reset();
    const DeletionHold nothing(nullptr);
    EXPECT_FALSE(nothing.deletionAsked());
}

} // namespace

namespace {
// Held again after the last hold ended and before the window went (another of its timers fired in
// the same tick): the new hold takes the deletion over, is told of it, and the window goes after it.
TEST(DeletionHoldTest, AHoldMadeBeforeTheDeletionIsDoneTakesItOver) {
    const QPointer<QWidget> window = closableWindow();
    {
        const DeletionHold first(window.data());
        window->close();
        processDeletes();
    }
    ASSERT_TRUE(window);
    int asked = 0;
    {
        const DeletionHold second(window.data(), [&asked] { ++asked; });
        processDeletes();
        EXPECT_TRUE(window) << "deleted while held again";
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(second.deletionAsked());
    }
    processDeletes();
    EXPECT_FALSE(window);
}
} // namespace

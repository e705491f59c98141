#include "gui/FirstWindowShown.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FirstWindowShownTest, RunsOnceAtTheNextTurnAfterTheFirstWindowIsShown) {
    int runs = 0;
    FirstWindowShown first([&runs] { ++runs; });
    QWidget window;
    window.resize(100, 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "no window shown yet";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 2000));
    EXPECT_EQ(runs, 1);

    // Another window, and the first one shown again, run nothing more.
    QWidget other;
    other.resize(100, 50);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // What those showings would have queued runs at this turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST(FirstWindowShownTest, RunsNothingWhenGoneBeforeTheNextTurn) {
    int runs = 0;
    QWidget window;
    window.resize(100, 50);
    {
        FirstWindowShown first([&runs] { ++runs; });
        // Shown while the watcher is there, which is gone before the event loop turns.
        window.show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

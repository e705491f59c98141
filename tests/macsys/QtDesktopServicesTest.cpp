/*
 * Checks the Qt attention, window-effects and cursor services on the offscreen platform, along
 * with the ZRK_LibWindow and ZRK_LibQuartzDisplay calls that reach them. Tests that need a mapped
 * window show it and call processEvents before using a service. The slide tests check four things:
 * slideTo waits for its animation, keeps the frame's top-left corner, resizes hidden windows at
 * once, and reports a window closed mid-slide without letting it be deleted early. The cursor
 * tests treat display IDs as 1-based screen indexes and follow hiding through the application's
 * override cursor.
 */
#include "macsys/QtAttentionService.h"
#include "macsys/QtCursorService.h"
#include "macsys/QtWindowEffectsService.h"
#include "macsys/ZRK_LibQuartzDisplay.h"
#include "macsys/ZRK_LibWindow.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// The Qt backends on the headless (offscreen) platform.

TEST(QtAttention, NeedsAVisibleWindow) {
    QtAttentionService attention;
    // The same service object fails here and succeeds below once a window is shown, so the window
    // is expected to be sought at the time start is called.
    EXPECT_FALSE(attention.start()) << "no window to flag";
    QWidget window;
    window.show();
    // Lets the show take effect before start looks for a window.
    QApplication::processEvents();
    EXPECT_TRUE(attention.start());
    EXPECT_TRUE(attention.stop());
}

TEST(QtWindowEffects, OpacityOfTheWindow) {
    QWidget window;
    QWidget child(&window);
    QtWindowEffectsService effects;
    // The effect is set on the child, but the opacity must land on its top-level window.
    effects.setAlpha(child, 0.8f);
    EXPECT_NEAR(window.windowOpacity(), 0.8, 0.01) << "a widget's effect goes to its window";
}

TEST(QtWindowEffects, SlideEndsAtTheNewBoundsWithTheTopLeftCornerKept) {
    QWidget window;
    window.setGeometry(100, 120, 300, 200);
    window.show();
    QApplication::processEvents();
    // frameGeometry includes the decorations; the target keeps that corner and grows the frame by
    // 40 by 150.
    const QRect frame = window.frameGeometry();
    QtWindowEffectsService effects;

    QElapsedTimer timer;
    timer.start();
    const QRect target(frame.topLeft(), frame.size() + QSize(40, 150));
    EXPECT_EQ(effects.slideTo(window, target), 0);
    // slideTo must block until the animation ends; 20 ms of slack covers timer granularity.
    EXPECT_GE(timer.elapsed(), QtWindowEffectsService::kSlideDurationMs - 20) << "animated, and waited for";
    EXPECT_EQ(window.frameGeometry(), target);
    // The client area grows by the same amount, from 300 by 200 to 340 by 350, so the frame
    // margins are unchanged.
    EXPECT_EQ(window.size(), QSize(340, 350));
}

// Another window's action waits inside the slide, and the user closes the sliding window meanwhile:
// it stays until the slide has returned, which says so and touches it no further, and goes after.
TEST(QtWindowEffects, AWindowClosedDuringItsSlideGoesOnceTheSlideHasReturned) {
    // A QPointer turns null when the widget is destroyed, which is how the test tells whether the
    // window still exists.
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setGeometry(100, 120, 300, 200);
    window->show();
    QApplication::processEvents();
    bool heldInside = false;
    // A zero-delay timer fires from inside slideTo's wait, after the slide has begun.
    QTimer::singleShot(0, [&] {
        // This nested loop stands for another window's modal wait, started while the slide is
        // still running.
        QEventLoop otherWait;
        QTimer::singleShot(0, &otherWait, [&] {
            window->close();
            // Flushing deferred deletes here would destroy the window unless the slide keeps it
            // alive.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            heldInside = !window.isNull();
            otherWait.quit();
        });
        otherWait.exec();
    });
    QtWindowEffectsService effects;
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(effects.slideTo(*window, QRect(frame.topLeft(), frame.size() + QSize(40, 150))),
              QtWindowEffectsService::kWindowClosed);
    EXPECT_TRUE(heldInside) << "deleted inside the slide";
    // Once slideTo has returned, the deferred delete goes through and the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    // Deleting a null pointer does nothing, so this frees the window only if it was never deleted
    // above.
    delete window.data();
}

TEST(QtWindowEffects, BoundsOfWindowsOnly) {
    QWidget window;
    QWidget child(&window);
    QtWindowEffectsService effects;
    // frameBounds answers only for top-level windows; for a child the result converts to false.
    EXPECT_EQ(effects.frameBounds(window), window.frameGeometry());
    EXPECT_FALSE(effects.frameBounds(child));
    // A nonzero result means the slide was refused.
    EXPECT_NE(effects.slideTo(child, QRect(0, 0, 10, 10)), 0);
    EXPECT_NE(effects.slideTo(window, QRect(0, 0, 0, 10)), 0) << "no room for the content";
}

TEST(QtWindowEffects, AHiddenWindowIsResizedAtOnce) {
    QWidget window;
    window.setGeometry(10, 20, 100, 80);
    QtWindowEffectsService effects;
    // A hidden window is not animated; its geometry takes the target directly.
    EXPECT_EQ(effects.slideTo(window, QRect(10, 20, 250, 60)), 0);
    EXPECT_EQ(window.geometry(), QRect(10, 20, 250, 60));
}

TEST(QtWindowEffects, SlideResizeThroughTheModule) {
    QWidget window;
    window.setGeometry(50, 60, 200, 100);
    window.show();
    QApplication::processEvents();
    const QPoint corner = window.frameGeometry().topLeft();
    // slideResize takes a width and a height, returns a bool, and keeps the frame's top-left
    // corner.
    EXPECT_TRUE(ZRK_LibWindow::slideResize(window, 200, 260));
    EXPECT_EQ(window.size(), QSize(200, 260));
    EXPECT_EQ(window.frameGeometry().topLeft(), corner);
    EXPECT_TRUE(ZRK_LibWindow::slideResize(window, 200, 260)) << "unchanged bounds are accepted";
}

TEST(QtCursor, MovesTheCursorOnTheMainDisplay) {
    QtCursorService cursor;
    // The at(display - 1) lookup treats display IDs as 1-based indexes into
    // QGuiApplication::screens().
    const std::int32_t display = cursor.mainDisplayID();
    ASSERT_GE(display, 1);
    QScreen* screen = QGuiApplication::screens().at(display - 1);
    const QRect area = screen->geometry();

    // The point is relative to the display: (width - 5, height - 5) lands at the screen's top-left
    // corner plus that offset.
    EXPECT_EQ(cursor.moveCursor(
                  display, {static_cast<float>(area.width() - 5), static_cast<float>(area.height() - 5)}),
              0);
    EXPECT_EQ(QCursor::pos(screen), area.topLeft() + QPoint(area.width() - 5, area.height() - 5));
    // ID 0 falls below the 1-based range; the ID after the main display is refused as well.
    EXPECT_EQ(cursor.moveCursor(0, {1, 1}), CursorService::kIllegalArgument);
    EXPECT_EQ(cursor.moveCursor(display + 1, {1, 1}), CursorService::kIllegalArgument);
}

TEST(QtCursor, HidingCountsAndShowingRestores) {
    QtCursorService cursor;
    // Starting with no override cursor makes the hide count below start from zero.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Two hides need two shows: the blank override cursor stays until every hide has been matched.
    EXPECT_EQ(cursor.hideCursor(0), 0);
    EXPECT_EQ(cursor.hideCursor(0), 0);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    EXPECT_EQ(cursor.showCursor(0), 0);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "hidden twice, shown once";
    EXPECT_EQ(cursor.showCursor(0), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(cursor.showCursor(0), 0) << "showing a shown cursor changes nothing";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(cursor.associateMouseAndCursor(false), 0);
    EXPECT_EQ(cursor.associateMouseAndCursor(true), 0);
}

TEST(QtCursor, CursorMoveToThroughTheModuleLeavesTheCursorShown) {
    CursorService::setCurrent(nullptr);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    EXPECT_TRUE(ZRK_LibQuartzDisplay::cursorMoveTo(
        {static_cast<float>(area.width() - 5), static_cast<float>(area.height() - 5)}));
    // bottomRight() is topLeft plus (width - 1, height - 1), so subtracting (4, 4) gives the same
    // point as topLeft plus (width - 5, height - 5).
    EXPECT_EQ(QCursor::pos(screen), area.bottomRight() - QPoint(4, 4));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

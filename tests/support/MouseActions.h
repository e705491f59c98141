#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

// Left-button mouse actions on a widget through real Qt mouse events, at points relative to the
// widget (also outside it, as while the button is held down). A move is sent with the button held,
// so it must come between press and release. (0, 0) cannot be used: QTest takes it for the centre.
namespace MouseActions {

inline void press(QWidget* widget, int x, int y) {
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

inline void drag(QWidget* widget, int x, int y) {
    QTest::mouseMove(widget, QPoint(x, y));
}

inline void release(QWidget* widget, int x, int y) {
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

inline void click(QWidget* widget, int x, int y) {
    press(widget, x, y);
    release(widget, x, y);
}

} // namespace MouseActions

#include "gui/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
void centreOn(QWidget& window, const QScreen* screen) {
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
} // namespace

namespace Placement {

void mainScreen(QWidget& window) {
    centreOn(window, QGuiApplication::primaryScreen());
}

void activeWindowScreen(QWidget& window) {
    const QWidget* active = QApplication::activeWindow();
    centreOn(window, active ? active->screen() : QGuiApplication::primaryScreen());
}

QRect keptWithin(const QRect& rect, const QRect& area) {
    if (area.isEmpty())
        return rect;
    QRect kept = rect;
    if (kept.right() > area.right())
        kept.moveRight(area.right());
    if (kept.bottom() > area.bottom())
        kept.moveBottom(area.bottom());
    if (kept.left() < area.left())
        kept.moveLeft(area.left());
    if (kept.top() < area.top())
        kept.moveTop(area.top());
    return kept;
}

QRect mainScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int freeContentHeight(const QWidget& window) {
    return freeContentHeight(window, window);
}

int freeContentHeight(const QWidget& window, const QWidget& framed) {
    const QScreen* screen = window.screen();
    if (!screen)
        return 0;
    const int frame = framed.frameGeometry().height() - framed.geometry().height();
    return std::max(0, screen->availableGeometry().height() - frame);
}

void keepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect frame = window.frameGeometry();
    const QRect kept = keptWithin(frame, screen->availableGeometry());
    if (kept != frame)
        window.move(kept.topLeft());
}

} // namespace Placement

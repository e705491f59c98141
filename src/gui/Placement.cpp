#include "gui/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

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

} // namespace Placement

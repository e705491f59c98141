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

} // namespace Placement

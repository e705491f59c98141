/*
 * Places windows: it centres them on a screen's free area, clamps a rect into an area, and moves a
 * shown window so its whole frame fits its screen. Frame widths are measured as the gap between
 * frameGeometry and geometry. A source installed by setFrameMarginsSource replaces that
 * measurement. The source is one function-local static shared by every call.
 */
#include "gui/Placement.h"

#include "gui/FirstExposure.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
void centreOn(QWidget& window, const QScreen* screen) {
    if (!screen)
        return;
    // Centring the frame geometry, not the content, centres the title bar and borders too; with no
    // screen the window stays put.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

QMargins windowSystemFrame(const QWidget& window) {
    const QRect content = window.geometry();
    const QRect frame = window.frameGeometry();
    // Content at (10,40) inside a frame at (5,10) gives a left margin of 5 and a top margin of 30.
    return QMargins(content.left() - frame.left(), content.top() - frame.top(),
                    frame.right() - content.right(), frame.bottom() - content.bottom());
}

std::function<QMargins(const QWidget&)>& frameSource() {
    static std::function<QMargins(const QWidget&)> source;
    return source;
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
    // Right and bottom are pulled in first, then left and top, so for an oversized rect the
    // top-left wins. A rect 2000 wide at x 0 in an area 0..999 is moved right-aligned to left
    // -1000, then back to left 0.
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
    // The screen comes from window but the frame from framed; the result never drops below 0.
    const int frame = framed.frameGeometry().height() - framed.geometry().height();
    return std::max(0, screen->availableGeometry().height() - frame);
}

void keepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect content = window.geometry();
    // Growing the content by the margins gives the frame; shifting the content by the frame's
    // offset keeps the same margins.
    const QRect frame = content.marginsAdded(frameMargins(window));
    const QRect kept = keptWithin(frame, screen->availableGeometry());
    // Placed by the content's corner, so that the move holds for the frame frameMargins gives.
    if (kept != frame)
        window.setGeometry(content.translated(kept.topLeft() - frame.topLeft()));
}

void keepOnScreenOnceFramed(QWidget& window) {
    new FirstExposure(window, [&window] { keepOnScreen(window); });
}

QMargins frameMargins(const QWidget& window) {
    const auto& source = frameSource();
    // An empty function counts as no source, which restores the window system's measurement.
    return source ? source(window) : windowSystemFrame(window);
}

void setFrameMarginsSource(std::function<QMargins(const QWidget&)> source) {
    frameSource() = std::move(source);
}

} // namespace Placement

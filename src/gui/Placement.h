#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

// Where a window first comes up, as its design's placement says; call it once the window has its
// size, before it is shown.
namespace Placement {
// Centred on the main screen.
void mainScreen(QWidget& window);
// Centred on the screen of the window the user works in (the main screen when there is none).
void activeWindowScreen(QWidget& window);

// rect moved (never resized) the least distance that puts it wholly inside area; a rect larger than
// area keeps its top-left corner inside it, so that a title bar and a close box stay reachable.
QRect keptWithin(const QRect& rect, const QRect& area);
// The part of the main screen that windows may take (without panels and docks); empty without a
// screen.
QRect mainScreenArea();
// The height a window's content may take on the screen that window is on: the screen's free height
// (without panels and docks) less the frame the window manager draws around window. 0 without a
// screen.
int freeContentHeight(const QWidget& window);
// The same on the screen of window for a window framed as framed is (a window not yet shown has no
// frame to measure, but one of its kind that is shown has).
int freeContentHeight(const QWidget& window, const QWidget& framed);
// Moves window (shown) the least distance that puts its frame wholly inside the free area of its
// screen, as keptWithin does; a window that is inside already stays where it is.
void keepOnScreen(QWidget& window);
// keepOnScreen once the window manager has framed window, when it first comes up: a window put by
// code where its title bar would be above (or its frame left of) the free area comes up moved just
// enough for its frame to show, so that it can be seen and dragged. The frame is known only then.
// Call it before the window is first shown.
void keepOnScreenOnceFramed(QWidget& window);

// The widths of the frame the window manager draws around window, the title bar at the top; none
// while it draws none (the window not yet framed, or no window manager).
QMargins frameMargins(const QWidget& window);
// Where frameMargins comes from: the window system by default; a test gives a window manager's
// frame where the platform draws another (nullptr: the window system's again).
void setFrameMarginsSource(std::function<QMargins(const QWidget&)> source);
} // namespace Placement

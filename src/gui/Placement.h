#pragma once

class QWidget;

// Where a window first comes up, as its design's placement says; call it once the window has its
// size, before it is shown.
namespace Placement {
// Centred on the main screen.
void mainScreen(QWidget& window);
// Centred on the screen of the window the user works in (the main screen when there is none).
void activeWindowScreen(QWidget& window);
} // namespace Placement

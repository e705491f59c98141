#pragma once

class Canvas;

// The application's picture that the alerts show beside their message: it stands on the window's
// own background, so its white is not drawn (no white square around the clock).
class AlertPicture {
public:
    // Makes the picture canvas's backdrop; a missing picture leaves the canvas blank.
    static void show(Canvas& canvas);
};

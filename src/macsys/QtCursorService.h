#pragma once

#include "macsys/CursorService.h"

// The pointer through Qt. Display ids count the screens in Qt's order from 1. Hiding puts a blank
// override cursor on the application, so the pointer disappears over the application's windows (a
// Linux application can't hide it over other programs). Moving is instantaneous, so the cursor never
// needs detaching from the mouse: associating answers success and changes nothing. A move that the
// windowing system ignores (Wayland without XWayland) answers kFailure.
class QtCursorService final : public CursorService {
public:
    std::int32_t mainDisplayID() override;
    std::int32_t hideCursor(std::int32_t display) override;
    std::int32_t showCursor(std::int32_t display) override;
    std::int32_t associateMouseAndCursor(bool connected) override;
    std::int32_t moveCursor(std::int32_t display, ZRK_LibQuartzHeader::CGPoint point) override;

    int hiddenCount() const { return mHidden; }

private:
    int mHidden = 0;
};

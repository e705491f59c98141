#pragma once

#include "macsys/ZRK_LibQuartzHeader.h"

#include <cstdint>
#include <memory>

// The mouse pointer on the displays. Statuses are display-service error values: 0 success,
// 1000 failure, 1001 an illegal argument. A backend raises FunctionNotFoundException when there is
// no display service at all (no GUI application). Tests install a recording one.
class CursorService {
public:
    static constexpr std::int32_t kFailure = 1000;
    static constexpr std::int32_t kIllegalArgument = 1001;

    virtual ~CursorService() = default;

    // The main display's id; ids are never 0.
    virtual std::int32_t mainDisplayID() = 0;
    // Hiding counts: the cursor shows again after as many shows as there were hides.
    virtual std::int32_t hideCursor(std::int32_t display) = 0;
    virtual std::int32_t showCursor(std::int32_t display) = 0;
    // Whether the cursor follows the mouse.
    virtual std::int32_t associateMouseAndCursor(bool connected) = 0;
    // Moves the cursor to a point of the display.
    virtual std::int32_t moveCursor(std::int32_t display, ZRK_LibQuartzHeader::CGPoint point) = 0;

    static CursorService& current();
    // nullptr goes back to Qt's.
    static void setCurrent(std::shared_ptr<CursorService> service);
};

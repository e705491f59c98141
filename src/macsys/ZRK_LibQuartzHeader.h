#pragma once

// Shared declarations of the display services.
namespace ZRK_LibQuartzHeader {
// A point on a display: x, then y, in points from the display's top-left corner, y growing downwards.
struct CGPoint {
    float x = 0;
    float y = 0;
};
} // namespace ZRK_LibQuartzHeader

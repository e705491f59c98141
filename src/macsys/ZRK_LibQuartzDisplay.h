#pragma once

#include "macsys/ZRK_LibQuartzHeader.h"

#include <cstdint>

// The mouse pointer on the displays, in the form the system's code calls it. Statuses are 0 on
// success, the display service's error value otherwise, and -2053 when there is no display service.
namespace ZRK_LibQuartzDisplay {
constexpr std::int32_t kFunctionNotFound = -2053;

// The main display's id; 0 without a display service.
std::int32_t mainDisplayID();
std::int32_t cursorHide();
std::int32_t cursorShow();
// Whether the pointer follows the mouse.
std::int32_t cursorAssociateWithMouse(bool connected);
// Moves the pointer to the point of the main display (origin at its top-left corner), hidden and
// detached from the mouse meanwhile; true when the move was done. Once hidden, the pointer is always
// attached and shown again.
bool cursorMoveTo(ZRK_LibQuartzHeader::CGPoint point);
} // namespace ZRK_LibQuartzDisplay

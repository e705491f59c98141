/*
 * Wraps the CursorService calls and turns a missing display service (FunctionNotFoundException)
 * into kFunctionNotFound, or into 0 for the display id. cursorMoveTo chains them in a fixed order:
 * hide, detach from the mouse, move, then reattach and show.
 */
#include "macsys/ZRK_LibQuartzDisplay.h"

#include "macsys/CursorService.h"
#include "platform/RuntimeException.h"

namespace ZRK_LibQuartzDisplay {
std::int32_t mainDisplayID() {
    try {
        return CursorService::current().mainDisplayID();
    } catch (const FunctionNotFoundException&) {
        return 0;
    }
}

std::int32_t cursorHide() {
    try {
        return CursorService::current().hideCursor(0);
    } catch (const FunctionNotFoundException&) {
        return kFunctionNotFound;
    }
}

std::int32_t cursorShow() {
    try {
        return CursorService::current().showCursor(0);
    } catch (const FunctionNotFoundException&) {
        return kFunctionNotFound;
    }
}

std::int32_t cursorAssociateWithMouse(bool connected) {
    try {
        return CursorService::current().associateMouseAndCursor(connected);
    } catch (const FunctionNotFoundException&) {
        return kFunctionNotFound;
    }
}

bool cursorMoveTo(ZRK_LibQuartzHeader::CGPoint point) {
    // When hiding fails nothing else has been changed, so nothing needs to be undone.
    if (cursorHide() != 0)
        return false;
    const std::int32_t detached = cursorAssociateWithMouse(false);
    std::int32_t moved = kFunctionNotFound;
    if (detached == 0) {
        try {
            moved = CursorService::current().moveCursor(mainDisplayID(), point);
        } catch (const FunctionNotFoundException&) {
            moved = kFunctionNotFound;
        }
    }
    // Reattached and shown even when detaching or moving failed, so the pointer is never left
    // hidden; these two statuses are not checked.
    cursorAssociateWithMouse(true);
    cursorShow();
    return detached == 0 && moved == 0;
}
} // namespace ZRK_LibQuartzDisplay

/*
 * Implements the recording pointer. Each method first appends its call line to `calls`, then
 * raises FunctionNotFoundException if its short name is in `missing`, and only then answers the
 * status a test set, so a call to a missing function still shows up in the record.
 */
#include "macsys/RecordingCursorService.h"

#include "platform/RuntimeException.h"

namespace {
// Matches whole names in the list, so putting "hide" in `missing` leaves "show" working.
void requireFunction(const QStringList& missing, const QString& name) {
    if (missing.contains(name))
        throw FunctionNotFoundException(name);
}
} // namespace

std::int32_t RecordingCursorService::mainDisplayID() {
    calls << QStringLiteral("mainDisplayID");
    requireFunction(missing, QStringLiteral("mainDisplayID"));
    return displayID;
}

std::int32_t RecordingCursorService::hideCursor(std::int32_t display) {
    calls << QStringLiteral("hide %1").arg(display);
    requireFunction(missing, QStringLiteral("hide"));
    return hideStatus;
}

std::int32_t RecordingCursorService::showCursor(std::int32_t display) {
    calls << QStringLiteral("show %1").arg(display);
    requireFunction(missing, QStringLiteral("show"));
    return showStatus;
}

std::int32_t RecordingCursorService::associateMouseAndCursor(bool connected) {
    calls << (connected ? QStringLiteral("associate true") : QStringLiteral("associate false"));
    requireFunction(missing, QStringLiteral("associate"));
    // One function serves both directions; the flag picks attachStatus for true and detachStatus
    // for false.
    return connected ? attachStatus : detachStatus;
}

std::int32_t RecordingCursorService::moveCursor(std::int32_t display, ZRK_LibQuartzHeader::CGPoint point) {
    calls << QStringLiteral("move %1 %2,%3").arg(display).arg(point.x).arg(point.y);
    requireFunction(missing, QStringLiteral("move"));
    return moveStatus;
}

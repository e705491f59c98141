#pragma once

#include "macsys/CursorService.h"

#include <QStringList>

// A pointer for tests: records every call as a line ("mainDisplayID", "hide 1", "show 1",
// "associate false", "move 1 795,595") and answers the statuses a test sets; a call whose name is in
// `missing` ("mainDisplayID", "hide", "show", "associate", "move") raises FunctionNotFoundException.
class RecordingCursorService final : public CursorService {
public:
    std::int32_t mainDisplayID() override;
    std::int32_t hideCursor(std::int32_t display) override;
    std::int32_t showCursor(std::int32_t display) override;
    std::int32_t associateMouseAndCursor(bool connected) override;
    std::int32_t moveCursor(std::int32_t display, ZRK_LibQuartzHeader::CGPoint point) override;

    QStringList calls;
    QStringList missing;
    std::int32_t displayID = 1;
    std::int32_t hideStatus = 0;
    std::int32_t showStatus = 0;
    std::int32_t detachStatus = 0; // associate false
    std::int32_t attachStatus = 0; // associate true
    std::int32_t moveStatus = 0;
};

#pragma once

#include "timers/Action.h"

#include <cstdint>

// What a combined-action row asks of its editor, naming itself by its identifier.
class ComboPaneActionHandler {
public:
    virtual ~ComboPaneActionHandler() = default;

    // The row paneId asks for a new row directly below it.
    virtual void addRequest(std::int32_t paneId) = 0;
    // The row paneId asks to be removed.
    virtual void removeRequest(std::int32_t paneId) = 0;
    // Whether the editor has closed: a row's Test that ends afterwards tells nobody.
    virtual bool editorClosed() const = 0;
    // Runs action for a row's Test and returns when it has ended. The editor keeps it while it runs,
    // so that closing the editor calls the run off even when the row was removed, or took another
    // action, meanwhile.
    virtual void runTest(const ActionPtr& action) = 0;
};

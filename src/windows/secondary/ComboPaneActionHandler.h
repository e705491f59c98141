#pragma once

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
};

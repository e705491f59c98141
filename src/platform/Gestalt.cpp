/*
 * Asks the installed answerer, if any, for the selector's value; with none installed, every
 * selector is unknown.
 */
#include "platform/Gestalt.h"

#include <utility>

namespace {
GestaltAnswerer& installedAnswerer() {
    static GestaltAnswerer answerer;
    return answerer;
}
} // namespace

std::int16_t Gestalt(std::uint32_t selector, std::int32_t& response) {
    const GestaltAnswerer& answerer = installedAnswerer();
    if (!answerer)
        return gestaltUndefSelectorErr;
    const std::optional<std::int32_t> value = answerer(selector);
    if (!value)
        return gestaltUndefSelectorErr;
    response = *value;
    return noErr;
}

void SetGestaltAnswerer(GestaltAnswerer answerer) {
    // Moving in an empty function makes Gestalt answer every selector as unknown again.
    installedAnswerer() = std::move(answerer);
}

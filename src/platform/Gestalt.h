#pragma once

#include "platform/NoErr.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The system's answers to Gestalt queries, by four-character selector ("sysv": the system version
// as hexadecimal digits). This system has no such registry, so every selector is unknown; callers
// take their fallback path. Tests can make the query answer.

inline constexpr std::int16_t gestaltUndefSelectorErr = -5551;

// The four characters packed into one number, the first in the highest byte ("sysv" → 0x73797376).
constexpr std::uint32_t FourCharCode(std::string_view code) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(i < code.size() ? code[i] : ' ');
    return value;
}

// noErr with the selector's value in response, or gestaltUndefSelectorErr with response untouched.
std::int16_t Gestalt(std::uint32_t selector, std::int32_t& response);

// Answers a selector with its value, or with nothing when it does not know it.
using GestaltAnswerer = std::function<std::optional<std::int32_t>(std::uint32_t selector)>;
// Replaces the system's answers (tests); an empty answerer goes back to them.
void SetGestaltAnswerer(GestaltAnswerer answerer);

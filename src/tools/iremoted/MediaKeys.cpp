#include "MediaKeys.h"

#include <linux/input.h>

namespace iremoted {

namespace {
// The codes that hasMediaKey looks for; they are the same ones lineForKey maps.
constexpr std::uint16_t kMediaKeys[] = {KEY_PLAYPAUSE, KEY_PLAY,     KEY_PAUSE,       KEY_PLAYCD,
                                        KEY_PAUSECD,   KEY_NEXTSONG, KEY_PREVIOUSSONG};
} // namespace

// Maps seven media key codes to lines: the five play and pause codes all give "Play/Pause", and
// next and previous song give "Next" and "Previous".
std::string_view lineForKey(std::uint16_t code) {
    switch (code) {
    case KEY_PLAYPAUSE:
    case KEY_PLAY:
    case KEY_PAUSE:
    case KEY_PLAYCD:
    case KEY_PAUSECD:
        return "Play/Pause";
    case KEY_NEXTSONG:
        return "Next";
    case KEY_PREVIOUSSONG:
        return "Previous";
    default:
        return {};
    }
}

bool hasMediaKey(const unsigned char* keyBits, std::size_t size) {
    for (const std::uint16_t code : kMediaKeys) {
        const std::size_t byte = code / 8;
        // A code beyond the bitmap's size counts as unset.
        if (byte < size && (keyBits[byte] & (1u << (code % 8))) != 0)
            return true;
    }
    return false;
}

} // namespace iremoted

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace iremoted {

// The line written for a media key (play/pause, next, previous), or an empty text for any other key.
std::string_view lineForKey(std::uint16_t code);

// Whether a device's key bitmap (as EVIOCGBIT(EV_KEY, ...) fills it, bit n of byte n / 8 for key
// code n) holds at least one media key.
bool hasMediaKey(const unsigned char* keyBits, std::size_t size);

} // namespace iremoted

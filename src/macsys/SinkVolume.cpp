/*
 * Converts between the sound server's per-channel volumes and the two-channel word. word() picks
 * one channel per side and scales it to 256 steps; levels() scales each half back and spreads it
 * over the given channel map. A level survives the round trip exactly, but a raw volume comes back
 * rounded to a multiple of 256.
 */
#include "macsys/SinkVolume.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The two-channel form's full level against the server's.
constexpr double kFullLevel = 256.0;
constexpr double kServerFullLevel = PA_VOLUME_NORM;

enum class Side { Left, Right, Neither };

// Classifies by the server's position name, so any name containing "left" (front-left, rear-left,
// side-left) counts as left; a position without a name counts as neither.
Side sideOf(pa_channel_position_t position) {
    const char* const name = pa_channel_position_to_string(position);
    if (!name)
        return Side::Neither;
    if (std::strstr(name, "left"))
        return Side::Left;
    if (std::strstr(name, "right"))
        return Side::Right;
    return Side::Neither;
}

std::uint32_t levelOf(pa_volume_t raw) {
    // The server's full 65536 gives 256 and its half, 32768, gives 128; anything above 65535 is
    // clamped to fit a 16-bit half.
    const double level = std::round(raw * kFullLevel / kServerFullLevel);
    return static_cast<std::uint32_t>(std::clamp(level, 0.0, 65535.0));
}

pa_volume_t rawOf(std::uint32_t level) {
    const double raw = std::round(level * kServerFullLevel / kFullLevel);
    return static_cast<pa_volume_t>(std::clamp(raw, 0.0, static_cast<double>(PA_VOLUME_MAX)));
}
} // namespace

std::int32_t SinkVolume::word(const pa_cvolume& volume, const pa_channel_map& channels) {
    // A volume with no channels reads as silence; this also keeps firstOn from reading values[0].
    if (volume.channels == 0)
        return 0;
    const auto firstOn = [&](Side side) {
        // Stops at the shorter of the volume and the map, so neither is read past its end; with no
        // match on the side it falls back to channel 0.
        for (unsigned i = 0; i < volume.channels && i < channels.channels; ++i) {
            if (sideOf(channels.map[i]) == side)
                return volume.values[i];
        }
        return volume.values[0];
    };
    const std::uint32_t left = levelOf(firstOn(Side::Left));
    const std::uint32_t right = levelOf(firstOn(Side::Right));
    // Left 256 and right 128 give 0x00800100.
    return static_cast<std::int32_t>((right << 16) | left);
}

pa_cvolume SinkVolume::levels(std::int32_t word, const pa_channel_map& channels) {
    const auto bits = static_cast<std::uint32_t>(word);
    const std::uint32_t left = bits & 0xFFFF;
    const std::uint32_t right = bits >> 16;
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    volume.channels = channels.channels;
    for (unsigned i = 0; i < channels.channels; ++i) {
        switch (sideOf(channels.map[i])) {
        case Side::Left:
            volume.values[i] = rawOf(left);
            break;
        case Side::Right:
            volume.values[i] = rawOf(right);
            break;
        case Side::Neither:
            // Integer mean: left 256 and right 129 give 192.
            volume.values[i] = rawOf((left + right) / 2);
            break;
        }
    }
    return volume;
}

#pragma once

#include <pulse/channelmap.h>
#include <pulse/volume.h>

#include <cstdint>

// The sound server's channel volumes in the system's two-channel volume word: right channel in the
// high 16 bits, left in the low 16 bits, 0x0100 = full level (the server's 65536). The left level
// is the first channel on the left (any of front, rear, side …), else the first channel; the right
// level likewise. Going back, a channel that is neither left nor right gets the mean of the two.
class SinkVolume {
public:
    static std::int32_t word(const pa_cvolume& volume, const pa_channel_map& channels);
    // The channel volumes for word on the given channels.
    static pa_cvolume levels(std::int32_t word, const pa_channel_map& channels);
};

/*
 * Checks SinkVolume's conversion between PulseAudio per-channel volumes and a packed 32-bit word.
 * In the word, the left level sits in the low 16 bits and the right level in the high 16 bits, and
 * full level (65536) reads as 0x100. word reads each side from its own front channel, a mono
 * channel feeding both. levels writes each side back to its channels and their mean to every other
 * channel. The round-trip test ties the two together.
 */
#include "macsys/SinkVolume.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {
// pa_channel_map_init leaves zero channels, so each position is appended in the order given.
pa_channel_map channelsOf(std::initializer_list<pa_channel_position_t> positions) {
    pa_channel_map map;
    pa_channel_map_init(&map);
    for (const pa_channel_position_t position : positions)
        map.map[map.channels++] = position;
    return map;
}

// An empty list gives a volume with zero channels, as NoChannelsIsSilence needs.
pa_cvolume volumeOf(std::initializer_list<pa_volume_t> values) {
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    for (const pa_volume_t value : values)
        volume.values[volume.channels++] = value;
    return volume;
}

// Only the used channels are copied, so comparisons also check the channel count.
std::vector<pa_volume_t> valuesOf(const pa_cvolume& volume) {
    return {volume.values, volume.values + volume.channels};
}

const pa_channel_map kStereo = channelsOf({PA_CHANNEL_POSITION_FRONT_LEFT, PA_CHANNEL_POSITION_FRONT_RIGHT});
const pa_channel_map kMono = channelsOf({PA_CHANNEL_POSITION_MONO});
// 5.1 as servers order it: front left, front right, centre, bass, rear left, rear right.
const pa_channel_map kSurround = channelsOf({PA_CHANNEL_POSITION_FRONT_LEFT, PA_CHANNEL_POSITION_FRONT_RIGHT,
                                             PA_CHANNEL_POSITION_FRONT_CENTER, PA_CHANNEL_POSITION_LFE,
                                             PA_CHANNEL_POSITION_REAR_LEFT, PA_CHANNEL_POSITION_REAR_RIGHT});
// Right before left: the word still takes each side from its own channel.
const pa_channel_map kSwapped = channelsOf({PA_CHANNEL_POSITION_FRONT_RIGHT, PA_CHANNEL_POSITION_FRONT_LEFT});
} // namespace

TEST(SinkVolume, WordTakesTheFirstChannelOfEachSide) {
    struct Case {
        const char* name;
        pa_cvolume volume;
        pa_channel_map channels;
        std::int32_t word;
    };
    // One step is 65536 / 256: right at half is 32768 / 256 = 0x80 in the high half, giving
    // 0x00800100; in surround, 16384 on the left gives 0x40, and centre, bass and rear are
    // ignored.
    const Case cases[] = {
        {"stereo at full level", volumeOf({65536, 65536}), kStereo, 0x01000100},
        {"stereo, right at half", volumeOf({65536, 32768}), kStereo, 0x00800100},
        {"swapped channels", volumeOf({32768, 65536}), kSwapped, 0x00800100},
        {"mono gives both sides", volumeOf({32768}), kMono, 0x00800080},
        {"surround: front sides", volumeOf({16384, 65536, 0, 0, 0, 0}), kSurround, 0x01000040},
        {"silent", volumeOf({0, 0}), kStereo, 0},
        {"rounded to the nearest step", volumeOf({383, 384}), kStereo, 0x00020001},
        {"above full level", volumeOf({131072, 65536}), kStereo, 0x01000200},
    };
    // Rounding: 383 / 256 is about 1.496, giving 1; 384 / 256 = 1.5, giving 2, hence 0x00020001.
    // Above full, 131072 gives 0x200 and is not clamped.
    for (const Case& c : cases)
        EXPECT_EQ(SinkVolume::word(c.volume, c.channels), c.word) << c.name;
}

TEST(SinkVolume, NoChannelsIsSilence) {
    // Zero channels read as silence, even with a stereo map.
    EXPECT_EQ(SinkVolume::word(volumeOf({}), kStereo), 0);
}

TEST(SinkVolume, LevelsPutEachSideOnItsChannelsAndTheMeanOnTheRest) {
    struct Case {
        const char* name;
        std::int32_t word;
        pa_channel_map channels;
        std::vector<pa_volume_t> values;
    };
    // From 0x00800100 the left side is 0x100 * 256 = 65536 and the right 0x80 * 256 = 32768; mono
    // and the surround centre and bass get the mean, (256 + 128) / 2 = 192, which is 192 * 256 =
    // 49152.
    const Case cases[] = {
        {"full on both", 0x01000100, kStereo, {65536, 65536}},
        {"right at half", 0x00800100, kStereo, {65536, 32768}},
        {"swapped channels", 0x00800100, kSwapped, {32768, 65536}},
        {"mono takes the mean", 0x00800100, kMono, {49152}},
        {"surround", 0x00800100, kSurround, {65536, 32768, 49152, 49152, 65536, 32768}},
        {"silent", 0, kStereo, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valuesOf(SinkVolume::levels(c.word, c.channels)), c.values) << c.name;
}

TEST(SinkVolume, AWordReadsBackUnchanged) {
    // The words include a 1-step right level and a left level of 0xFFFF, far above full level;
    // both survive the round trip.
    for (const std::int32_t word : {0x01000100, 0x00800100, 0x00010002, 0x0000FFFF})
        EXPECT_EQ(SinkVolume::word(SinkVolume::levels(word, kStereo), kStereo), word) << word;
}

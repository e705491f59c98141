/*
 * Tests how MediaKeyReader turns raw input_event records from a file descriptor into the lines
 * "Play/Pause", "Next" and "Previous", and how hasMediaKey judges a key-capability bitmap. The
 * fixture gives the reader the read end of a non-blocking pipe and writes records, or loose bytes,
 * into the write end. Closing the write end plays an unplugged device, which readAvailable reports
 * as Status::Gone. The read helper returns the lines of one readAvailable call and checks the
 * status it returns.
 */
#include "MediaKeyReader.h"
#include "MediaKeys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <linux/input.h>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

using iremoted::MediaKeyReader;

namespace {

// Zero-initialised, so the timestamp fields are zero and only type, code and value matter.
input_event record(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}
input_event press(std::uint16_t code) {
    return record(EV_KEY, code, 1);
}
input_event release(std::uint16_t code) {
    return record(EV_KEY, code, 0);
}
// EV_SYN/SYN_REPORT closes a packet of events. The tests at 638 and 653 show that lines are
// written without waiting for it.
input_event report() {
    return record(EV_SYN, SYN_REPORT, 0);
}

// A device stand-in: the reader reads one end of a pipe that does not block, the test writes the
// records into the other.
class MediaKeyReaderTest : public ::testing::Test {
protected:
    // O_NONBLOCK makes readAvailable return on an empty pipe instead of blocking the test.
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        reader = std::make_unique<MediaKeyReader>(ends[0]);
        writeEnd = ends[1];
    }
    void TearDown() override { unplug(); }

    void send(std::initializer_list<input_event> events) const {
        sendBytes(events.begin(), events.size() * sizeof(input_event));
    }
    // A short or failed write fails the test, so every record is known to be in the pipe before a
    // read.
    void sendBytes(const void* bytes, std::size_t size) const {
        ASSERT_EQ(::write(writeEnd, bytes, size), static_cast<ssize_t>(size));
    }
    // Closing only when writeEnd >= 0 and then setting -1 lets a test unplug early while TearDown
    // calls this again harmlessly.
    void unplug() {
        if (writeEnd >= 0)
            ::close(writeEnd);
        writeEnd = -1;
    }

    // What one read gives, and whether the device is still there.
    std::vector<std::string> read(MediaKeyReader::Status expected = MediaKeyReader::Status::Open) {
        std::vector<std::string> lines;
        // The status is checked, but the lines are returned whatever it is, so a test still sees
        // the presses read before Gone.
        EXPECT_EQ(reader->readAvailable(lines), expected);
        return lines;
    }

    std::unique_ptr<MediaKeyReader> reader;
    int writeEnd = -1;
};

using Lines = std::vector<std::string>;

struct EventCase {
    input_event event;
    const char* line; // nullptr: nothing is written
};

// Gives readable parameter names in failure output; a null line prints as "nothing".
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << "type " << c.event.type << " code " << c.event.code << " value " << c.event.value << " -> "
        << (c.line ? c.line : "nothing");
}

class MediaKeyEventTest : public MediaKeyReaderTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(MediaKeyEventTest, OnlyPressesOfMediaKeysWriteALine) {
    // Each case is followed by a report, so a case that writes nothing cannot pass merely because
    // no packet was closed.
    send({GetParam().event, report()});
    const Lines expected = GetParam().line ? Lines{GetParam().line} : Lines{};
    EXPECT_EQ(read(), expected);
}

// Five key codes all map to "Play/Pause". Value 2 (autorepeat) and value 0 (release) write
// nothing, nor do other keys or non-EV_KEY events that carry a media key's code.
INSTANTIATE_TEST_SUITE_P(
    Events, MediaKeyEventTest,
    ::testing::Values(EventCase{press(KEY_PLAYPAUSE), "Play/Pause"}, EventCase{press(KEY_PLAY), "Play/Pause"},
                      EventCase{press(KEY_PAUSE), "Play/Pause"}, EventCase{press(KEY_PLAYCD), "Play/Pause"},
                      EventCase{press(KEY_PAUSECD), "Play/Pause"}, EventCase{press(KEY_NEXTSONG), "Next"},
                      EventCase{press(KEY_PREVIOUSSONG), "Previous"},
                      // A held key repeating, and the release.
                      EventCase{record(EV_KEY, KEY_NEXTSONG, 2), nullptr},
                      EventCase{release(KEY_NEXTSONG), nullptr},
                      // Other keys, and other kinds of event with a media key's code.
                      EventCase{press(KEY_A), nullptr}, EventCase{press(KEY_VOLUMEUP), nullptr},
                      EventCase{press(KEY_STOPCD), nullptr},
                      EventCase{record(EV_MSC, KEY_PLAYPAUSE, 1), nullptr},
                      EventCase{record(EV_REL, KEY_NEXTSONG, 1), nullptr}));

TEST_F(MediaKeyReaderTest, EveryPressOfOneReadWritesItsLineInOrder) {
    send({press(KEY_NEXTSONG), report(), record(EV_KEY, KEY_NEXTSONG, 2), report(), release(KEY_NEXTSONG),
          report(), press(KEY_A), press(KEY_PREVIOUSSONG), press(KEY_PLAYPAUSE), report()});
    // A single read yields every qualifying press in arrival order; KEY_A, the repeat and the
    // release are skipped.
    EXPECT_EQ(read(), (Lines{"Next", "Previous", "Play/Pause"}));
    // Nothing new: nothing is written again.
    EXPECT_EQ(read(), Lines{});
}

// The first 5 bytes form no whole record, so nothing is written. The reader must keep them until
// the remaining sizeof next - 5 bytes arrive, then count the press once.
TEST_F(MediaKeyReaderTest, ARecordArrivingInPiecesCountsOnceWhole) {
    const input_event next = press(KEY_NEXTSONG);
    const auto* bytes = reinterpret_cast<const char*>(&next);
    sendBytes(bytes, 5);
    EXPECT_EQ(read(), Lines{});
    sendBytes(bytes + 5, sizeof next - 5);
    EXPECT_EQ(read(), Lines{"Next"});
    send({press(KEY_PREVIOUSSONG)});
    EXPECT_EQ(read(), Lines{"Previous"});
}

// Closing the write end after the press still lets the same read return the buffered "Play/Pause"
// together with Status::Gone.
TEST_F(MediaKeyReaderTest, ADeviceThatWentAwayIsGoneAfterItsLastPresses) {
    send({press(KEY_PLAYPAUSE), report()});
    unplug();
    EXPECT_EQ(read(MediaKeyReader::Status::Gone), Lines{"Play/Pause"});
}

TEST(MediaKeysTest, ADeviceQualifiesByAnyOneMediaKey) {
    struct Case {
        std::vector<int> keys;
        bool qualifies;
    };
    const Case cases[] = {
        {{KEY_PLAYPAUSE}, true},
        {{KEY_NEXTSONG}, true},
        {{KEY_PREVIOUSSONG}, true},
        {{KEY_PLAY}, true},
        {{KEY_PAUSECD}, true},
        {{KEY_A, KEY_ENTER}, false},
        {{KEY_VOLUMEUP, KEY_MUTE}, false},
        {{}, false},
        {{KEY_A, KEY_PREVIOUSSONG}, true},
    };
    for (const Case& c : cases) {
        unsigned char bits[(KEY_MAX + 7) / 8 + 1] = {};
        for (const int key : c.keys)
            bits[key / 8] |= static_cast<unsigned char>(1u << (key % 8));
        EXPECT_EQ(iremoted::hasMediaKey(bits, sizeof bits), c.qualifies) << c.keys.size();
    }
    // A bitmap too short to reach the media keys holds none of them.
    unsigned char shortBits[KEY_NEXTSONG / 8] = {};
    // All bits of byte 0 mark keys 0 to 7, none of which is a media key.
    shortBits[0] = 0xff;
    EXPECT_FALSE(iremoted::hasMediaKey(shortBits, sizeof shortBits));
}

} // namespace

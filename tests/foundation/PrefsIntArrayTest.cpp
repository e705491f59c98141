/*
 * Checks the stream form of PrefsIntArray: a signed 32-bit upper bound, which is the element count
 * minus one, followed by that many signed 32-bit values in the stream's byte order. The tests
 * write lists and compare the exact bytes. They read the bytes back into lists that already hold
 * other data. They check that a bad upper bound or a short stream raises an exception without
 * moving the stream or changing the list. A last test checks that clone gives an independent copy.
 */
#include "foundation/PrefsIntArray.h"

#include "platform/BinaryStream.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One list with the bytes it must give on a stream left at its default order, which these
// expectations show is big-endian.
struct StreamForm {
    const char* name;
    std::vector<std::int32_t> values;
    QByteArray bigEndian;
};

// The first word is the upper bound, not the count: an empty list gives -1 (ffffffff), two values
// give 1 and three give 2. INT32_MIN and INT32_MAX check that the sign bit passes through both
// ways.
const StreamForm kStreamForms[] = {
    {"empty", {}, QByteArray::fromHex("ffffffff")},
    {"two values",
     {7, -2},
     QByteArray::fromHex("00000001"
                         "00000007"
                         "fffffffe")},
    {"extremes",
     {INT32_MIN, 0, INT32_MAX},
     QByteArray::fromHex("00000002"
                         "80000000"
                         "00000000"
                         "7fffffff")},
};

TEST(PrefsIntArrayTest, WritesAndReadsTheByteExactStreamForm) {
    for (const StreamForm& form : kStreamForms) {
        SCOPED_TRACE(form.name);
        PrefsIntArray list;
        list.arr = form.values;
        BinaryStream out;
        list.write(out);
        EXPECT_EQ(out.bytes().toHex(), form.bigEndian.toHex());

        PrefsIntArray back;
        back.arr = {99, 98, 97, 96}; // every element is replaced
        BinaryStream in(form.bigEndian);
        back.read(in);
        EXPECT_EQ(back.arr, form.values);
        // Reading must take exactly the bytes that writing made, so nothing is left over.
        EXPECT_TRUE(in.eof());
    }
}

TEST(PrefsIntArrayTest, FollowsTheStreamsPositionAndByteOrder) {
    BinaryStream out;
    // The byte order is set before writing, and the marker bytes on either side check that write
    // appends at the current position.
    out.setLittleEndian(true);
    out.writeUInt8(0xAA);
    PrefsIntArray list;
    list.arr = {1, 256};
    list.write(out);
    out.writeUInt8(0xBB);
    // With little-endian order, {1, 256} gives upper bound 1 as 01000000, then 1 as 01000000 and
    // 256 as 00010000.
    EXPECT_EQ(out.bytes().toHex(), QByteArray("aa"
                                              "01000000"
                                              "01000000"
                                              "00010000"
                                              "bb"));

    BinaryStream in(out.bytes());
    // The reader must be switched to little-endian too, because read follows the stream's order
    // rather than a fixed one.
    in.setLittleEndian(true);
    EXPECT_EQ(in.readUInt8(), 0xAA);
    PrefsIntArray back;
    back.read(in);
    EXPECT_EQ(back.arr, list.arr);
    // The trailing marker is still next, so read took exactly the 12 bytes of the list.
    EXPECT_EQ(in.readUInt8(), 0xBB);
}

TEST(PrefsIntArrayTest, RefusesUpperBoundsThatNoStreamCanHold) {
    struct Case {
        const char* name;
        QByteArray bytes;
        // True when the upper bound is below -1 and OutOfBoundsException is expected; false when
        // the bound asks for more values than bytes remain and EndOfStreamException is expected.
        // For example, 7fffffff asks for 2147483648 values with 4 bytes left, and 00000001 asks
        // for 2 values with 4 bytes left.
        bool belowMinusOne;
    };
    const Case cases[] = {
        {"-2", QByteArray::fromHex("fffffffe"), true},
        {"most negative",
         QByteArray::fromHex("80000000"
                             "00000001"),
         true},
        {"largest",
         QByteArray::fromHex("7fffffff"
                             "00000001"),
         false},
        {"one value short",
         QByteArray::fromHex("00000001"
                             "00000007"),
         false},
        {"half a value",
         QByteArray::fromHex("00000000"
                             "0000"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsIntArray list;
        list.arr = {5};
        // The leading byte and setPosition(1) start the read mid-stream. The position check after
        // the catch then shows that a failed read puts the position back where it began, not at
        // zero.
        BinaryStream in(QByteArray::fromHex("01") + c.bytes);
        in.setPosition(1);
        try {
            list.read(in);
            // Reaching this line means read accepted bytes it must refuse.
            ADD_FAILURE() << "read took the list";
        } catch (const OutOfBoundsException& e) {
            EXPECT_TRUE(c.belowMinusOne) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("below -1"))) << e.message().toStdString();
        } catch (const EndOfStreamException& e) {
            EXPECT_FALSE(c.belowMinusOne) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("left"))) << e.message().toStdString();
        }
        // Nothing taken from the stream, nothing changed in the list.
        EXPECT_EQ(in.position(), 1);
        EXPECT_EQ(list.arr, std::vector<std::int32_t>{5});
    }
}

// Two bytes cannot hold the 4-byte upper bound, so reading fails before any element, and the list
// stays empty.
TEST(PrefsIntArrayTest, StreamTooShortForTheUpperBoundRaisesEndOfStream) {
    PrefsIntArray list;
    BinaryStream in(QByteArray::fromHex("0000"));
    EXPECT_THROW(list.read(in), EndOfStreamException);
    EXPECT_TRUE(list.arr.empty());
}

// The copy must be a new object whose elements and size can change without touching the source, so
// the two never share arr.
TEST(PrefsIntArrayTest, CloneIsIndependent) {
    auto source = std::make_shared<PrefsIntArray>();
    source->arr = {7, -2};
    const PrefsIntArrayPtr copy = source->clone();
    ASSERT_TRUE(copy);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->arr, source->arr);
    copy->arr[0] = 100;
    copy->arr.push_back(3);
    EXPECT_EQ(source->arr, (std::vector<std::int32_t>{7, -2}));
}

} // namespace

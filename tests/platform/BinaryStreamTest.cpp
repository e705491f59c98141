/*
 * Tests BinaryStream, a byte buffer with a position that reads and writes fixed-width integers,
 * floats, raw bytes and strings prefixed by a length byte, in either byte order, and its
 * file-backed form. writeAll and checkAll form a matched pair that is used for the round trips in
 * memory and through a file. Further tests check that failed reads and refused writes leave the
 * position and the bytes unchanged, and that a closed stream throws. The file tests check that a
 * write reaches the target only through a successful close, so a dropped stream or a failed close
 * keeps the previous contents and leaves no extra file behind.
 */
#include "platform/BinaryStream.h"
#include "platform/FolderItem.h"

#include "support/FileSizeLimit.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cmath>

#include <gtest/gtest.h>
#include <limits>

namespace {
// One value of every kind, written in this order by writeAll and read back by checkAll.
void writeAll(BinaryStream& stream) {
    stream.writeInt8(-2);
    stream.writeUInt8(200);
    stream.writeInt16(-2);
    stream.writeUInt16(0x1234);
    stream.writeInt32(-123456789);
    stream.writeUInt32(0xDEADBEEF);
    stream.writeInt64(0x0102030405060708);
    stream.writeDouble(1.5);
    stream.writeSingle(-2.5f);
    // The explicit length 2 keeps the leading zero byte in the array.
    stream.writeBytes(QByteArray("\x00\xff", 2));
    // One length byte, then the characters: 03 61 62 63.
    stream.writePString("abc");
    // An empty string is a single 00 length byte.
    stream.writePString(QByteArray());
}

void checkAll(BinaryStream& stream) {
    EXPECT_EQ(stream.readInt8(), -2);
    EXPECT_EQ(stream.readUInt8(), 200);
    EXPECT_EQ(stream.readInt16(), -2);
    EXPECT_EQ(stream.readUInt16(), 0x1234);
    EXPECT_EQ(stream.readInt32(), -123456789);
    EXPECT_EQ(stream.readUInt32(), 0xDEADBEEF);
    EXPECT_EQ(stream.readInt64(), 0x0102030405060708);
    EXPECT_EQ(stream.readDouble(), 1.5);
    EXPECT_EQ(stream.readSingle(), -2.5f);
    EXPECT_EQ(stream.readBytes(2), QByteArray("\x00\xff", 2));
    EXPECT_EQ(stream.readPString(), QByteArray("abc"));
    EXPECT_EQ(stream.readPString(), QByteArray());
    // Every byte written is consumed, so the write and read sequences agree in width.
    EXPECT_TRUE(stream.eof());
}

// QByteArray::fromHex skips characters that are not hex digits, so the expected strings can group
// bytes with spaces.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

struct ByteOrderCase {
    bool littleEndian;
    const char* expected;
};

class BinaryStreamByteOrder : public ::testing::TestWithParam<ByteOrderCase> {};
} // namespace

TEST_P(BinaryStreamByteOrder, WritesAndReadsByteExactly) {
    const ByteOrderCase& c = GetParam();
    BinaryStream out;
    EXPECT_FALSE(out.littleEndian()); // big-endian unless asked
    out.setLittleEndian(c.littleEndian);
    writeAll(out);
    // Both sides go through toHex(' '), so a mismatch prints as readable bytes.
    EXPECT_EQ(out.bytes().toHex(' '), hex(c.expected).toHex(' '));
    // Writing only appends, so the position ends at the length.
    EXPECT_EQ(out.length(), out.position());

    BinaryStream in(hex(c.expected));
    in.setLittleEndian(c.littleEndian);
    checkAll(in);
}

// Only the multi-byte values change with the order, e.g. Int16 -2 is fffe big-endian and feff
// little-endian; single bytes, raw bytes and strings are identical in both.
INSTANTIATE_TEST_SUITE_P(
    Orders, BinaryStreamByteOrder,
    ::testing::Values(
        ByteOrderCase{false, "fe c8 fffe 1234 f8a432eb deadbeef 0102030405060708 3ff8000000000000 c0200000"
                             " 00ff 03616263 00"},
        ByteOrderCase{true, "fe c8 feff 3412 eb32a4f8 efbeadde 0807060504030201 000000000000f83f 000020c0"
                            " 00ff 03616263 00"}),
    [](const auto& info) { return std::string(info.param.littleEndian ? "LittleEndian" : "BigEndian"); });

TEST(BinaryStream, FloatingPointBitsSurviveUnchanged) {
    // Compared as raw bits, because NaN never compares equal and -0.0 equals 0.0.
    const double doubles[] = {-0.0, std::numeric_limits<double>::infinity(),
                              std::bit_cast<double>(std::uint64_t{0x7FF8000000000123}),
                              std::numeric_limits<double>::denorm_min()};
    BinaryStream stream;
    for (const double value : doubles)
        stream.writeDouble(value);
    stream.writeSingle(std::bit_cast<float>(std::uint32_t{0x7FC00001}));
    stream.setPosition(0);
    for (const double value : doubles)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(stream.readDouble()), std::bit_cast<std::uint64_t>(value));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(stream.readSingle()), 0x7FC00001u);
}

TEST(BinaryStream, ReadingPastTheEndRaisesAndMovesNothing) {
    // Five bytes: 01 02, a length byte 05, then 61 62.
    BinaryStream stream(hex("0102 05 6162"));
    // Eight bytes are needed and five remain; the failed read leaves the position at 0.
    EXPECT_THROW(stream.readInt64(), EndOfStreamException);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_THROW(stream.readBytes(6), EndOfStreamException);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_EQ(stream.readUInt16(), 0x0102);
    // The length byte says 5, two bytes follow.
    EXPECT_THROW(stream.readPString(), EndOfStreamException);
    // The length byte is not consumed either: the position stays at 2.
    EXPECT_EQ(stream.position(), 2);
    EXPECT_EQ(stream.bytesLeft(), 3);
    EXPECT_EQ(stream.readBytes(3), hex("056162"));
    EXPECT_TRUE(stream.eof());
    // Reading zero bytes at the end returns empty instead of throwing.
    EXPECT_EQ(stream.readBytes(0), QByteArray());

    using Read = void (*)(BinaryStream&);
    const Read reads[] = {
        [](BinaryStream& s) { s.readInt8(); },   [](BinaryStream& s) { s.readUInt8(); },
        [](BinaryStream& s) { s.readInt16(); },  [](BinaryStream& s) { s.readUInt16(); },
        [](BinaryStream& s) { s.readInt32(); },  [](BinaryStream& s) { s.readUInt32(); },
        [](BinaryStream& s) { s.readInt64(); },  [](BinaryStream& s) { s.readDouble(); },
        [](BinaryStream& s) { s.readSingle(); }, [](BinaryStream& s) { s.readPString(); },
        [](BinaryStream& s) { s.readBytes(1); },
    };
    for (const Read read : reads) {
        EXPECT_THROW(read(stream), EndOfStreamException);
        // At position 5 every read fails and the position stays put.
        EXPECT_EQ(stream.position(), 5);
    }
    // A negative count throws a different exception than running past the end.
    EXPECT_THROW(stream.readBytes(-1), OutOfBoundsException);
}

TEST(BinaryStream, WritesOverwriteAtThePositionAndExtendAtTheEnd) {
    BinaryStream stream;
    stream.writeUInt32(0x01020304);
    stream.setPosition(1);
    // Writing at position 1 of 01020304 overwrites two bytes and gives 01aabb04.
    stream.writeUInt16(0xAABB);
    EXPECT_EQ(stream.position(), 3);
    EXPECT_EQ(stream.bytes(), hex("01aabb04"));
    stream.setPosition(3);
    // At position 3 the first byte overwrites 04 and the second extends the stream to length 5.
    stream.writeUInt16(0xCCDD);
    EXPECT_EQ(stream.bytes(), hex("01aabbccdd"));
    EXPECT_EQ(stream.length(), 5);

    // Valid positions run from 0 to the length inclusive: 6 is refused and 5 is the end.
    EXPECT_THROW(stream.setPosition(-1), OutOfBoundsException);
    EXPECT_THROW(stream.setPosition(6), OutOfBoundsException);
    stream.setPosition(5);
    EXPECT_TRUE(stream.eof());
    stream.setPosition(1);
    EXPECT_EQ(stream.readUInt16(), 0xAABB);
}

TEST(BinaryStream, RefusedWritesLeaveTheStreamAsItWas) {
    BinaryStream stream;
    stream.writeUInt8(7);
    // 255 is the longest string that a single length byte can count.
    EXPECT_NO_THROW(stream.writePString(QByteArray(255, 'x')));
    const QByteArray before = stream.bytes();
    EXPECT_THROW(stream.writePString(QByteArray(256, 'x')), OutOfBoundsException);
    // The 256-byte string is refused before anything, even its length byte, is written.
    EXPECT_EQ(stream.bytes(), before);

    BinaryStream readOnly(hex("0102"));
    // A stream built from given bytes is read-only.
    EXPECT_FALSE(readOnly.isWritable());
    EXPECT_THROW(readOnly.writeUInt8(9), RuntimeException);
    EXPECT_THROW(readOnly.writePString("a"), RuntimeException);
    EXPECT_EQ(readOnly.bytes(), hex("0102"));
}

TEST(BinaryStream, ClosedStreamRefusesUse) {
    BinaryStream stream(hex("01"));
    EXPECT_TRUE(stream.close());
    // Closing an in-memory stream a second time still returns true.
    EXPECT_TRUE(stream.close());
    EXPECT_THROW(stream.readUInt8(), RuntimeException);
    // Even position() throws once the stream is closed.
    EXPECT_THROW(stream.position(), RuntimeException);
}

class BinaryStreamFileTest : public ::testing::Test {
protected:
    FolderItem item(const QString& name) const { return FolderItem(mFolder.filePath(name).toStdString()); }
    // Hidden files are listed too, so a leftover temporary file would make the checks on entries
    // fail.
    QStringList entries() const { return QDir(mFolder.path()).entryList(QDir::Files | QDir::Hidden); }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(mFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray fileBytes(const QString& name) const {
        QFile file(mFolder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir mFolder;
};

TEST_F(BinaryStreamFileTest, WritesAFileAndReadsItBack) {
    writeFile(QStringLiteral("Timer.prf"), "previous content");
    const FolderItem file = item(QStringLiteral("Timer.prf"));
    std::unique_ptr<BinaryStream> out = BinaryStream::createForWriting(file);
    ASSERT_NE(out, nullptr);
    // The new stream starts empty, not with the previous content of the file.
    EXPECT_EQ(out->length(), 0);
    writeAll(*out);
    const QByteArray written = out->bytes();
    EXPECT_TRUE(out->close());
    EXPECT_EQ(out->lastErrorCode(), 0);
    EXPECT_EQ(fileBytes(QStringLiteral("Timer.prf")), written);
    // Only the target remains after close; nothing written along the way is left behind.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Timer.prf")});

    std::unique_ptr<BinaryStream> in = BinaryStream::openForReading(file);
    ASSERT_NE(in, nullptr);
    // A stream opened for reading refuses writes.
    EXPECT_FALSE(in->isWritable());
    EXPECT_EQ(in->length(), written.size());
    checkAll(*in);
}

TEST_F(BinaryStreamFileTest, UnfinishedWriteKeepsThePreviousFile) {
    writeFile(QStringLiteral("Timer.prf"), "previous content");
    {
        std::unique_ptr<BinaryStream> out = BinaryStream::createForWriting(item(QStringLiteral("Timer.prf")));
        ASSERT_NE(out, nullptr);
        out->writeBytes("half-written");
        // Dropped without close, as when the writer fails half-way.
    }
    // Dropping the stream without close leaves the file as it was.
    EXPECT_EQ(fileBytes(QStringLiteral("Timer.prf")), QByteArray("previous content"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Timer.prf")});
}

TEST_F(BinaryStreamFileTest, FilesThatCannotBeOpenedGiveNoStream) {
    QString reason;
    // A file that cannot be opened gives nullptr and a non-empty reason.
    EXPECT_EQ(BinaryStream::openForReading(item(QStringLiteral("missing.prf")), &reason), nullptr);
    EXPECT_FALSE(reason.isEmpty());

    ASSERT_TRUE(QDir(mFolder.path()).mkdir(QStringLiteral("folder")));
    reason.clear();
    EXPECT_EQ(BinaryStream::openForReading(item(QStringLiteral("folder")), &reason), nullptr);
    EXPECT_FALSE(reason.isEmpty());

    reason.clear();
    EXPECT_EQ(BinaryStream::createForWriting(item(QStringLiteral("no/such/folder.prf")), &reason), nullptr);
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(BinaryStreamFileTest, FailedCloseKeepsThePreviousFile) {
    // A name that leaves no room for the temporary name beside it: putting the new file in place fails.
    const QString longName = QString(250, QLatin1Char('p')) + QStringLiteral(".prf");
    writeFile(longName, "previous content");
    std::unique_ptr<BinaryStream> out = BinaryStream::createForWriting(item(longName));
    // Creation may already fail here; the checks after the block hold either way.
    if (out) { // refused at once, or at close: either way the previous file stays
        out->writeBytes("new content");
        EXPECT_FALSE(out->close());
        EXPECT_NE(out->lastErrorCode(), 0);
        EXPECT_TRUE(out->lastErrorMessage().contains(longName)) << out->lastErrorMessage().toStdString();
        // A file stream that failed to close keeps returning false, unlike the in-memory stream
        // closed twice above.
        EXPECT_FALSE(out->close());
    }
    EXPECT_EQ(fileBytes(longName), QByteArray("previous content"));
    EXPECT_EQ(entries(), QStringList{longName});
}

TEST_F(BinaryStreamFileTest, CloseThatFailsHalfWayKeepsThePreviousFile) {
    writeFile(QStringLiteral("Timer.prf"), "previous content");
    std::unique_ptr<BinaryStream> out = BinaryStream::createForWriting(item(QStringLiteral("Timer.prf")));
    ASSERT_NE(out, nullptr);
    // 8000 bytes, well past the 4096-byte limit set below.
    out->writeBytes(QByteArray(8000, 'n'));
    {
        // The new file grows past what this process may write: the last writes fail.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(out->close());
    }
    EXPECT_NE(out->lastErrorCode(), 0);
    EXPECT_EQ(fileBytes(QStringLiteral("Timer.prf")), QByteArray("previous content"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Timer.prf")});
}

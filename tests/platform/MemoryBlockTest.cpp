/*
 * Tests for MemoryBlock. Multi-byte reads and writes follow the block's current byte order, and
 * any access reaching past either end raises OutOfBoundsException.
 */
#include "platform/MemoryBlock.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

TEST(MemoryBlock, ReadsAndWritesInItsByteOrder) {
    MemoryBlock block(6);
    block.setLittleEndian(false);
    block.setInt32At(0, -2);
    block.setUInt16At(4, 0x2000);
    EXPECT_EQ(block.bytes(), QByteArray::fromHex("fffffffe2000"));
    EXPECT_EQ(block.int32At(0), -2);
    block.setLittleEndian(true);
    // The bytes 20 00, written big-endian as 0x2000, read back little-endian as 0x0020.
    EXPECT_EQ(block.uint16At(4), 0x0020);
    block.setInt32At(0, 1);
    EXPECT_EQ(block.bytes().left(4), QByteArray::fromHex("01000000"));
}

TEST(MemoryBlock, AccessOutsideTheBlockRaises) {
    MemoryBlock block(4);
    // Four bytes from offset 1 would end at 5, past the 4-byte block.
    EXPECT_THROW(block.int32At(1), OutOfBoundsException);
    EXPECT_THROW(block.byteAt(4), OutOfBoundsException);
    EXPECT_THROW(block.byteAt(-1), OutOfBoundsException);
    EXPECT_THROW(block.stringValue(2, 3), OutOfBoundsException);
    EXPECT_NO_THROW(block.byteAt(3));
}

TEST(MemoryBlock, StringValueIsUtf8) {
    MemoryBlock block(QByteArray("x\xc3\xa9y"));
    // Two bytes from offset 1 are the UTF-8 form of one character.
    EXPECT_EQ(block.stringValue(1, 2), QString::fromUtf8("\xc3\xa9"));
}

/*
 * Gives bounds-checked integer and text access to a block's bytes. Every typed accessor goes
 * through readUnsigned or writeUnsigned, which check the range first and then build or split the
 * value one byte at a time in the block's byte order.
 */
#include "platform/MemoryBlock.h"

#include "platform/RuntimeException.h"

void MemoryBlock::check(qsizetype offset, qsizetype length) const {
    // Compares offset with size minus length rather than adding offset and length, so a huge
    // length cannot overflow the sum; size 4, offset 2, length 4 gives 2 > 0 and throws.
    if (offset < 0 || length < 0 || offset > mBytes.size() - length)
        throw OutOfBoundsException(
            QStringLiteral("MemoryBlock access at %1 of %2 bytes").arg(offset).arg(length));
}

std::uint64_t MemoryBlock::readUnsigned(qsizetype offset, int width) const {
    check(offset, width);
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        // Bytes are shifted in most significant first, so little-endian starts from the last byte:
        // bytes 01 02 read as 0x0201 little-endian and 0x0102 big-endian.
        const int index = mLittleEndian ? width - 1 - i : i;
        value = (value << 8) | static_cast<std::uint8_t>(mBytes[offset + index]);
    }
    return value;
}

void MemoryBlock::writeUnsigned(qsizetype offset, int width, std::uint64_t value) {
    check(offset, width);
    for (int i = 0; i < width; ++i) {
        // The value is consumed low byte first, so little-endian puts it at the lowest index and
        // big-endian at the highest.
        const int index = mLittleEndian ? i : width - 1 - i;
        mBytes[offset + index] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

std::uint8_t MemoryBlock::byteAt(qsizetype offset) const {
    return static_cast<std::uint8_t>(readUnsigned(offset, 1));
}

void MemoryBlock::setByteAt(qsizetype offset, std::uint8_t value) {
    writeUnsigned(offset, 1, value);
}

std::uint16_t MemoryBlock::uint16At(qsizetype offset) const {
    return static_cast<std::uint16_t>(readUnsigned(offset, 2));
}

void MemoryBlock::setUInt16At(qsizetype offset, std::uint16_t value) {
    writeUnsigned(offset, 2, value);
}

std::int32_t MemoryBlock::int32At(qsizetype offset) const {
    // Going through uint32_t keeps the four bytes' bit pattern, so 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readUnsigned(offset, 4)));
}

void MemoryBlock::setInt32At(qsizetype offset, std::int32_t value) {
    writeUnsigned(offset, 4, static_cast<std::uint32_t>(value));
}

QString MemoryBlock::stringValue(qsizetype offset, qsizetype length) const {
    check(offset, length);
    return QString::fromUtf8(mBytes.constData() + offset, length);
}

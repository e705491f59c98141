#pragma once

#include "platform/Object.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A block of raw bytes, shared by reference. Multi-byte reads and writes use the block's byte
// order (little-endian unless changed). An access outside the block raises OutOfBoundsException.
class MemoryBlock : public Object {
public:
    explicit MemoryBlock(qsizetype size = 0) : mBytes(size, '\0') {}
    explicit MemoryBlock(QByteArray bytes) : mBytes(std::move(bytes)) {}

    qsizetype size() const { return mBytes.size(); }
    const QByteArray& bytes() const { return mBytes; }
    QByteArray& bytes() { return mBytes; }

    bool littleEndian() const { return mLittleEndian; }
    void setLittleEndian(bool value) { mLittleEndian = value; }

    std::uint8_t byteAt(qsizetype offset) const;
    void setByteAt(qsizetype offset, std::uint8_t value);
    std::uint16_t uint16At(qsizetype offset) const;
    void setUInt16At(qsizetype offset, std::uint16_t value);
    std::int32_t int32At(qsizetype offset) const;
    void setInt32At(qsizetype offset, std::int32_t value);
    // The bytes of [offset, offset + length) taken as UTF-8 text.
    QString stringValue(qsizetype offset, qsizetype length) const;

    friend bool operator==(const MemoryBlock& a, const MemoryBlock& b) { return a.mBytes == b.mBytes; }

private:
    void check(qsizetype offset, qsizetype length) const;
    std::uint64_t readUnsigned(qsizetype offset, int width) const;
    void writeUnsigned(qsizetype offset, int width, std::uint64_t value);

    QByteArray mBytes;
    bool mLittleEndian = true;
};

using MemoryBlockPtr = std::shared_ptr<MemoryBlock>;

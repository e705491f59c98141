/*
 * Reads and writes an Int32 list as its upper bound followed by the values. The bound taken from
 * the stream is checked before anything is allocated, and clone copies the list by value.
 */
#include "foundation/PrefsIntArray.h"

#include "platform/BinaryStream.h"
#include "platform/RuntimeException.h"

void PrefsIntArray::read(BinaryStream& stream) {
    const qint64 start = stream.position();
    const std::int32_t upperBound = stream.readInt32();
    // The bound comes from a file: it is checked against what the stream holds before anything is
    // allocated, so a damaged file can't ask for gigabytes.
    if (upperBound < -1) {
        stream.setPosition(start);
        throw OutOfBoundsException(
            QStringLiteral("The list's upper bound %1 is below -1: this is no list of integers")
                .arg(upperBound));
    }
    // Upper bound 2 means three values, so 4 * 3 = 12 bytes; bound -1 gives 0, so an empty list
    // always fits. The 64-bit product cannot overflow for any Int32 bound.
    const qint64 needed = 4 * (static_cast<qint64>(upperBound) + 1);
    if (needed > stream.bytesLeft()) {
        const qint64 left = stream.bytesLeft();
        stream.setPosition(start);
        throw EndOfStreamException(
            QStringLiteral("The list's upper bound %1 needs %2 bytes, but only %3 are left")
                .arg(upperBound)
                .arg(needed)
                .arg(left));
    }
    std::vector<std::int32_t> values(static_cast<std::size_t>(upperBound) + 1);
    for (std::int32_t& value : values)
        value = stream.readInt32();
    // arr is replaced only after every value has been read, so a throw partway through leaves arr
    // as it was.
    arr = std::move(values);
}

void PrefsIntArray::write(BinaryStream& stream) const {
    // An empty arr writes -1, the bound that read accepts for an empty list.
    stream.writeInt32(static_cast<std::int32_t>(arr.size()) - 1);
    for (const std::int32_t value : arr)
        stream.writeInt32(value);
}

std::shared_ptr<PrefsIntArray> PrefsIntArray::clone() const {
    auto copy = std::make_shared<PrefsIntArray>();
    copy->arr = arr;
    return copy;
}

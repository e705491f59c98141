#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class BinaryStream;

// A list of Int32 values with a binary stream form: the Int32 upper bound U (-1 for an empty list),
// then the values arr[0] ... arr[U], each an Int32, in the byte order of the stream given.
class PrefsIntArray : public Object {
public:
    PrefsIntArray() = default;

    // Reads the stream form at the stream's position and replaces arr by it. An upper bound below
    // -1, or one whose values need more bytes than the stream has left, is refused before anything
    // is taken: OutOfBoundsException or EndOfStreamException, with the stream's position and arr as
    // they were.
    virtual void read(BinaryStream& stream);
    // Writes the stream form of arr at the stream's position.
    virtual void write(BinaryStream& stream) const;
    // A new object with its own copy of arr.
    virtual std::shared_ptr<PrefsIntArray> clone() const;

    std::vector<std::int32_t> arr;
};

using PrefsIntArrayPtr = std::shared_ptr<PrefsIntArray>;

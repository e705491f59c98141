#pragma once

#include "platform/BinaryStream.h"

#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

// Byte-exact files of the previous version's preference format, written field by field with a
// big-endian stream, independent of the reader under test.
namespace PreviousPrefsFile {

// Every byte with its two halves exchanged: "abc" (61 62 63) is stored as 16 26 36.
inline QByteArray swapped(QByteArray bytes) {
    for (char& b : bytes) {
        const auto v = static_cast<unsigned char>(b);
        b = static_cast<char>(((v << 4) | (v >> 4)) & 0xFF);
    }
    return bytes;
}

// One section body; keys and texts are given as their Mac OS Roman bytes.
class Body {
public:
    Body& integer(const QByteArray& key, std::int32_t value) {
        head(key, 2);
        out.writeInt32(value);
        return *this;
    }
    Body& real(const QByteArray& key, double value) {
        head(key, 5);
        out.writeDouble(value);
        return *this;
    }
    Body& date(const QByteArray& key, double seconds) {
        head(key, 7);
        out.writeDouble(seconds);
        return *this;
    }
    Body& text(const QByteArray& key, const QByteArray& value) {
        head(key, 8);
        out.writeInt16(static_cast<std::int16_t>(value.size()));
        out.writeBytes(swapped(value));
        return *this;
    }
    Body& flag(const QByteArray& key, bool value) {
        head(key, 11);
        out.writeUInt8(value ? 1 : 0);
        return *this;
    }
    Body& intList(const QByteArray& key, const std::vector<std::int32_t>& values) {
        head(key, 20);
        out.writeInt32(static_cast<std::int32_t>(values.size()) - 1);
        for (const std::int32_t v : values)
            out.writeInt32(v);
        return *this;
    }
    // An item head with any type code, followed by raw bytes.
    Body& raw(const QByteArray& key, std::uint8_t type, const QByteArray& value) {
        head(key, type);
        out.writeBytes(value);
        return *this;
    }
    QByteArray bytes() const { return out.bytes(); }

private:
    void head(const QByteArray& key, std::uint8_t type) {
        out.writePString(swapped(key));
        out.writeUInt8(type);
    }
    BinaryStream out;
};

// The bodies back to back, then the directory: each name with the offset one past its body.
inline QByteArray file(const std::vector<std::pair<QByteArray, QByteArray>>& sections) {
    BinaryStream out;
    for (const auto& section : sections)
        out.writeBytes(section.second);
    std::int32_t end = 0;
    for (const auto& section : sections) {
        end += static_cast<std::int32_t>(section.second.size());
        out.writePString(swapped(section.first));
        out.writeInt32(end);
    }
    return out.bytes();
}

} // namespace PreviousPrefsFile

#pragma once

#include "platform/RuntimeException.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class FolderItem;
class QSaveFile;

// A read asked for more bytes than the stream holds after its position.
class EndOfStreamException : public RuntimeException {
public:
    explicit EndOfStreamException(const QString& message = QStringLiteral("Read past the end of the stream"))
        : RuntimeException(message) {}
};

// A stream of bytes, read and written byte-exactly at a position: in memory, from a file, or into a
// file. Numbers are big-endian unless littleEndian is set.
//
// A read either takes all its bytes and moves the position past them, or raises EndOfStreamException
// and moves nothing. A write at the position overwrites the bytes there and extends the stream at its
// end. Writing to a stream made for reading, and any use after close, raise RuntimeException.
//
// A stream into a file writes a new file beside the target and puts it in the target's place only
// when close succeeds; a stream dropped without close leaves the previous file as it was.
class BinaryStream {
public:
    // Reads the bytes given.
    explicit BinaryStream(QByteArray bytes);
    // An empty stream in memory to write into (and read back from); bytes() gives what it holds.
    BinaryStream();
    ~BinaryStream();

    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    // The file's content, or nullptr when it cannot be read; the reason then in errorMessage.
    static std::unique_ptr<BinaryStream> openForReading(const FolderItem& file,
                                                        QString* errorMessage = nullptr);
    // An empty stream that replaces the file on close, or nullptr when the file cannot be written there
    // (missing or read-only folder, a read-only file); the reason then in errorMessage.
    static std::unique_ptr<BinaryStream> createForWriting(const FolderItem& file,
                                                          QString* errorMessage = nullptr);

    bool littleEndian() const { return mLittleEndian; }
    void setLittleEndian(bool value) { mLittleEndian = value; }
    bool isWritable() const { return mWritable; }

    qint64 position() const;
    // OutOfBoundsException outside 0 ... length().
    void setPosition(qint64 position);
    qint64 length() const;
    qint64 bytesLeft() const;
    bool eof() const;
    // Everything the stream holds.
    const QByteArray& bytes() const;

    std::int8_t readInt8();
    std::uint8_t readUInt8();
    std::int16_t readInt16();
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::uint32_t readUInt32();
    std::int64_t readInt64();
    double readDouble();
    float readSingle();
    // Exactly count bytes (OutOfBoundsException for a negative count).
    QByteArray readBytes(qint64 count);
    // One length byte, then that many bytes.
    QByteArray readPString();

    void writeInt8(std::int8_t value);
    void writeUInt8(std::uint8_t value);
    void writeInt16(std::int16_t value);
    void writeUInt16(std::uint16_t value);
    void writeInt32(std::int32_t value);
    void writeUInt32(std::uint32_t value);
    void writeInt64(std::int64_t value);
    void writeDouble(double value);
    void writeSingle(float value);
    void writeBytes(const QByteArray& bytes);
    // OutOfBoundsException for more than 255 bytes: the length byte cannot say more.
    void writePString(const QByteArray& bytes);

    // Ends the stream. A stream into a file is written and put in the file's place now; false when
    // that fails (the previous file then stays, the reason in lastErrorCode and lastErrorMessage).
    // Closing again gives the first result.
    bool close();
    int lastErrorCode() const { return mLastErrorCode; }
    const QString& lastErrorMessage() const { return mLastErrorMessage; }

private:
    BinaryStream(QByteArray bytes, bool writable);

    void requireOpen() const;
    const char* take(qint64 count);
    void put(const char* data, qint64 count);
    std::uint64_t readUnsigned(int width);
    void writeUnsigned(std::uint64_t value, int width);

    QByteArray mBytes;
    qint64 mPosition = 0;
    bool mLittleEndian = false;
    bool mWritable = false;
    bool mClosed = false;
    // The new file, open from creation on so that a target that cannot be written is known at once.
    std::unique_ptr<QSaveFile> mTarget;
    int mLastErrorCode = 0;
    QString mLastErrorMessage;
};

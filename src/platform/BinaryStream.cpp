/*
 * Keeps the whole content in a QByteArray with a position. Every typed read goes through take and
 * every typed write through put, each after requireOpen. Numbers are assembled byte by byte in
 * readUnsigned and writeUnsigned, honouring mLittleEndian, and floating-point values travel as
 * their bit patterns. A stream for a file holds an open QSaveFile and hands it the buffer only in
 * close, so that is where a write error first shows.
 */
#include "platform/BinaryStream.h"

#include "platform/FolderItem.h"

#include <QSaveFile>
#include <bit>

// The constructor the others delegate to; writable decides whether put accepts bytes.
BinaryStream::BinaryStream(QByteArray bytes, bool writable) : mBytes(std::move(bytes)), mWritable(writable) {}

BinaryStream::BinaryStream(QByteArray bytes) : BinaryStream(std::move(bytes), false) {}

BinaryStream::BinaryStream() : BinaryStream(QByteArray(), true) {}

// Without a commit the QSaveFile discards the new file, so the previous one stays.
BinaryStream::~BinaryStream() = default;

// Reads the entire file into memory at once, so the stream never touches the file again and its
// length stays fixed.
std::unique_ptr<BinaryStream> BinaryStream::openForReading(const FolderItem& file, QString* errorMessage) {
    QByteArray bytes;
    if (!file.readAll(bytes)) {
        if (errorMessage)
            *errorMessage = file.lastErrorMessage();
        return nullptr;
    }
    return std::unique_ptr<BinaryStream>(new BinaryStream(std::move(bytes), false));
}

// Opens the QSaveFile before any byte is written, so a folder or file that cannot be written is
// reported here rather than at close.
std::unique_ptr<BinaryStream> BinaryStream::createForWriting(const FolderItem& file, QString* errorMessage) {
    auto target = std::make_unique<QSaveFile>(file.absolutePath());
    if (!target->open(QIODevice::WriteOnly)) {
        if (errorMessage)
            *errorMessage = target->errorString();
        return nullptr;
    }
    std::unique_ptr<BinaryStream> stream(new BinaryStream(QByteArray(), true));
    stream->mTarget = std::move(target);
    return stream;
}

void BinaryStream::requireOpen() const {
    if (mClosed)
        throw RuntimeException(QStringLiteral("The stream is closed"));
}

qint64 BinaryStream::position() const {
    requireOpen();
    return mPosition;
}

void BinaryStream::setPosition(qint64 position) {
    requireOpen();
    // A position equal to the size is allowed: it is the end, where reads fail and writes append.
    if (position < 0 || position > mBytes.size())
        throw OutOfBoundsException(
            QStringLiteral("Stream position %1 outside 0 to %2").arg(position).arg(mBytes.size()));
    mPosition = position;
}

qint64 BinaryStream::length() const {
    requireOpen();
    return mBytes.size();
}

qint64 BinaryStream::bytesLeft() const {
    requireOpen();
    return mBytes.size() - mPosition;
}

bool BinaryStream::eof() const {
    return bytesLeft() == 0;
}

const QByteArray& BinaryStream::bytes() const {
    requireOpen();
    return mBytes;
}

// Returns a pointer into mBytes that is valid only until the buffer changes. The size check comes
// before mPosition moves, which is what keeps a failed read from moving anything.
const char* BinaryStream::take(qint64 count) {
    requireOpen();
    if (count < 0)
        throw OutOfBoundsException(QStringLiteral("Cannot read %1 bytes").arg(count));
    if (count > mBytes.size() - mPosition)
        throw EndOfStreamException(QStringLiteral("Reading %1 bytes at position %2 of a stream of %3 bytes")
                                       .arg(count)
                                       .arg(mPosition)
                                       .arg(mBytes.size()));
    const char* data = mBytes.constData() + mPosition;
    mPosition += count;
    return data;
}

// Example: with 4 bytes and the position at 3, writing 2 bytes gives overlap 1, so one byte is
// replaced by two and the stream grows to 5 bytes; at the end the overlap is 0 and the write is a
// pure append.
void BinaryStream::put(const char* data, qint64 count) {
    requireOpen();
    if (!mWritable)
        throw RuntimeException(QStringLiteral("The stream is not open for writing"));
    const qint64 overlap = std::min(count, static_cast<qint64>(mBytes.size()) - mPosition);
    mBytes.replace(mPosition, overlap, data, count);
    mPosition += count;
}

// Builds the value most significant byte first: big-endian takes the bytes in order, little-endian
// from last to first. Bytes 01 02 give 0x0102 big-endian and 0x0201 little-endian.
std::uint64_t BinaryStream::readUnsigned(int width) {
    const auto* data = reinterpret_cast<const unsigned char*>(take(width));
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | data[mLittleEndian ? width - 1 - i : i];
    return value;
}

// Emits the lowest byte first, placing it at the end for big-endian or at the start for
// little-endian; bits above width bytes are dropped.
void BinaryStream::writeUnsigned(std::uint64_t value, int width) {
    char data[8];
    for (int i = 0; i < width; ++i) {
        data[mLittleEndian ? i : width - 1 - i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
    put(data, width);
}

std::int8_t BinaryStream::readInt8() {
    return static_cast<std::int8_t>(readUnsigned(1));
}

std::uint8_t BinaryStream::readUInt8() {
    return static_cast<std::uint8_t>(readUnsigned(1));
}

// The narrowing cast gives the value its two's-complement meaning: big-endian bytes FF FE read as
// 0xFFFE, which becomes -2.
std::int16_t BinaryStream::readInt16() {
    return static_cast<std::int16_t>(readUnsigned(2));
}

std::uint16_t BinaryStream::readUInt16() {
    return static_cast<std::uint16_t>(readUnsigned(2));
}

std::int32_t BinaryStream::readInt32() {
    return static_cast<std::int32_t>(readUnsigned(4));
}

std::uint32_t BinaryStream::readUInt32() {
    return static_cast<std::uint32_t>(readUnsigned(4));
}

std::int64_t BinaryStream::readInt64() {
    return static_cast<std::int64_t>(readUnsigned(8));
}

double BinaryStream::readDouble() {
    return std::bit_cast<double>(readUnsigned(8));
}

float BinaryStream::readSingle() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(readUnsigned(4)));
}

QByteArray BinaryStream::readBytes(qint64 count) {
    const char* data = take(count);
    return QByteArray(data, count);
}

// A string of 3 bytes needs 4 bytes in the stream. When the length byte itself is missing,
// readUInt8 throws before anything has moved.
QByteArray BinaryStream::readPString() {
    const qint64 start = position();
    const qint64 count = readUInt8();
    try {
        return readBytes(count);
    } catch (const EndOfStreamException&) {
        mPosition = start; // a failed read moves nothing, the length byte included
        throw;
    }
}

void BinaryStream::writeInt8(std::int8_t value) {
    writeUnsigned(static_cast<std::uint8_t>(value), 1);
}

void BinaryStream::writeUInt8(std::uint8_t value) {
    writeUnsigned(value, 1);
}

void BinaryStream::writeInt16(std::int16_t value) {
    writeUnsigned(static_cast<std::uint16_t>(value), 2);
}

void BinaryStream::writeUInt16(std::uint16_t value) {
    writeUnsigned(value, 2);
}

void BinaryStream::writeInt32(std::int32_t value) {
    writeUnsigned(static_cast<std::uint32_t>(value), 4);
}

void BinaryStream::writeUInt32(std::uint32_t value) {
    writeUnsigned(value, 4);
}

void BinaryStream::writeInt64(std::int64_t value) {
    writeUnsigned(static_cast<std::uint64_t>(value), 8);
}

void BinaryStream::writeDouble(double value) {
    writeUnsigned(std::bit_cast<std::uint64_t>(value), 8);
}

void BinaryStream::writeSingle(float value) {
    writeUnsigned(std::bit_cast<std::uint32_t>(value), 4);
}

void BinaryStream::writeBytes(const QByteArray& bytes) {
    put(bytes.constData(), bytes.size());
}

void BinaryStream::writePString(const QByteArray& bytes) {
    if (bytes.size() > 255)
        throw OutOfBoundsException(
            QStringLiteral("A short string holds at most 255 bytes, not %1").arg(bytes.size()));
    // One write for both parts: a refused write leaves no length byte behind.
    QByteArray data;
    data.reserve(bytes.size() + 1);
    data.append(static_cast<char>(bytes.size()));
    data.append(bytes);
    writeBytes(data);
}

// The buffer is written, flushed and committed in that order, so the target is replaced only when
// all three succeed. The error code falls back to WriteError when Qt reports none, so a second
// close still reports the failure.
bool BinaryStream::close() {
    if (mClosed)
        return mLastErrorCode == 0;
    mClosed = true;
    if (!mTarget)
        return true;
    const std::unique_ptr<QSaveFile> target = std::move(mTarget);
    if (target->write(mBytes) != mBytes.size() || !target->flush() || !target->commit()) {
        mLastErrorCode = target->error() != QFileDevice::NoError ? target->error() : QFileDevice::WriteError;
        mLastErrorMessage = QStringLiteral("The file “%1” could not be written: %2")
                                .arg(target->fileName(), target->errorString());
        target->cancelWriting();
        return false;
    }
    return true;
}

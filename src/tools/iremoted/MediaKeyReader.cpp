/*
 * Reads input_event records from a non-blocking descriptor. readAvailable drains the descriptor in
 * chunks and appends the bytes to a pending buffer. takeRecords then turns each whole record into
 * a line, keeping a partial record for the next read. The reader owns the descriptor: a move hands
 * it over and leaves -1 behind, and the destructor and move assignment close any that is open.
 */
#include "MediaKeyReader.h"

#include "MediaKeys.h"

#include <cerrno>
#include <cstring>
#include <linux/input.h>
#include <unistd.h>
#include <utility>

namespace iremoted {

namespace {
// The value of an EV_KEY event for a press; releases (0) and auto-repeats (2) are skipped.
constexpr int kKeyPress = 1;
} // namespace

MediaKeyReader::MediaKeyReader(int fd, std::string name) : mFd(fd), mName(std::move(name)) {}

MediaKeyReader::~MediaKeyReader() {
    if (mFd >= 0)
        ::close(mFd);
}

MediaKeyReader::MediaKeyReader(MediaKeyReader&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mName(std::move(other.mName)), mPending(std::move(other.mPending)) {}

MediaKeyReader& MediaKeyReader::operator=(MediaKeyReader&& other) noexcept {
    if (this != &other) {
        if (mFd >= 0)
            ::close(mFd);
        mFd = std::exchange(other.mFd, -1);
        mName = std::move(other.mName);
        mPending = std::move(other.mPending);
    }
    return *this;
}

MediaKeyReader::Status MediaKeyReader::readAvailable(std::vector<std::string>& lines) {
    char chunk[sizeof(input_event) * 64];
    for (;;) {
        const ssize_t count = ::read(mFd, chunk, sizeof chunk);
        if (count > 0) {
            mPending.append(chunk, static_cast<std::size_t>(count));
            takeRecords(lines);
            // More may be waiting, so reading goes on until EAGAIN or the end.
            continue;
        }
        if (count == 0)
            return Status::Gone;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return Status::Open;
        // ENODEV once the device is unplugged; any other error leaves nothing to read either.
        return Status::Gone;
    }
}

void MediaKeyReader::takeRecords(std::vector<std::string>& lines) {
    std::size_t offset = 0;
    // Only whole records are taken. With records of 24 bytes and 50 bytes pending, two are taken
    // and 2 bytes stay for the next read.
    for (; offset + sizeof(input_event) <= mPending.size(); offset += sizeof(input_event)) {
        input_event event;
        std::memcpy(&event, mPending.data() + offset, sizeof event);
        if (event.type != EV_KEY || event.value != kKeyPress)
            continue;
        const std::string_view line = lineForKey(event.code);
        if (!line.empty())
            lines.emplace_back(line);
    }
    mPending.erase(0, offset);
}

} // namespace iremoted

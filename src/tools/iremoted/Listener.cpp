/*
 * Runs the listening loop. Each step polls every held device and, last, the folder watch. It reads
 * the devices that are ready and drops those that are gone, then opens the new event devices the
 * watch reports, and then writes the collected lines. Readers are known by their entry name. The
 * watch is replaced by an inactive one when its descriptor fails. A step ends the loop when no
 * device is left and nothing is watched, when stop is set, when ppoll fails other than by a
 * signal, or when the output cannot be written.
 */
#include "Listener.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <string>
#include <utility>

namespace iremoted {

namespace {

bool writeLines(const std::vector<std::string>& lines, std::FILE* out) {
    for (const std::string& line : lines) {
        if (std::fputs(line.c_str(), out) == EOF || std::fputc('\n', out) == EOF)
            return false;
    }
    // Flushes only when something was written, so a step without presses does not touch the
    // output. A failed write or flush ends the listening as OutputClosed.
    return lines.empty() || std::fflush(out) == 0;
}

} // namespace

Listener::Listener(std::vector<MediaKeyReader> readers, std::FILE* out, FolderWatch watch, DeviceOpener open)
    : mReaders(std::move(readers)), mOut(out), mWatch(std::move(watch)), mOpen(std::move(open)) {}

std::optional<ListenEnd> Listener::step(const sigset_t* waitMask, const volatile std::sig_atomic_t& stop) {
    // This is checked before stop, so a listener with nothing left reports DevicesGone even when a
    // stop is pending.
    if (mReaders.empty() && !mWatch.active())
        return ListenEnd::DevicesGone;
    if (stop)
        return ListenEnd::Stopped;

    // The devices first, the folder watch last.
    std::vector<pollfd> waits;
    waits.reserve(mReaders.size() + 1);
    for (const MediaKeyReader& reader : mReaders)
        waits.push_back({reader.fd(), POLLIN, 0});
    if (mWatch.active())
        waits.push_back({mWatch.fd(), POLLIN, 0});
    // There is no timeout: ppoll waits until a descriptor is ready or a signal that waitMask lets
    // in arrives. A stop signal blocked between the check above and this call is delivered during
    // the wait, and ppoll then fails with EINTR.
    if (::ppoll(waits.data(), waits.size(), nullptr, waitMask) < 0) {
        if (errno == EINTR)
            return std::nullopt;
        return ListenEnd::DevicesGone;
    }

    std::vector<short> deviceEvents;
    deviceEvents.reserve(mReaders.size());
    // The first entries of waits belong to the readers, in order; the watch's entry, when present,
    // is the last.
    for (std::size_t i = 0; i < mReaders.size(); ++i)
        deviceEvents.push_back(waits[i].revents);
    const short watchEvents = mWatch.active() ? waits.back().revents : 0;

    std::vector<std::string> lines;
    // A device unplugged and plugged in again may come back under the same name: it is dropped
    // before the folder's news are looked at, so that the new one is not taken for one held.
    readDevices(deviceEvents, lines);
    if (watchEvents & POLLIN)
        takeFolderChanges();
    else if (watchEvents & (POLLERR | POLLHUP | POLLNVAL))
        mWatch = FolderWatch();
    if (!writeLines(lines, mOut))
        return ListenEnd::OutputClosed;
    return std::nullopt;
}

ListenEnd Listener::run(const sigset_t* waitMask, const volatile std::sig_atomic_t& stop) {
    for (;;) {
        if (const std::optional<ListenEnd> end = step(waitMask, stop))
            return *end;
    }
}

void Listener::readDevices(const std::vector<short>& events, std::vector<std::string>& lines) {
    std::vector<MediaKeyReader> remaining;
    remaining.reserve(mReaders.size());
    for (std::size_t i = 0; i < mReaders.size(); ++i) {
        // POLLNVAL means the descriptor is not open. With POLLHUP or POLLERR the reader still
        // reads once, so presses that are still queued are taken before it reports Gone.
        bool gone = (events[i] & POLLNVAL) != 0;
        if (!gone && (events[i] & (POLLIN | POLLHUP | POLLERR)) != 0)
            gone = mReaders[i].readAvailable(lines) == MediaKeyReader::Status::Gone;
        if (!gone)
            remaining.push_back(std::move(mReaders[i]));
    }
    // Rebuilding the vector keeps the order of the remaining readers.
    mReaders = std::move(remaining);
}

void Listener::takeFolderChanges() {
    FolderWatch::Changes changes = mWatch.takeChanges();
    // When changes were lost, every entry of the folder may be one of them.
    if (changes.lost)
        changes.names = eventDeviceNames(mWatch.folder());
    for (const std::string& name : changes.names) {
        if (holds(name))
            continue;
        // Names that are not event devices, and devices the opener rejects, are passed over.
        if (std::optional<MediaKeyReader> reader = openDevice(mWatch.folder(), name, mOpen))
            mReaders.push_back(std::move(*reader));
    }
}

bool Listener::holds(const std::string& name) const {
    return std::any_of(mReaders.begin(), mReaders.end(),
                       [&name](const MediaKeyReader& reader) { return reader.name() == name; });
}

} // namespace iremoted

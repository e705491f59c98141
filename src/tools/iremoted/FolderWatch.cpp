/*
 * Wraps an inotify descriptor that holds one watch on the folder, for entries that are created,
 * moved in or have their attributes changed. The descriptor is the only state: -1 means no watch.
 * end closes the descriptor and sets -1; the destructor, move assignment and takeChanges rely on
 * it. takeChanges drains every pending event without blocking and collects distinct entry names.
 * It ends the watch when the kernel reports the watch removed or a read returns nothing.
 */
#include "FolderWatch.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

namespace iremoted {

FolderWatch::FolderWatch(std::string folder) : mFolder(std::move(folder)) {
    mFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (mFd < 0)
        return;
    // IN_ONLYDIR makes the watch fail when the path is not a folder. A failed watch closes the
    // descriptor, so active() reports false.
    if (::inotify_add_watch(mFd, mFolder.c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO | IN_ONLYDIR) < 0)
        end();
}

FolderWatch::~FolderWatch() {
    end();
}

FolderWatch::FolderWatch(FolderWatch&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mFolder(std::move(other.mFolder)) {}

FolderWatch& FolderWatch::operator=(FolderWatch&& other) noexcept {
    if (this != &other) {
        end();
        mFd = std::exchange(other.mFd, -1);
        mFolder = std::move(other.mFolder);
    }
    return *this;
}

void FolderWatch::end() {
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

FolderWatch::Changes FolderWatch::takeChanges() {
    Changes changes;
    // The buffer has room for 64 events without a name plus 4096 bytes, so an event with a long
    // name still fits; it is aligned for inotify_event.
    alignas(inotify_event) char buffer[sizeof(inotify_event) * 64 + 4096];
    bool ended = false;
    std::unordered_set<std::string> seen;
    while (active()) {
        // The loop reads until the queue is empty (EAGAIN), so one call takes everything reported
        // so far.
        const ssize_t count = ::read(mFd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (count <= 0) {
            ended = true;
            break;
        }
        // Each record is a fixed header followed by len bytes of name, so the offset moves past
        // both; with len 16, the next record starts 16 bytes after the header ends.
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= count;) {
            inotify_event event;
            // The header is copied out because a record that follows a name need not be aligned.
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* name = buffer + offset + sizeof(inotify_event);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            if (event.mask & IN_Q_OVERFLOW)
                changes.lost = true;
            // The only watch is gone: the folder was removed or unmounted.
            if (event.mask & IN_IGNORED)
                ended = true;
            if (event.len == 0 || !(event.mask & (IN_CREATE | IN_ATTRIB | IN_MOVED_TO)))
                continue;
            // The name is padded with NULs up to len, and strnlen trims the padding.
            std::string entry(name, ::strnlen(name, event.len));
            // The set keeps each name once across all the reads of this call.
            if (seen.insert(entry).second)
                changes.names.push_back(std::move(entry));
        }
    }
    if (ended)
        end();
    return changes;
}

} // namespace iremoted

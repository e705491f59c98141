/*
 * Retries a read or write that a signal interrupted (EINTR); writeAll also loops over partial
 * writes, moving data on by each count written.
 */
#include "platform/DescriptorIo.h"

#include <cerrno>
#include <unistd.h>

ssize_t DescriptorIo::read(int fd, char* data, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(fd, data, size);
        // Any other failure, and every count including 0, is returned as it is.
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

bool DescriptorIo::writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

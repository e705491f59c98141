#pragma once

#include <cstddef>
#include <sys/types.h>

// Reads and writes on an open file descriptor that carry on when a signal interrupts them, as a
// program with signal handlers (the termination signals) must.
class DescriptorIo {
public:
    // Up to size bytes into data: the number read, 0 at the end, -1 with errno on failure.
    static ssize_t read(int fd, char* data, std::size_t size);
    // All size bytes of data; false with errno on failure (EIO when nothing more could be written).
    static bool writeAll(int fd, const char* data, std::size_t size);
};

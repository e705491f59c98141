#pragma once

#include "MediaKeyReader.h"

#include <csignal>
#include <cstdio>
#include <vector>

namespace iremoted {

enum class ListenEnd {
    // Every device went away.
    DevicesGone,
    // A stop was asked for (SIGTERM).
    Stopped,
    // Nobody reads the lines any more.
    OutputClosed,
};

// Waits on the devices and writes one line per media key press to out, flushed at once, until one
// of the ends above. A device that goes away is dropped. The wait lets in the signals that waitMask
// does not block (nullptr: the current mask); their handlers set stop.
ListenEnd listen(std::vector<MediaKeyReader>& readers, std::FILE* out, const sigset_t* waitMask,
                 const volatile std::sig_atomic_t& stop);

} // namespace iremoted

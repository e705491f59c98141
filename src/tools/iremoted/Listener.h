#pragma once

#include "DeviceScan.h"
#include "FolderWatch.h"
#include "MediaKeyReader.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

namespace iremoted {

enum class ListenEnd {
    // Every device went away, and no new one can come: the input folder is not watched (the watch
    // could not be set up, or it ended).
    DevicesGone,
    // A stop was asked for (SIGTERM).
    Stopped,
    // Nobody reads the lines any more.
    OutputClosed,
};

// Waits on the devices and writes one line per media key press to out, flushed at once, until one
// of the ends above. A device that goes away is dropped. While the input folder is watched, an
// event device that appears or changes there and is not held yet is opened as the start-up scan
// opens devices; one that can be used is waited on from then on, so the listening goes on even with
// no device left.
class Listener {
public:
    Listener(std::vector<MediaKeyReader> readers, std::FILE* out, FolderWatch watch = {},
             DeviceOpener open = openMediaKeyDevice);

    const std::vector<MediaKeyReader>& readers() const { return mReaders; }
    bool watching() const { return mWatch.active(); }

    // One wait and what it brought: the end, or nothing while the listening goes on. The wait lets
    // in the signals that waitMask does not block (nullptr: the current mask); their handlers set
    // stop.
    std::optional<ListenEnd> step(const sigset_t* waitMask, const volatile std::sig_atomic_t& stop);
    // Steps until the end.
    ListenEnd run(const sigset_t* waitMask, const volatile std::sig_atomic_t& stop);

private:
    void readDevices(const std::vector<short>& events, std::vector<std::string>& lines);
    void takeFolderChanges();
    bool holds(const std::string& name) const;

    std::vector<MediaKeyReader> mReaders;
    std::FILE* mOut;
    FolderWatch mWatch;
    DeviceOpener mOpen;
};

} // namespace iremoted

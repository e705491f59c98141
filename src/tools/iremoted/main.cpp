// iremoted: writes one line to standard output for every press of a media key (remote controls
// through their infrared receivers, keyboards with media keys): "Play/Pause", "Next" or
// "Previous". It reads the event devices of /dev/input (TARVEX_INPUT_DIR names another folder),
// picks up those plugged in later, and ends on SIGTERM. It also ends when none is left and the
// folder cannot be watched for new ones, and at once when no device can be read at the start.

#include "DeviceScan.h"
#include "FolderWatch.h"
#include "Listener.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

} // namespace

int main() {
    // A reader that went away makes the next write fail, which ends the tool.
    std::signal(SIGPIPE, SIG_IGN);

    const char* configured = std::getenv("TARVEX_INPUT_DIR");
    const std::string folder = configured && *configured ? configured : "/dev/input";
    // Watched before the scan, so that a device plugged in meanwhile is not missed.
    iremoted::FolderWatch watch(folder);
    std::vector<iremoted::MediaKeyReader> readers = iremoted::openMediaKeyDevices(folder);
    if (readers.empty()) {
        std::fputs(iremoted::noDeviceMessage(folder).c_str(), stderr);
        return EXIT_FAILURE;
    }

    // The stop signals are let in only while waiting, so none is missed between a check and the wait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stopSignals, signal);
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigdelset(&waitMask, signal);

    iremoted::Listener listener(std::move(readers), stdout, std::move(watch));
    listener.run(&waitMask, stopRequested);
    return EXIT_SUCCESS;
}

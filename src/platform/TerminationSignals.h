#pragma once

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>

class QSocketNotifier;

// The signals with which a process is asked to end (SIGTERM at log-out and shut-down, SIGHUP when
// its session or terminal goes, SIGINT for Ctrl+C), turned into a call on the Qt event loop, where
// the application can quit as the user would. A signal handler may do next to nothing safely: it
// only writes the signal's number into one end of a socket pair, and the event loop watches the
// other end. One instance at a time; when it goes, the handlers in place before it come back.
// When the socket pair cannot be made, the signals keep the action they had.
class TerminationSignals final {
public:
    // Catches the signals from now on; each one caught calls onSignal with its number, later, on
    // the event loop of this thread, in the order they came.
    explicit TerminationSignals(std::function<void(int signalNumber)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

private:
    void deliverPending();

    std::function<void(int)> mOnSignal;
    int mSockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> mNotifier;
    struct sigaction mPrevious[std::size(kSignals)] = {};
    bool mInstalled = false;
};

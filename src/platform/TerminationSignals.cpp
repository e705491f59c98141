#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The end the handler writes to; -1 while no instance catches the signals. A lock-free atomic is
// one of the few things a signal handler may read.
std::atomic<int> gWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Runs in signal context: only async-signal-safe calls, and errno left as the interrupted code had
// it. A full socket drops the byte, which loses nothing: one pending signal already asks to quit.
extern "C" void writeSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const int end = gWriteEnd.load();
    if (end >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t written = ::send(end, &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    errno = savedErrno;
}
} // namespace

TerminationSignals::TerminationSignals(std::function<void(int signalNumber)> onSignal)
    : mOnSignal(std::move(onSignal)) {
    if (gWriteEnd.load() >= 0)
        throw std::logic_error("The termination signals are caught already");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, mSockets) != 0)
        return;
    gWriteEnd.store(mSockets[0]);
    mNotifier = std::make_unique<QSocketNotifier>(mSockets[1], QSocketNotifier::Read);
    QObject::connect(mNotifier.get(), &QSocketNotifier::activated, mNotifier.get(),
                     [this] { deliverPending(); });

    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    // Slow system calls of other code go on after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &mPrevious[i]);
    mInstalled = true;
}

TerminationSignals::~TerminationSignals() {
    if (!mInstalled)
        return;
    // The old handlers first, so that no signal reaches an end about to be closed.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &mPrevious[i], nullptr);
    gWriteEnd.store(-1);
    mNotifier.reset();
    ::close(mSockets[0]);
    ::close(mSockets[1]);
}

void TerminationSignals::deliverPending() {
    unsigned char numbers[64];
    ssize_t count = 0;
    while ((count = ::read(mSockets[1], numbers, sizeof numbers)) > 0 || (count < 0 && errno == EINTR)) {
        for (ssize_t i = 0; i < count; ++i)
            if (mOnSignal)
                mOnSignal(numbers[i]);
    }
}

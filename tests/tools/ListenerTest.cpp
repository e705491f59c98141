#include "Listener.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <string>
#include <unistd.h>
#include <vector>

using iremoted::ListenEnd;
using iremoted::MediaKeyReader;

namespace {

input_event pressEvent(std::uint16_t code) {
    input_event event{};
    event.type = EV_KEY;
    event.code = code;
    event.value = 1;
    return event;
}

// Devices as pipes, and the tool's output in memory.
class ListenerTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const int fd : writeEnds)
            if (fd >= 0)
                ::close(fd);
        if (out)
            std::fclose(out);
        std::free(outText);
    }

    // A new device; returns its index.
    std::size_t plugIn() {
        int ends[2];
        EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
        readers.emplace_back(ends[0]);
        writeEnds.push_back(ends[1]);
        return writeEnds.size() - 1;
    }
    void press(std::size_t device, std::uint16_t code) const {
        const input_event event = pressEvent(code);
        ASSERT_EQ(::write(writeEnds[device], &event, sizeof event), static_cast<ssize_t>(sizeof event));
    }
    void unplug(std::size_t device) {
        ::close(writeEnds[device]);
        writeEnds[device] = -1;
    }

    std::FILE* output() {
        out = ::open_memstream(&outText, &outSize);
        return out;
    }
    std::string written() {
        std::fflush(out);
        return std::string(outText, outSize);
    }

    std::vector<MediaKeyReader> readers;
    std::vector<int> writeEnds;
    std::FILE* out = nullptr;
    char* outText = nullptr;
    std::size_t outSize = 0;
    volatile std::sig_atomic_t stop = 0;
};

TEST_F(ListenerTest, PressesOfEveryDeviceAreWrittenUntilTheLastDeviceGoes) {
    const std::size_t remote = plugIn();
    const std::size_t keyboard = plugIn();
    press(remote, KEY_NEXTSONG);
    press(remote, KEY_A);
    unplug(remote);
    press(keyboard, KEY_PREVIOUSSONG);
    press(keyboard, KEY_PLAYPAUSE);
    unplug(keyboard);

    EXPECT_EQ(iremoted::listen(readers, output(), nullptr, stop), ListenEnd::DevicesGone);
    EXPECT_TRUE(readers.empty());
    EXPECT_EQ(written(), "Next\nPrevious\nPlay/Pause\n");
}

TEST_F(ListenerTest, AStopAskedForEndsBeforeAnyRead) {
    const std::size_t remote = plugIn();
    press(remote, KEY_NEXTSONG);
    stop = 1;
    EXPECT_EQ(iremoted::listen(readers, output(), nullptr, stop), ListenEnd::Stopped);
    EXPECT_EQ(written(), "");
}

volatile std::sig_atomic_t signalled = 0;
void onSignal(int) {
    signalled = 1;
}

// The stop signal is held back but for the wait itself: one that arrives before the wait still
// ends the listening instead of being lost while no device ever writes.
TEST_F(ListenerTest, AStopSignalPendingBeforeTheWaitEndsIt) {
    plugIn();
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous = {};
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigset_t waitMask;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &waitMask), 0);
    const sigset_t original = waitMask;
    sigdelset(&waitMask, SIGUSR1);

    signalled = 0;
    ::raise(SIGUSR1);
    EXPECT_EQ(signalled, 0);
    EXPECT_EQ(iremoted::listen(readers, output(), &waitMask, signalled), ListenEnd::Stopped);
    EXPECT_EQ(signalled, 1);

    ::pthread_sigmask(SIG_SETMASK, &original, nullptr);
    ::sigaction(SIGUSR1, &previous, nullptr);
}

TEST_F(ListenerTest, OutputNobodyReadsEndsIt) {
    // Writing into a closed pipe fails with EPIPE instead of the signal, as in the tool.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &previous), 0);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    std::FILE* closedOutput = ::fdopen(ends[1], "w");
    ASSERT_NE(closedOutput, nullptr);

    const std::size_t remote = plugIn();
    press(remote, KEY_NEXTSONG);
    EXPECT_EQ(iremoted::listen(readers, closedOutput, nullptr, stop), ListenEnd::OutputClosed);

    std::fclose(closedOutput);
    ::sigaction(SIGPIPE, &previous, nullptr);
}

} // namespace

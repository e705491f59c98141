#include "Listener.h"
#include "DeviceScan.h"
#include "FolderWatch.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using iremoted::FolderWatch;
using iremoted::ListenEnd;
using iremoted::Listener;
using iremoted::MediaKeyReader;

namespace {

input_event pressEvent(std::uint16_t code) {
    input_event event{};
    event.type = EV_KEY;
    event.code = code;
    event.value = 1;
    return event;
}

void writePress(int writeEnd, std::uint16_t code) {
    const input_event event = pressEvent(code);
    ASSERT_EQ(::write(writeEnd, &event, sizeof event), static_cast<ssize_t>(sizeof event));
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
    void press(std::size_t device, std::uint16_t code) const { writePress(writeEnds[device], code); }
    void unplug(std::size_t device) {
        ::close(writeEnds[device]);
        writeEnds[device] = -1;
    }

    std::FILE* output() {
        if (!out)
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

    Listener listener(std::move(readers), output());
    EXPECT_FALSE(listener.watching());
    EXPECT_EQ(listener.run(nullptr, stop), ListenEnd::DevicesGone);
    EXPECT_TRUE(listener.readers().empty());
    EXPECT_EQ(written(), "Next\nPrevious\nPlay/Pause\n");
}

TEST_F(ListenerTest, AStopAskedForEndsBeforeAnyRead) {
    const std::size_t remote = plugIn();
    press(remote, KEY_NEXTSONG);
    stop = 1;
    EXPECT_EQ(Listener(std::move(readers), output()).run(nullptr, stop), ListenEnd::Stopped);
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
    EXPECT_EQ(Listener(std::move(readers), output()).run(&waitMask, signalled), ListenEnd::Stopped);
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
    EXPECT_EQ(Listener(std::move(readers), closedOutput).run(nullptr, stop), ListenEnd::OutputClosed);

    std::fclose(closedOutput);
    ::sigaction(SIGPIPE, &previous, nullptr);
}

// A watched input folder of the test's own. Its entries are plain files; the opener stands in for
// the devices: it answers a pipe for the names the test made readable, and notes every path it is
// asked for. As in the tool, the folder is watched before the start-up scan, which finds "event0";
// a device unplugged can no longer be opened.
class HotplugTest : public ListenerTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        FolderWatch watch(path());
        ASSERT_TRUE(watch.active());
        readable.insert("event0");
        create("event0");
        std::vector<MediaKeyReader> found = iremoted::openMediaKeyDevices(path(), opener());
        ASSERT_EQ(found.size(), 1u);
        listener = std::make_unique<Listener>(std::move(found), output(), std::move(watch), opener());
        asked.clear();
        // The news of the scan's device: it is held already, and not opened a second time (which
        // would write every press twice).
        step();
        ASSERT_TRUE(asked.empty());
        ASSERT_EQ(heldNames(), Names{"event0"});
    }

    iremoted::DeviceOpener opener() {
        return [this](const std::string& devicePath) {
            asked.push_back(devicePath);
            const std::string name = devicePath.substr(devicePath.rfind('/') + 1);
            if (!readable.count(name))
                return -1;
            int ends[2];
            EXPECT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
            devices[name] = ends[1];
            writeEnds.push_back(ends[1]);
            return ends[0];
        };
    }

    std::string path() const { return folder.path().toStdString(); }
    std::string pathOf(const std::string& name) const { return path() + "/" + name; }
    void create(const std::string& name) const { ASSERT_TRUE(std::ofstream(pathOf(name)).good()); }
    void changePermissions(const std::string& name, mode_t mode) const {
        ASSERT_EQ(::chmod(pathOf(name).c_str(), mode), 0);
    }
    void pressOn(const std::string& name, std::uint16_t code) { writePress(devices.at(name), code); }
    void unplugDevice(const std::string& name) {
        const int writeEnd = devices.at(name);
        ::close(writeEnd);
        for (int& fd : writeEnds)
            if (fd == writeEnd)
                fd = -1;
        devices.erase(name);
        readable.erase(name);
    }

    std::vector<std::string> heldNames() const {
        std::vector<std::string> names;
        for (const MediaKeyReader& reader : listener->readers())
            names.push_back(reader.name());
        return names;
    }
    // One round of the listener, which must go on.
    void step() {
        const std::optional<ListenEnd> end = listener->step(nullptr, stop);
        ASSERT_FALSE(end.has_value()) << static_cast<int>(*end);
    }

    using Names = std::vector<std::string>;

    QTemporaryDir folder;
    std::set<std::string> readable;
    // The write end of every device the opener handed out, by name.
    std::map<std::string, int> devices;
    Names asked;
    std::unique_ptr<Listener> listener;
};

// The ways a device node comes into a folder.
struct AppearCase {
    const char* how;
    void (*appear)(const std::string& folder);
};

void PrintTo(const AppearCase& c, std::ostream* os) {
    *os << c.how;
}

class HotplugAppearTest : public HotplugTest, public ::testing::WithParamInterface<AppearCase> {};

TEST_P(HotplugAppearTest, ADeviceThatAppearsLaterIsHeldAndItsPressesWritten) {
    readable.insert("event7");
    GetParam().appear(path());
    step();
    EXPECT_EQ(asked, Names{pathOf("event7")});
    EXPECT_EQ(heldNames(), (Names{"event0", "event7"}));

    pressOn("event7", KEY_NEXTSONG);
    pressOn("event0", KEY_PREVIOUSSONG);
    step();
    EXPECT_EQ(written(), "Previous\nNext\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HotplugAppearTest,
    ::testing::Values(
        AppearCase{"created",
                   [](const std::string& folder) { ASSERT_TRUE(std::ofstream(folder + "/event7").good()); }},
        AppearCase{"moved into place",
                   [](const std::string& folder) {
                       ASSERT_TRUE(std::ofstream(folder + "/incoming").good());
                       ASSERT_EQ(::rename((folder + "/incoming").c_str(), (folder + "/event7").c_str()), 0);
                   }}),
    [](const ::testing::TestParamInfo<AppearCase>& info) { return info.index == 0 ? "Created" : "MovedIn"; });

// udev creates the node first and gives the access afterwards: the change of permissions makes it
// readable to the tool only then.
TEST_F(HotplugTest, ADeviceReadableOnlyOnceItsAccessIsSetIsHeldThen) {
    create("event7");
    step();
    EXPECT_EQ(asked, Names{pathOf("event7")});
    EXPECT_EQ(heldNames(), Names{"event0"});

    readable.insert("event7");
    changePermissions("event7", 0660);
    step();
    EXPECT_EQ(asked, (Names{pathOf("event7"), pathOf("event7")}));
    EXPECT_EQ(heldNames(), (Names{"event0", "event7"}));
    pressOn("event7", KEY_PLAYPAUSE);
    step();
    EXPECT_EQ(written(), "Play/Pause\n");
}

TEST_F(HotplugTest, EntriesThatAreNoEventDevicesOrCannotBeOpenedAreLeftAlone) {
    readable.insert({"mouse1", "js0", "by-id"});
    for (const char* name : {"mouse1", "js0", "event9"})
        create(name);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("by-id")));
    changePermissions("mouse1", 0640);
    step();
    EXPECT_EQ(asked, Names{pathOf("event9")});
    EXPECT_EQ(heldNames(), Names{"event0"});
    EXPECT_TRUE(listener->watching());

    // The device that is held still writes.
    pressOn("event0", KEY_NEXTSONG);
    step();
    EXPECT_EQ(written(), "Next\n");
}

// The access of a held device may change any time: that does not open it a second time, which would
// write every press twice.
TEST_F(HotplugTest, AHeldDeviceIsNotOpenedAgainWhenItsEntryChanges) {
    readable.insert("event7");
    create("event7");
    step();
    ASSERT_EQ(asked, Names{pathOf("event7")});

    for (const char* name : {"event0", "event7"}) {
        changePermissions(name, 0600);
        changePermissions(name, 0660);
    }
    pressOn("event7", KEY_NEXTSONG);
    step();
    EXPECT_EQ(asked, Names{pathOf("event7")});
    EXPECT_EQ(heldNames(), (Names{"event0", "event7"}));
    EXPECT_EQ(written(), "Next\n");

    pressOn("event0", KEY_PREVIOUSSONG);
    step();
    EXPECT_EQ(written(), "Next\nPrevious\n");
}

TEST_F(HotplugTest, WithNoDeviceLeftTheListenerWaitsForNewOnesUntilAStop) {
    pressOn("event0", KEY_NEXTSONG);
    unplugDevice("event0");
    step();
    EXPECT_TRUE(listener->readers().empty());
    EXPECT_TRUE(listener->watching());
    EXPECT_EQ(written(), "Next\n");

    // The same device plugged in again, under its old name.
    readable.insert("event0");
    create("event1");
    ASSERT_EQ(::rename(pathOf("event1").c_str(), pathOf("event0").c_str()), 0);
    step();
    EXPECT_EQ(heldNames(), Names{"event0"});
    pressOn("event0", KEY_PLAYPAUSE);
    step();
    EXPECT_EQ(written(), "Next\nPlay/Pause\n");

    unplugDevice("event0");
    step();
    EXPECT_TRUE(listener->readers().empty());
    stop = 1;
    EXPECT_EQ(listener->run(nullptr, stop), ListenEnd::Stopped);
}

// A device unplugged and plugged in again between two waits: the old one is dropped before the
// new node under the same name is looked at.
TEST_F(HotplugTest, ADeviceRepluggedUnderItsNameWithinOneWaitIsHeldAgain) {
    unplugDevice("event0");
    readable.insert("event0");
    changePermissions("event0", 0600);
    step();
    EXPECT_EQ(asked, Names{pathOf("event0")});
    EXPECT_EQ(heldNames(), Names{"event0"});
    pressOn("event0", KEY_NEXTSONG);
    step();
    EXPECT_EQ(written(), "Next\n");
}

TEST_F(HotplugTest, WhenTheFolderGoesTheLastDeviceGoingEndsTheListening) {
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    step();
    EXPECT_FALSE(listener->watching());
    EXPECT_EQ(heldNames(), Names{"event0"});

    pressOn("event0", KEY_PREVIOUSSONG);
    unplugDevice("event0");
    EXPECT_EQ(listener->run(nullptr, stop), ListenEnd::DevicesGone);
    EXPECT_EQ(written(), "Previous\n");
}

// More changes at once than the kernel keeps: the ones lost are found by looking at the whole folder.
TEST_F(HotplugTest, ChangesLostInTheCrowdAreFoundInTheFolder) {
    std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
    int queued = 0;
    if (!(limit >> queued) || queued <= 0 || queued > 100000)
        GTEST_SKIP() << "the size of the kernel's queue is not known";
    for (int i = 0; i < queued; ++i)
        create("other" + std::to_string(i));
    readable.insert({"event5", "event6"});
    create("event6");
    create("event5");
    step();
    EXPECT_EQ(asked, (Names{pathOf("event5"), pathOf("event6")}));
    EXPECT_EQ(heldNames(), (Names{"event0", "event5", "event6"}));
    pressOn("event6", KEY_NEXTSONG);
    step();
    EXPECT_EQ(written(), "Next\n");
}

TEST(FolderWatchTest, AFolderThatCannotBeWatchedGivesNoWatch) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string file = folder.filePath(QStringLiteral("event0")).toStdString();
    ASSERT_TRUE(std::ofstream(file).good());
    for (const std::string& path : {folder.path().toStdString() + "/missing", file}) {
        EXPECT_FALSE(FolderWatch(path).active()) << path;
        EXPECT_TRUE(FolderWatch(path).takeChanges().names.empty()) << path;
    }
    EXPECT_FALSE(FolderWatch().active());
    EXPECT_TRUE(FolderWatch(folder.path().toStdString()).active());
}

TEST_F(ListenerTest, WithAFolderThatCannotBeWatchedTheLastDeviceGoingEndsIt) {
    const std::size_t remote = plugIn();
    press(remote, KEY_NEXTSONG);
    unplug(remote);
    Listener listener(std::move(readers), output(), FolderWatch("/nonexistent/input/folder"));
    EXPECT_FALSE(listener.watching());
    EXPECT_EQ(listener.run(nullptr, stop), ListenEnd::DevicesGone);
    EXPECT_EQ(written(), "Next\n");
}

} // namespace

/*
 * Finds the event devices of an input folder that report media keys. eventDeviceNames lists the
 * "event*" entries in sorted order. openDevice joins folder and name and hands the path to an
 * opener. openMediaKeyDevices keeps a reader for each entry the opener accepts. The default opener
 * opens a device read-only and without blocking, then asks the kernel through EVIOCGBIT for its
 * event types and then its key bitmap. It closes the descriptor when either query fails or no
 * media key bit is set.
 */
#include "DeviceScan.h"

#include "MediaKeys.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace iremoted {

namespace {

bool testBit(const unsigned char* bits, unsigned bit) {
    // Bit n lives in byte n / 8 at position n % 8; for EV_KEY (1) that is byte 0, mask 0x02.
    return (bits[bit / 8] & (1u << (bit % 8))) != 0;
}

// Asks the device which event types and keys it reports; anything that is no event device fails
// the first question.
bool reportsMediaKeys(int fd) {
    // The array holds bits 0 to EV_MAX plus a spare byte, and is zeroed so that bits the kernel
    // does not fill read as unset.
    unsigned char types[(EV_MAX + 7) / 8 + 1] = {};
    if (::ioctl(fd, EVIOCGBIT(0, sizeof types), types) < 0 || !testBit(types, EV_KEY))
        return false;
    unsigned char keys[(KEY_MAX + 7) / 8 + 1] = {};
    if (::ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys) < 0)
        return false;
    return hasMediaKey(keys, sizeof keys);
}

} // namespace

int openMediaKeyDevice(const std::string& path) {
    // O_NONBLOCK lets a reader drain the device without waiting, and O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!reportsMediaKeys(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isEventDeviceName(std::string_view name) {
    // rfind at position 0 matches only at the start, so "event3" passes and "by-id" or "mouse0" do
    // not.
    return name.rfind("event", 0) == 0;
}

std::vector<std::string> eventDeviceNames(const std::string& folder) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (isEventDeviceName(name))
            names.push_back(name);
    }
    // readdir returns entries in no set order, so sorting makes the scan order repeatable; as
    // text, "event10" sorts before "event2".
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<MediaKeyReader> openDevice(const std::string& folder, const std::string& name,
                                         const DeviceOpener& open) {
    // Names that come from a folder watch are filtered here, before any open.
    if (!isEventDeviceName(name))
        return std::nullopt;
    const int fd = open(folder + "/" + name);
    if (fd < 0)
        return std::nullopt;
    return MediaKeyReader(fd, name);
}

std::vector<MediaKeyReader> openMediaKeyDevices(const std::string& folder, const DeviceOpener& open) {
    std::vector<MediaKeyReader> readers;
    for (const std::string& name : eventDeviceNames(folder)) {
        if (std::optional<MediaKeyReader> reader = openDevice(folder, name, open))
            readers.push_back(std::move(*reader));
    }
    return readers;
}

std::string noDeviceMessage(const std::string& folder) {
    return "iremoted: no input device with media keys could be read in " + folder + "\n" +
           "iremoted: to allow it, add your user to the \"input\" group (sudo usermod -aG input $USER) "
           "and log in again\n";
}

} // namespace iremoted

#pragma once

#include "MediaKeyReader.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iremoted {

// Opens the device at a path for reading without blocking and answers its descriptor, if it can be
// read and reports at least one media key; -1 otherwise (nothing is left open then).
using DeviceOpener = std::function<int(const std::string& path)>;

// The opener for the kernel's event devices. Nothing is grabbed: the keys still reach the desktop.
int openMediaKeyDevice(const std::string& path);

// Whether a folder entry is named as an event device ("event*").
bool isEventDeviceName(std::string_view name);

// The event device entries of the folder, sorted; none when it cannot be read.
std::vector<std::string> eventDeviceNames(const std::string& folder);

// The entry of the folder as a reader named after it, if it is named as an event device and open
// can use it.
std::optional<MediaKeyReader> openDevice(const std::string& folder, const std::string& name,
                                         const DeviceOpener& open);

// Every event device in the folder that open can use.
std::vector<MediaKeyReader> openMediaKeyDevices(const std::string& folder,
                                                const DeviceOpener& open = openMediaKeyDevice);

// What the user reads when no device could be used, and how to give the access.
std::string noDeviceMessage(const std::string& folder);

} // namespace iremoted

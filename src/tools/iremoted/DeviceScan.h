#pragma once

#include "MediaKeyReader.h"

#include <string>
#include <vector>

namespace iremoted {

// Opens every event device ("event*") in the folder that can be read and reports at least one
// media key; the others are closed again. Nothing is grabbed: the keys still reach the desktop.
std::vector<MediaKeyReader> openMediaKeyDevices(const std::string& folder);

// What the user reads when no device could be used, and how to give the access.
std::string noDeviceMessage(const std::string& folder);

} // namespace iremoted

#pragma once

#include "platform/FolderItem.h"

#include <cstdint>

// The file services in the form the system's code calls them, on the installed FileServices.
namespace ZRK_LibMacFile {
std::uint16_t finderFlags(const FolderItem& item);
void finderFlags(const FolderItem& item, std::uint16_t flags);
std::int32_t recursiveDelete(const FolderItem& item);
} // namespace ZRK_LibMacFile

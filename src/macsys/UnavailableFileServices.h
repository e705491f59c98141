#pragma once

#include "macsys/FileServices.h"

// The backend in place until the system services provide theirs: no flags are kept and nothing is
// deleted (every delete answers -50), so nothing is ever lost by mistake.
class UnavailableFileServices final : public FileServices {
public:
    std::uint16_t finderFlags(const FolderItem&) override { return 0; }
    void setFinderFlags(const FolderItem&, std::uint16_t) override {}
    std::int32_t recursiveDelete(const FolderItem&) override { return -50; }
};

#pragma once

#include "platform/FolderItem.h"

#include <cstdint>
#include <memory>

// The file-system services that the document packages use: the 16-bit Finder-style flags of an
// item (bit 0x2000 marks a package folder) and the deletion of a whole folder tree. The default is
// the real backend (LinuxFileServices); tests may install a recording one.
class FileServices {
public:
    virtual ~FileServices() = default;

    // The item's flags word; 0 when it can't be read.
    virtual std::uint16_t finderFlags(const FolderItem& item) = 0;
    // Writes the flags word; a failure is ignored.
    virtual void setFinderFlags(const FolderItem& item, std::uint16_t flags) = 0;
    // Deletes the item and everything inside it; the result codes are those of
    // ZRK_LibMacFile::recursiveDelete (-50 for a missing or locked item).
    virtual std::int32_t recursiveDelete(const FolderItem& item) = 0;

    static FileServices& current();
    // nullptr goes back to the default backend.
    static void setCurrent(std::shared_ptr<FileServices> services);
};

#pragma once

#include "macsys/FileServices.h"

#include <string>

// The file services on Linux. The flags word lives in the extended attribute
// "user.org.tarvex.Timer.finderflags" as two bytes, most significant first; a file system without
// user attributes reads 0 and ignores writes.
//
// The delete walk works through folder descriptors and never follows a symbolic link, so it stays
// inside the item's own tree even when an entry is swapped for a link while it runs. An item is
// locked when it carries the immutable or append-only attribute (neither can be deleted); the root
// folder is never deleted.
class LinuxFileServices : public FileServices {
public:
    static constexpr const char* kFlagsAttribute = "user.org.tarvex.Timer.finderflags";

    std::uint16_t finderFlags(const FolderItem& item) override;
    void setFinderFlags(const FolderItem& item, std::uint16_t flags) override;
    std::int32_t recursiveDelete(const FolderItem& item) override;

protected:
    // Deletes one entry of the open folder folderFd: an empty folder when isFolder, else a file or
    // link. Returns 0 or the errno value. Every delete of the walk goes through here.
    virtual int removeEntry(int folderFd, const std::string& name, bool isFolder);
};

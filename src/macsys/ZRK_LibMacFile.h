#pragma once

#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <QString>
#include <cstdint>
#include <vector>

// File services beyond what FolderItem offers: the item's reference, its 16-bit Finder-style flags,
// whether two items name the same file-system object, a bounded search by name, and the deletion
// of a whole folder tree.
//
// A file reference is a MemoryBlock holding the item's absolute path in UTF-8 (no terminating zero).
// It can only be made for an item that exists, and turns back into an item only while that item
// still exists.
namespace ZRK_LibMacFile {

// Result codes of the file services. errno values become these codes (fileErrorCode).
constexpr std::int32_t kNoError = 0;
// The item is gone (ENOENT): the delete walk takes it as done and goes on.
constexpr std::int32_t kFileNotFound = 101;
// A missing item, or one that must not be deleted (immutable or append-only, or the root folder).
constexpr std::int32_t kParamErr = -50;
constexpr std::int32_t kDiskFull = -34;        // ENOSPC, EDQUOT
constexpr std::int32_t kIOError = -36;         // EIO and every errno not listed here
constexpr std::int32_t kBadName = -37;         // ENAMETOOLONG
constexpr std::int32_t kFileLocked = -45;      // EPERM: an immutable entry or a protected folder
constexpr std::int32_t kVolumeLocked = -46;    // EROFS
constexpr std::int32_t kFolderNotEmpty = -47;  // ENOTEMPTY, EEXIST, EBUSY; a delete pass without progress
constexpr std::int32_t kFolderNotFound = -120; // ENOTDIR, ELOOP: a folder was replaced by a file or a link
constexpr std::int32_t kAccessDenied = -5000;  // EACCES

// The code for an errno value; 0 for 0.
std::int32_t fileErrorCode(int errnoValue);

// The item's reference; nil when the item does not exist (a dangling link exists as a link).
MemoryBlockPtr fsRef(const FolderItem& item);
// The item a reference names; nil for nil, for a block that holds no absolute path, and when that
// path no longer exists.
FolderItemPtr FSRefToFolderitem(const MemoryBlockPtr& ref);

// The item's flags word (bit 0x2000 marks a package folder); 0 when it can't be read.
std::uint16_t finderFlags(const FolderItem& item);
// Writes the flags word; a failure is ignored.
void finderFlags(const FolderItem& item, std::uint16_t flags);

// true when both items name the same file-system object (same device and inode, links followed).
// false when other is nil. When either can't be looked up, the two shell paths are compared with
// letter case ignored.
bool equal(const FolderItem& item, const FolderItemPtr& other);

// What FSSearchVolume looks for and how far it may look.
struct FSSearchParams {
    // The full name of the item, letter case ignored. An empty name finds nothing.
    QString searchName;
    // How many folder levels below each search root are read: 1 reads the root's own entries only.
    int maxDepth = 4;
    // How many directory entries the whole search may read before it gives up.
    int maxEntries = 20000;
};

// The folders where applications are installed, in search order: the user's and the system's
// desktop-file folders ($XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS), then /usr/local/bin,
// /usr/bin and /opt. Folders that do not exist are listed all the same.
std::vector<FolderItemPtr> applicationFolders();

// Searches for items named params.searchName, breadth first (the nearest first, names in byte order
// within a folder), and fills results with up to maxResults of them; returns how many were found.
// The root folder "/" (the start-up volume) stands for the application folders; any other folder is
// searched itself. Symbolic links met on the way can be found but are never followed. results is
// emptied first; 0 for a nil or missing volume and for maxResults below 1 (taken as a signed number).
std::uint32_t FSSearchVolume(const FolderItemPtr& volume, const FSSearchParams& params,
                             std::uint32_t maxResults, std::vector<FolderItemPtr>& results);

// Deletes the item and, for a folder, everything inside it. Symbolic links are deleted as links,
// their targets untouched. Returns kParamErr for a missing or locked item; otherwise the first code
// other than kFileNotFound met on the way (kFolderNotEmpty when a pass over a folder deletes
// nothing), or else the code of deleting the item itself once more at the end, which is
// kFileNotFound after a complete walk.
std::int32_t recursiveDelete(const FolderItem& item);

} // namespace ZRK_LibMacFile

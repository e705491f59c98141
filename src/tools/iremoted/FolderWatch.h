#pragma once

#include <string>
#include <vector>

namespace iremoted {

// Watches an input folder for entries that appear (udev creates a device node, or moves one into
// place) or change (udev then sets the node's permissions and access list, which may make it
// readable to us only now). The descriptor does not block and is meant for a poll.
class FolderWatch {
public:
    // No watch: the folder is not followed.
    FolderWatch() = default;
    // Starts watching the folder; active() tells whether that worked.
    explicit FolderWatch(std::string folder);
    ~FolderWatch();
    FolderWatch(FolderWatch&& other) noexcept;
    FolderWatch& operator=(FolderWatch&& other) noexcept;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Whether the folder is watched: false when the watch could not be set up, or once it ended
    // (the folder was removed or its file system unmounted).
    bool active() const { return mFd >= 0; }
    int fd() const { return mFd; }
    const std::string& folder() const { return mFolder; }

    struct Changes {
        // The entries that appeared or changed, in the order reported, each once.
        std::vector<std::string> names;
        // Some changes were lost (the kernel's queue ran over): the whole folder needs a look.
        bool lost = false;
    };
    // Takes every change reported so far; afterwards the watch may have ended.
    Changes takeChanges();

private:
    void end();

    int mFd = -1;
    std::string mFolder;
};

} // namespace iremoted

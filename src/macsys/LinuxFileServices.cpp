#include "macsys/LinuxFileServices.h"

#include "macsys/ZRK_LibMacFile.h"
#include "platform/FileDescriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using namespace ZRK_LibMacFile;

namespace {

using Descriptor = FileDescriptor;
// An open folder shared by the entries inside it, closed with its last owner.
using DescriptorPtr = std::shared_ptr<const Descriptor>;

// One entry still to handle: its name inside an open folder. A folder that has been expanded once
// remembers how many entries it held then, to see whether the pass over them deleted anything.
struct Pending {
    DescriptorPtr folder;
    std::string name;
    bool expanded = false;
    std::size_t entriesBefore = 0;
};

// Opens a folder; 0 or the errno value.
int openFolder(int at, const char* name, int flags, DescriptorPtr& result) {
    const int fd = ::openat(at, name, flags | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    result = std::make_shared<const Descriptor>(fd);
    return 0;
}

// The entries of an open folder in byte order of their names; 0 or the errno value.
int readNames(const Descriptor& folder, std::vector<std::string>& names) {
    // The listing gets a descriptor of its own, which closedir closes.
    const int copy = ::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return errno;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        const int error = errno;
        ::close(copy);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return error;
}

// Immutable and append-only items can be neither deleted nor renamed. Only files and folders carry
// these attributes; opening anything else (a device, a pipe) could have effects of its own.
bool isLocked(int folderFd, const std::string& name, const struct stat& status) {
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return false;
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const Descriptor descriptor(fd);
    int attributes = 0;
    if (::ioctl(descriptor.get(), FS_IOC_GETFLAGS, &attributes) != 0)
        return false;
    return (attributes & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

} // namespace

std::uint16_t LinuxFileServices::finderFlags(const FolderItem& item) {
    std::array<unsigned char, 2> word{};
    if (::getxattr(item.path().c_str(), kFlagsAttribute, word.data(), word.size()) !=
        static_cast<ssize_t>(word.size()))
        return 0;
    return static_cast<std::uint16_t>((word[0] << 8) | word[1]);
}

void LinuxFileServices::setFinderFlags(const FolderItem& item, std::uint16_t flags) {
    const std::array<unsigned char, 2> word{static_cast<unsigned char>(flags >> 8),
                                            static_cast<unsigned char>(flags & 0xFF)};
    // A file system without user attributes keeps no flags; that is not worth a failure.
    (void)::setxattr(item.path().c_str(), kFlagsAttribute, word.data(), word.size(), 0);
}

int LinuxFileServices::removeEntry(int folderFd, const std::string& name, bool isFolder) {
    return ::unlinkat(folderFd, name.c_str(), isFolder ? AT_REMOVEDIR : 0) == 0 ? 0 : errno;
}

std::int32_t LinuxFileServices::recursiveDelete(const FolderItem& item) {
    // The root folder has no parent to be deleted from.
    if (!item.parent())
        return kParamErr;
    // The path up to the item may pass through links; from the item on, nothing is followed.
    DescriptorPtr top;
    if (openFolder(AT_FDCWD, item.path().parent_path().c_str(), O_PATH, top) != 0)
        return kParamErr;
    const std::string name = item.path().filename().string();
    struct stat status {};
    if (::fstatat(top->get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        isLocked(top->get(), name, status))
        return kParamErr;

    // Depth first: the last entry pushed is handled first, and a folder comes off the stack again,
    // to be deleted, once its entries are gone.
    std::vector<Pending> stack{{top, name}};
    while (!stack.empty()) {
        Pending entry = std::move(stack.back());
        stack.pop_back();
        const int at = entry.folder->get();
        std::int32_t code = kNoError;
        if (::fstatat(at, entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            code = fileErrorCode(errno);
        } else if (!S_ISDIR(status.st_mode)) {
            // Files, links (to folders too) and everything else that is no folder.
            code = fileErrorCode(removeEntry(at, entry.name, false));
        } else {
            DescriptorPtr folder;
            std::vector<std::string> names;
            int error = openFolder(at, entry.name.c_str(), O_RDONLY | O_NOFOLLOW, folder);
            if (error == 0)
                error = readNames(*folder, names);
            if (error != 0) {
                code = fileErrorCode(error);
            } else if (names.empty()) {
                code = fileErrorCode(removeEntry(at, entry.name, true));
            } else if (entry.expanded && names.size() >= entry.entriesBefore) {
                // Its entries were all handled and none went away: another pass would do the same.
                code = kFolderNotEmpty;
            } else {
                entry.expanded = true;
                entry.entriesBefore = names.size();
                stack.push_back(std::move(entry));
                for (std::string& child : names)
                    stack.push_back({folder, std::move(child)});
            }
        }
        if (code != kNoError && code != kFileNotFound)
            return code;
    }

    // The item itself once more: after a complete walk it is already gone.
    if (::fstatat(top->get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return fileErrorCode(errno);
    return fileErrorCode(removeEntry(top->get(), name, S_ISDIR(status.st_mode)));
}

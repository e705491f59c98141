#include "platform/SoundLibraryFolder.h"

#include "platform/BoundedFolderWalk.h"
#include "platform/DescriptorIo.h"
#include "platform/FileDescriptor.h"
#include "platform/FileNameOrder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {
// The folder opened as itself: a link at its name is refused.
int openFolder(const FolderItemPtr& folder) {
    if (!folder)
        return -1;
    return ::open(folder->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A name that stands for one entry of a folder, never the folder, its parent or a path.
bool isEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool copyContent(int from, int to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t read = DescriptorIo::read(from, buffer, sizeof buffer);
        if (read <= 0)
            return read == 0;
        if (!DescriptorIo::writeAll(to, buffer, static_cast<std::size_t>(read)))
            return false;
    }
}
} // namespace

SoundLibraryFolder::SoundLibraryFolder(FolderItemPtr folder) : mFolder(std::move(folder)) {}

std::vector<FolderItemPtr> SoundLibraryFolder::items() const {
    if (!mFolder)
        return {};
    // The folder's own entries only, with the music library's bounds on what is looked at and kept.
    BoundedFolderWalk::Bounds bounds;
    bounds.depth = 0;
    std::vector<FolderItemPtr> result =
        BoundedFolderWalk::run(mFolder->path(), bounds, [](const fs::directory_entry&) { return true; });
    FileNameOrder::sort(result);
    return result;
}

FolderItemPtr SoundLibraryFolder::addCopy(const FolderItem& file) const {
    const std::string name = file.path().filename().string();
    if (!isEntryName(name))
        return nullptr;
    const FileDescriptor folder(openFolder(mFolder));
    if (folder.get() < 0)
        return nullptr;
    // Opened without waiting, so that a named pipe cannot block; checked as what was opened.
    const FileDescriptor source(::open(file.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (source.get() < 0 || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    // O_EXCL: an entry of that name, even a dangling link, makes the copy fail instead of being
    // replaced; so does the chosen file itself when it already lies in the library.
    const FileDescriptor target(
        ::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (target.get() < 0)
        return nullptr;
    if (!copyContent(source.get(), target.get()) || ::fsync(target.get()) != 0) {
        // Only the file this copy made is taken away again.
        ::unlinkat(folder.get(), name.c_str(), 0);
        return nullptr;
    }
    FolderItemPtr copy = mFolder->child(QString::fromStdString(name));
    if (copy)
        copy->setOwnerOnly(true);
    return copy;
}

bool SoundLibraryFolder::remove(const FolderItem& item) const {
    if (!mFolder || !item.parent() || !(*item.parent() == *mFolder))
        return false;
    const std::string name = item.path().filename().string();
    if (!isEntryName(name))
        return false;
    const FileDescriptor folder(openFolder(mFolder));
    if (folder.get() < 0)
        return false;
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // A folder goes only when it is empty: its contents are never deleted.
    return ::unlinkat(folder.get(), name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

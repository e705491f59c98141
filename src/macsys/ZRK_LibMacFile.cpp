/*
 * Classic file calls on this system. errno values map to file status codes, a file reference is
 * the path's bytes in a memory block, and Finder flags and recursive deletes go to the current
 * FileServices. FSSearchVolume walks folders breadth first for a name, sharing one entry budget
 * across all its roots; on a volume with no parent it searches applicationFolders() instead.
 */
#include "macsys/ZRK_LibMacFile.h"

#include "macsys/FileServices.h"

#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace ZRK_LibMacFile {

std::int32_t fileErrorCode(int errnoValue) {
    switch (errnoValue) {
    case 0:
        return kNoError;
    case ENOENT:
        return kFileNotFound;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case ENAMETOOLONG:
        return kBadName;
    case EPERM:
        return kFileLocked;
    case EROFS:
        return kVolumeLocked;
    case ENOTEMPTY:
    case EEXIST:
    case EBUSY:
        return kFolderNotEmpty;
    case ENOTDIR:
    case ELOOP:
        return kFolderNotFound;
    case EACCES:
        return kAccessDenied;
    // Any errno not listed becomes a general I/O error.
    default:
        return kIOError;
    }
}

MemoryBlockPtr fsRef(const FolderItem& item) {
    if (!item.exists())
        return nullptr;
    // The reference is just the path, so it names whatever is at that path later, not a moved
    // file.
    return std::make_shared<MemoryBlock>(QByteArray::fromStdString(item.path().string()));
}

FolderItemPtr FSRefToFolderitem(const MemoryBlockPtr& ref) {
    // An empty block, a relative path or a file that no longer exists all give nullptr.
    if (!ref || ref->size() == 0)
        return nullptr;
    const fs::path path(ref->bytes().toStdString());
    if (!path.is_absolute())
        return nullptr;
    auto item = std::make_shared<FolderItem>(path);
    return item->exists() ? item : nullptr;
}

std::uint16_t finderFlags(const FolderItem& item) {
    return FileServices::current().finderFlags(item);
}

void finderFlags(const FolderItem& item, std::uint16_t flags) {
    FileServices::current().setFinderFlags(item, flags);
}

bool equal(const FolderItem& item, const FolderItemPtr& other) {
    if (!other)
        return false;
    struct stat mine {};
    struct stat theirs {};
    // stat follows links, so a link and its target share device and inode and count as equal; the
    // shell paths are compared, ignoring case, only when either file can't be read.
    if (stat(item.path().c_str(), &mine) == 0 && stat(other->path().c_str(), &theirs) == 0)
        return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
    return item.shellPath().compare(other->shellPath(), Qt::CaseInsensitive) == 0;
}

std::vector<FolderItemPtr> applicationFolders() {
    QStringList paths = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The fixed folders come after the standard ones, so a duplicate keeps its standard position;
    // a path without a folder item is skipped.
    paths << QStringLiteral("/usr/local/bin") << QStringLiteral("/usr/bin") << QStringLiteral("/opt");
    std::vector<FolderItemPtr> folders;
    for (const QString& path : paths) {
        FolderItemPtr folder = FolderItem::fromPath(path);
        if (!folder)
            continue;
        const bool seen = std::any_of(folders.begin(), folders.end(),
                                      [&](const FolderItemPtr& known) { return *known == *folder; });
        if (!seen)
            folders.push_back(std::move(folder));
    }
    return folders;
}

namespace {

// One entry read from a folder: its name, and whether it is a folder itself (a link never is).
struct Entry {
    fs::path path;
    std::string name;
    bool isFolder = false;
};

// Reads at most budget entries of the folder (fewer when it can't be read), counting them off the
// budget, in byte order of their names.
std::vector<Entry> readFolder(const fs::path& folder, int& budget) {
    std::vector<Entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // The budget drops once per entry read, match or not, and reading stops at the first error,
    // keeping what was read so far.
    for (; !ec && it != fs::directory_iterator() && budget > 0; it.increment(ec)) {
        --budget;
        std::error_code statusError;
        // symlink_status does not follow links, so a link to a folder is never queued and a linked
        // loop can't be walked forever.
        const fs::file_status status = it->symlink_status(statusError);
        entries.push_back(
            {it->path(), it->path().filename().string(), !statusError && fs::is_directory(status)});
    }
    // Names compare as bytes, so "Zeta" sorts before "alpha".
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

} // namespace

std::uint32_t FSSearchVolume(const FolderItemPtr& volume, const FSSearchParams& params,
                             std::uint32_t maxResults, std::vector<FolderItemPtr>& results) {
    results.clear();
    // maxResults is read as signed, so 0 or a value above the signed maximum gives no results.
    if (!volume || !volume->exists() || static_cast<std::int32_t>(maxResults) < 1)
        return 0;
    if (params.searchName.isEmpty() || params.maxDepth < 1)
        return 0;

    // The start-up volume is far too large to walk: its applications live in a few known folders.
    std::vector<FolderItemPtr> roots;
    if (!volume->parent())
        roots = applicationFolders();
    else
        roots.push_back(volume);

    int budget = params.maxEntries;
    for (const FolderItemPtr& root : roots) {
        // Folders still to read, with the level of their entries below the root.
        std::deque<std::pair<fs::path, int>> pending{{root->path(), 1}};
        while (!pending.empty() && budget > 0) {
            // Copied out before pop_front, which destroys the front element.
            const auto [folder, depth] = pending.front();
            pending.pop_front();
            for (const Entry& entry : readFolder(folder, budget)) {
                if (QString::fromStdString(entry.name).compare(params.searchName, Qt::CaseInsensitive) == 0) {
                    results.push_back(std::make_shared<FolderItem>(entry.path));
                    // Reaching maxResults returns at once, even part way through a folder.
                    if (results.size() >= maxResults)
                        return static_cast<std::uint32_t>(results.size());
                }
                // A root's own entries are at depth 1: maxDepth 1 searches only those, and
                // maxDepth 2 also reads the subfolders found among them.
                if (entry.isFolder && depth < params.maxDepth)
                    pending.emplace_back(entry.path, depth + 1);
            }
        }
        // The budget is shared, so once it runs out later roots are not read either.
        if (budget <= 0)
            break;
    }
    return static_cast<std::uint32_t>(results.size());
}

std::int32_t recursiveDelete(const FolderItem& item) {
    return FileServices::current().recursiveDelete(item);
}

} // namespace ZRK_LibMacFile

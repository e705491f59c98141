#pragma once

#include "platform/FolderItem.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// A temporary folder to build trees of files, folders and links in, by paths relative to it.
// Attributes added with lock are cleared again before the folder goes away.
class FileTree {
public:
    FileTree() : mFolder(QDir::tempPath() + QStringLiteral("/tarvex-files-XXXXXX")) {}
    ~FileTree() {
        for (const auto& [relative, bits] : mLocked)
            changeAttributes(relative, bits, false);
    }
    FileTree(const FileTree&) = delete;
    FileTree& operator=(const FileTree&) = delete;

    std::filesystem::path path(const std::string& relative = {}) const {
        const std::filesystem::path root(mFolder.path().toStdString());
        return relative.empty() ? root : root / relative;
    }
    FolderItemPtr item(const std::string& relative) const {
        return std::make_shared<FolderItem>(path(relative));
    }

    void file(const std::string& relative, const std::string& content = "x") const {
        std::filesystem::create_directories(path(relative).parent_path());
        FILE* out = std::fopen(path(relative).c_str(), "w");
        std::fputs(content.c_str(), out);
        std::fclose(out);
    }
    void folder(const std::string& relative) const { std::filesystem::create_directories(path(relative)); }
    void link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_directories(path(relative).parent_path());
        std::filesystem::create_symlink(target, path(relative));
    }
    // The entry itself, a link as a link.
    bool has(const std::string& relative) const {
        struct stat status {};
        return ::lstat(path(relative).c_str(), &status) == 0;
    }

    // Adds attribute bits (FS_IMMUTABLE_FL, FS_APPEND_FL) to a file or folder; false when the file
    // system or the process's rights do not allow it.
    bool lock(const std::string& relative, int bits) {
        if (!changeAttributes(relative, bits, true))
            return false;
        mLocked.emplace_back(relative, bits);
        return true;
    }

private:
    bool changeAttributes(const std::string& relative, int bits, bool on) const {
        const int fd = ::open(path(relative).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int attributes = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &attributes) == 0;
        attributes = on ? attributes | bits : attributes & ~bits;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &attributes) == 0;
        ::close(fd);
        return done;
    }

    QTemporaryDir mFolder;
    std::vector<std::pair<std::string, int>> mLocked;
};

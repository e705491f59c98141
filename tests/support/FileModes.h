#pragma once

#include <QString>
#include <sys/stat.h>

// Sets the process's umask for the lifetime of the object, so that a test can show what a permissive
// (or an empty) mask would give the files it makes.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : mPrevious(::umask(mask)) {}
    ~UmaskScope() { ::umask(mPrevious); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t mPrevious;
};

// The permission bits of the file or folder at path (not following a link); -1 when there is none.
inline int fileMode(const QString& path) {
    struct stat st {};
    if (::lstat(path.toLocal8Bit().constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// Sets the permission bits of path; true when done.
inline bool setFileMode(const QString& path, int mode) {
    return ::chmod(path.toLocal8Bit().constData(), static_cast<mode_t>(mode)) == 0;
}

#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// What someone can put inside a document in place of one of its files, each of which a reader must
// refuse before it reads a byte (or, for the pipe, before it waits for one): for a kind of file that
// may hold at most limit bytes. Each make() puts its file at the path and answers whether it could.
struct UnreadableFile {
    const char* what;
    std::function<bool(const QString& path)> make;
};

inline std::vector<UnreadableFile> unreadableFiles(qint64 limit) {
    return {
        {"a link to /dev/zero", [](const QString& path) { return QFile::link("/dev/zero", path); }},
        // Sparse: the size is set, no data is written.
        {"a sparse file one byte over the limit",
         [limit](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && ::ftruncate(file.handle(), limit + 1) == 0;
         }},
        // Without a writer: a reader that waited for data would hang the test.
        {"a named pipe",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
    };
}

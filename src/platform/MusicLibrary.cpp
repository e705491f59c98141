/*
 * Picks audio files out of a folder tree by their file-name extension. BoundedFolderWalk does the
 * walk with a filter built here, and FileNameOrder sorts what it returns.
 */
#include "platform/MusicLibrary.h"

#include "platform/FileNameOrder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

const QStringList& MusicLibrary::audioExtensions() {
    static const QStringList extensions{QStringLiteral("ogg"),  QStringLiteral("oga"), QStringLiteral("wav"),
                                        QStringLiteral("flac"), QStringLiteral("mp3"), QStringLiteral("aiff"),
                                        QStringLiteral("aif")};
    return extensions;
}

bool MusicLibrary::isAudioFileName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Dot 0 is a name like ".ogg" with an empty stem, and -1 means there is no extension; both are
    // refused. For "song.MP3", lowering gives "mp3", which matches.
    if (dot <= 0)
        return false;
    return audioExtensions().contains(name.mid(dot + 1).toLower());
}

std::vector<FolderItemPtr> MusicLibrary::audioFiles(const FolderItemPtr& folder, const Bounds& bounds) {
    // The Music folder itself may be a link (to another disk, say): only what lies below it is
    // walked without following links.
    if (!folder)
        return {};
    std::vector<FolderItemPtr> files =
        BoundedFolderWalk::run(folder->path(), bounds, [](const fs::directory_entry& entry) {
            std::error_code error;
            // Each test reports failure through error instead of throwing, so an entry whose type
            // cannot be read is skipped like a link or a non-file.
            if (entry.is_symlink(error) || error || !entry.is_regular_file(error) || error)
                return false;
            return isAudioFileName(QString::fromStdString(entry.path().filename().string()));
        });
    // Sorting after the walk makes the order independent of the order in which directory entries
    // are listed.
    FileNameOrder::sort(files);
    return files;
}

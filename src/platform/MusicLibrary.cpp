#include "platform/MusicLibrary.h"

#include "platform/FileNameOrder.h"

#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {
// Walks the tree breadth first, so that when a bound ends the walk the files nearest the top are
// the ones kept.
class Walk {
public:
    explicit Walk(const MusicLibrary::Bounds& bounds) : mBounds(bounds) {}

    std::vector<FolderItemPtr> run(const fs::path& top) {
        mPending.emplace_back(top, 0);
        while (!mPending.empty() && !mDone) {
            auto [folder, depth] = std::move(mPending.front());
            mPending.pop_front();
            list(folder, depth);
        }
        return std::move(mFound);
    }

private:
    void list(const fs::path& folder, int depth) {
        std::error_code error;
        fs::directory_iterator entries(folder, error);
        for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
            if (++mSeen > mBounds.entries) {
                mDone = true;
                return;
            }
            take(*entries, depth);
            if (mDone)
                return;
        }
    }

    void take(const fs::directory_entry& entry, int depth) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.')
            return;
        // The entry's kind comes from the listing itself where the file system gives it, so the
        // walk reads no file's status; a link is never followed.
        std::error_code error;
        if (entry.is_symlink(error) || error)
            return;
        if (entry.is_directory(error)) {
            if (depth < mBounds.depth)
                mPending.emplace_back(entry.path(), depth + 1);
            return;
        }
        if (error || !entry.is_regular_file(error) || error)
            return;
        if (!MusicLibrary::isAudioFileName(QString::fromStdString(name)))
            return;
        mFound.push_back(std::make_shared<FolderItem>(entry.path()));
        if (mFound.size() >= mBounds.files)
            mDone = true;
    }

    const MusicLibrary::Bounds& mBounds;
    std::deque<std::pair<fs::path, int>> mPending;
    std::vector<FolderItemPtr> mFound;
    std::size_t mSeen = 0;
    bool mDone = false;
};
} // namespace

const QStringList& MusicLibrary::audioExtensions() {
    static const QStringList extensions{QStringLiteral("ogg"),  QStringLiteral("oga"), QStringLiteral("wav"),
                                        QStringLiteral("flac"), QStringLiteral("mp3"), QStringLiteral("aiff"),
                                        QStringLiteral("aif")};
    return extensions;
}

bool MusicLibrary::isAudioFileName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    return audioExtensions().contains(name.mid(dot + 1).toLower());
}

std::vector<FolderItemPtr> MusicLibrary::audioFiles(const FolderItemPtr& folder, const Bounds& bounds) {
    std::error_code error;
    // The Music folder itself may be a link (to another disk, say): only what lies below it is
    // walked without following links.
    if (!folder || !fs::is_directory(folder->path(), error) || bounds.files == 0)
        return {};
    std::vector<FolderItemPtr> files = Walk(bounds).run(folder->path());
    FileNameOrder::sort(files);
    return files;
}

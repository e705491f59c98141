/*
 * Walks breadth first with a queue of folders and their depths. Each folder is listed with error
 * codes, so an unreadable folder yields nothing. Every entry seen and every entry kept is counted,
 * and reaching either bound stops both the current listing and the queue.
 */
#include "platform/BoundedFolderWalk.h"

#include <deque>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {
class BreadthFirstFolderWalk {
public:
    BreadthFirstFolderWalk(const BoundedFolderWalk::Bounds& bounds, const BoundedFolderWalk::Keep& keep)
        : mBounds(bounds), mKeep(keep) {}

    std::vector<FolderItemPtr> run(const fs::path& top) {
        mPending.emplace_back(top, 0);
        while (!mPending.empty() && !mDone) {
            auto pending = std::move(mPending.front());
            mPending.pop_front();
            list(pending.first, pending.second);
        }
        return std::move(mFound);
    }

private:
    void list(const fs::path& folder, int depth) {
        std::error_code error;
        fs::directory_iterator entries(folder, error);
        for (const fs::directory_iterator end; !error && entries != end; entries.increment(error)) {
            // Hidden entries count too: with entries = 3, the fourth entry listed ends the walk
            // before it is taken.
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
        std::error_code error;
        // An error while asking counts as a link, so an entry of unknown kind is never entered.
        const bool link = entry.is_symlink(error) || error;
        if (!link && depth < mBounds.depth && entry.is_directory(error) && !error)
            mPending.emplace_back(entry.path(), depth + 1);
        // Folders are tested by keep as well; without a keep function, folders are still queued
        // but nothing is kept.
        if (!mKeep || !mKeep(entry))
            return;
        mFound.push_back(std::make_shared<FolderItem>(entry.path()));
        if (mFound.size() >= mBounds.files)
            mDone = true;
    }

    const BoundedFolderWalk::Bounds& mBounds;
    const BoundedFolderWalk::Keep& mKeep;
    std::deque<std::pair<fs::path, int>> mPending;
    std::vector<FolderItemPtr> mFound;
    std::size_t mSeen = 0;
    bool mDone = false;
};
} // namespace

std::vector<FolderItemPtr> BoundedFolderWalk::run(const fs::path& top, const Bounds& bounds,
                                                  const Keep& keep) {
    std::error_code error;
    // files == 0 must be caught here, because take checks the bound only after adding an entry, so
    // the walker would otherwise keep one.
    if (!fs::is_directory(top, error) || bounds.files == 0)
        return {};
    return BreadthFirstFolderWalk(bounds, keep).run(top);
}

/*
 * Tests the ZRK_LibMacFile helpers over temporary FileTree folders. It covers mapping errno values
 * to the module's error codes, and references that hold an item's absolute path as bytes and
 * convert back. equal compares filesystem identity and falls back to a case-insensitive path
 * comparison. FSSearchVolume searches by name nearest-first without entering links, bounded by
 * depth, entry and result limits, and treats "/" as the set of application folders. Each search
 * test reads results through a helper that reports paths relative to the searched root.
 */
#include "macsys/ZRK_LibMacFile.h"
#include "macsys/FileTree.h"
#include "platform/UserFolder.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

using namespace ZRK_LibMacFile;

TEST(ZRK_LibMacFile, ErrnoValuesBecomeTheDocumentedCodes) {
    // Several errno values share a code: ENOTEMPTY and EBUSY, ENOTDIR and ELOOP, and EIO and
    // EXDEV.
    const std::pair<int, std::int32_t> cases[] = {
        {0, kNoError},
        {ENOENT, kFileNotFound},
        {EACCES, kAccessDenied},
        {EPERM, kFileLocked},
        {EROFS, kVolumeLocked},
        {ENOTEMPTY, kFolderNotEmpty},
        {EBUSY, kFolderNotEmpty},
        {ENOTDIR, kFolderNotFound},
        {ELOOP, kFolderNotFound},
        {ENOSPC, kDiskFull},
        {ENAMETOOLONG, kBadName},
        {EIO, kIOError},
        {EXDEV, kIOError},
    };
    for (const auto& [error, code] : cases)
        EXPECT_EQ(fileErrorCode(error), code) << error;
}

TEST(ZRK_LibMacFile, ReferencesNameExistingItemsByTheirPath) {
    FileTree tree;
    tree.file("file.txt");
    tree.link("dangling", "nowhere");
    const FolderItem file(tree.path("file.txt"));

    // The reference's bytes are the item's absolute path, as the next check shows.
    const MemoryBlockPtr ref = fsRef(file);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->bytes(), QByteArray::fromStdString(tree.path("file.txt").string()));
    const FolderItemPtr back = FSRefToFolderitem(ref);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, file);
    // A link is an item of its own, even when it leads nowhere.
    EXPECT_TRUE(fsRef(FolderItem(tree.path("dangling"))));

    // A missing item gets no reference, and empty, relative or null references give no item.
    EXPECT_FALSE(fsRef(FolderItem(tree.path("missing"))));
    EXPECT_FALSE(FSRefToFolderitem(nullptr));
    EXPECT_FALSE(FSRefToFolderitem(std::make_shared<MemoryBlock>()));
    EXPECT_FALSE(FSRefToFolderitem(std::make_shared<MemoryBlock>(QByteArray("relative/file.txt"))));
    std::filesystem::remove(tree.path("file.txt"));
    // A reference to a file since removed no longer converts back, so the item's existence is
    // checked at conversion time.
    EXPECT_FALSE(FSRefToFolderitem(ref));
}

TEST(ZRK_LibMacFile, EqualMeansTheSameFileSystemObject) {
    FileTree tree;
    tree.file("folder/file.txt");
    tree.file("folder/other.txt");
    // A hard link shares the file's filesystem object, so it is equal even though its path
    // differs.
    std::filesystem::create_hard_link(tree.path("folder/file.txt"), tree.path("hardlink.txt"));
    tree.link("linkToFolder", "folder");
    tree.link("linkToFile", "folder/file.txt");
    const FolderItem file(tree.path("folder/file.txt"));

    struct Case {
        const char* other;
        bool expected;
    };
    // Paths through a folder link or a file link reach the same object; a sibling file, the folder
    // itself and a missing name do not.
    const Case cases[] = {
        {"folder/file.txt", true},     {"hardlink.txt", true},      {"linkToFolder/file.txt", true},
        {"linkToFile", true},          {"folder/other.txt", false}, {"folder", false},
        {"folder/missing.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equal(file, tree.item(c.other)), c.expected) << c.other;
    EXPECT_FALSE(equal(file, nullptr));

    // Items that can't be looked up are compared by path, letter case ignored.
    const FolderItem missing(tree.path("Gone/Away.txt"));
    // Neither path exists here, so only the case-insensitive path comparison decides.
    EXPECT_TRUE(equal(missing, tree.item("gone/away.TXT")));
    EXPECT_FALSE(equal(missing, tree.item("gone/else.txt")));
}

namespace {

// Depths under root: the link a/target and b/Target sit at 2, c/x/target at 3, a/x/y/target at 4;
// d links out to a folder that holds another target.
class SearchVolume : public ::testing::Test {
protected:
    void SetUp() override {
        tree.file("root/b/Target");
        tree.file("root/a/x/y/target");
        tree.file("root/c/x/target");
        tree.file("outside/deep/target");
        // Found as a link, never entered.
        tree.link("root/a/target", tree.path("outside/deep/target"));
        tree.link("root/d", tree.path("outside"));
    }

    // FSSearchVolume's count must equal the vector size; results are shown relative to root, with
    // a null item shown as "nil".
    std::vector<QString> search(const FSSearchParams& params, std::uint32_t maxResults = 10) {
        std::vector<FolderItemPtr> results;
        const std::uint32_t count = FSSearchVolume(tree.item("root"), params, maxResults, results);
        EXPECT_EQ(count, results.size());
        const QString root = QString::fromStdString(tree.path("root").string()) + QLatin1Char('/');
        std::vector<QString> found;
        for (const FolderItemPtr& item : results)
            found.push_back(item ? item->absolutePath().mid(root.size()) : QStringLiteral("nil"));
        return found;
    }

    FileTree tree;
};

} // namespace

TEST_F(SearchVolume, FindsByNameNearestFirstWithoutFollowingLinks) {
    const FSSearchParams params{QStringLiteral("TARGET")};
    // The match ignores letter case; equal depths appear in name order; d is not entered, so
    // outside/deep/target is never reached through it. A limit of 2 keeps the first two.
    EXPECT_EQ(search(params), (std::vector<QString>{"a/target", "b/Target", "c/x/target", "a/x/y/target"}));
    EXPECT_EQ(search(params, 2), (std::vector<QString>{"a/target", "b/Target"}));
}

TEST_F(SearchVolume, DepthAndEntryLimitsBoundTheWalk) {
    FSSearchParams params{QStringLiteral("target")};
    // Depth 1 covers only root's children, where no target lies; depth 3 reaches c/x/target but
    // not a/x/y/target.
    params.maxDepth = 1;
    EXPECT_TRUE(search(params).empty());
    params.maxDepth = 3;
    EXPECT_EQ(search(params), (std::vector<QString>{"a/target", "b/Target", "c/x/target"}));

    // root holds a, b, c and d, a holds target and x: the first six entries read reach a/target.
    params.maxDepth = 4;
    // Four entries cover only root's own children, so nothing inside a is read.
    params.maxEntries = 4;
    EXPECT_TRUE(search(params).empty());
    params.maxEntries = 6;
    EXPECT_EQ(search(params), (std::vector<QString>{"a/target"}));
}

TEST_F(SearchVolume, NothingToSearchEmptiesTheResults) {
    struct Case {
        const char* name;
        FolderItemPtr volume;
        std::uint32_t maxResults;
        QString searchName;
    };
    const Case cases[] = {
        {"nil volume", nullptr, 10, "target"},
        {"missing volume", tree.item("missing"), 10, "target"},
        {"no results wanted", tree.item("root"), 0, "target"},
        {"a count below 1 as a signed number", tree.item("root"), 0x80000000u, "target"},
        {"no name", tree.item("root"), 10, ""},
    };
    for (const Case& c : cases) {
        // The vector starts with a stale item to show that each early exit also clears it.
        std::vector<FolderItemPtr> results{tree.item("stale")};
        EXPECT_EQ(FSSearchVolume(c.volume, FSSearchParams{c.searchName}, c.maxResults, results), 0u)
            << c.name;
        EXPECT_TRUE(results.empty()) << c.name;
    }
}

TEST(ZRK_LibMacFileApplications, TheStartUpVolumeStandsForTheApplicationFolders) {
    // applicationFolders starts with the user's applications folder and lists each system folder
    // exactly once.
    const FolderItemPtr userApplications = UserFolder::applicationData()->child("applications");
    const std::vector<FolderItemPtr> folders = applicationFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(*folders.front(), *userApplications);
    for (const char* system : {"/usr/local/bin", "/usr/bin", "/opt"})
        EXPECT_EQ(std::count_if(folders.begin(), folders.end(),
                                [&](const FolderItemPtr& f) { return f->absolutePath() == system; }),
                  1)
            << system;

    ASSERT_TRUE(QDir().mkpath(userApplications->absolutePath()));
    const FolderItemPtr desktopFile = userApplications->child("tarvex-search-probe.desktop");
    ASSERT_TRUE(desktopFile->writeAll("[Desktop Entry]\n"));
    std::vector<FolderItemPtr> results;
    // A search from "/" is expected to cover the application folders, matching the probe's name
    // regardless of case.
    EXPECT_EQ(
        FSSearchVolume(FolderItem::fromPath("/"), FSSearchParams{"Tarvex-Search-Probe.desktop"}, 1, results),
        1u);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(*results.front(), *desktopFile);
    // Removes the probe so that it does not stay in the user's folder.
    desktopFile->remove();
}

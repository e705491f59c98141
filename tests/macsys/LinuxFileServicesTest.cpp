#include "macsys/LinuxFileServices.h"
#include "macsys/FileTree.h"
#include "macsys/ZRK_LibMacFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/xattr.h>

using namespace ZRK_LibMacFile;

namespace {

// The real backend with its deletes observed: every delete is recorded by name, and a test can make
// a delete do something else first (onRemove) or answer an errno value without deleting (answers).
class ObservedFileServices final : public LinuxFileServices {
public:
    std::vector<std::string> removed;
    std::map<std::string, int> answers;
    std::function<void(const std::string&)> onRemove;

protected:
    int removeEntry(int folderFd, const std::string& name, bool isFolder) override {
        removed.push_back(name);
        // A walk that keeps coming back to the same entry is cut short here, so that it fails instead
        // of running for ever.
        if (std::count(removed.begin(), removed.end(), name) > 50)
            return EIO;
        if (onRemove)
            onRemove(name);
        const auto answer = answers.find(name);
        if (answer != answers.end())
            return answer->second;
        return LinuxFileServices::removeEntry(folderFd, name, isFolder);
    }
};

class RecursiveDelete : public ::testing::Test {
protected:
    FileTree tree;
    ObservedFileServices files;
};

} // namespace

TEST_F(RecursiveDelete, DeletesTheWholeTreeButNeverWhatItsLinksPointTo) {
    tree.file("outside/keep.txt", "kept");
    tree.file("outside/folder/inner.txt", "kept too");
    tree.file("item/a.txt");
    tree.file("item/sub/b.txt");
    tree.file("item/sub/deeper/c.txt");
    tree.folder("item/empty");
    tree.link("item/linkToFile", "../outside/keep.txt");
    tree.link("item/sub/linkToFolder", tree.path("outside/folder"));
    tree.link("item/dangling", "../nowhere");

    // A complete walk has deleted the item itself too; deleting it once more finds nothing.
    EXPECT_EQ(files.recursiveDelete(*tree.item("item")), kFileNotFound);
    EXPECT_FALSE(tree.has("item"));
    EXPECT_TRUE(tree.has("outside/keep.txt"));
    EXPECT_TRUE(tree.has("outside/folder/inner.txt"));
}

TEST_F(RecursiveDelete, WalksDepthFirstFromTheLastEntryAndDeletesEachFolderOnItsWayBack) {
    tree.file("item/a.txt");
    tree.file("item/b/c.txt");
    tree.file("item/b/d.txt");
    tree.file("item/e.txt");

    EXPECT_EQ(files.recursiveDelete(*tree.item("item")), kFileNotFound);
    EXPECT_EQ(files.removed, (std::vector<std::string>{"e.txt", "d.txt", "c.txt", "b", "a.txt", "item"}));
}

TEST_F(RecursiveDelete, SingleItems) {
    struct Case {
        const char* name;
        std::function<void(FileTree&)> make;
        std::int32_t expected;
        std::vector<std::string> removed;
    };
    const Case cases[] = {
        // Deleted in the walk; the last delete finds it gone.
        {"file", [](FileTree& t) { t.file("item"); }, kFileNotFound, {"item"}},
        {"empty folder", [](FileTree& t) { t.folder("item"); }, kFileNotFound, {"item"}},
        {"link to a folder",
         [](FileTree& t) {
             t.file("target/inside.txt");
             t.link("item", "target");
         },
         kFileNotFound,
         {"item"}},
        {"dangling link", [](FileTree& t) { t.link("item", "nowhere"); }, kFileNotFound, {"item"}},
        {"missing item", [](FileTree&) {}, kParamErr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileTree own;
        ObservedFileServices observed;
        c.make(own);
        EXPECT_EQ(observed.recursiveDelete(*own.item("item")), c.expected);
        EXPECT_EQ(observed.removed, c.removed);
        EXPECT_FALSE(own.has("item"));
        if (own.has("target")) {
            EXPECT_TRUE(own.has("target/inside.txt"));
        }
    }
}

TEST_F(RecursiveDelete, NeverTouchesTheRootFolder) {
    // Every delete is refused here, so nothing could go even if the root were let through.
    for (const char* name : {"bin", "etc", "usr", "tmp", "home", "root", "var", "proc"})
        files.answers[name] = EACCES;
    EXPECT_EQ(files.recursiveDelete(FolderItem("/")), kParamErr);
    EXPECT_TRUE(files.removed.empty());
}

TEST_F(RecursiveDelete, LockedItemsAreRefusedAndLockedEntriesStopTheWalk) {
    tree.file("file.txt");
    tree.file("folder/inside.txt");
    tree.file("tree/a.txt");
    tree.file("tree/locked.txt");
    tree.file("tree/z.txt");
    if (!tree.lock("file.txt", FS_IMMUTABLE_FL) || !tree.lock("folder", FS_APPEND_FL) ||
        !tree.lock("tree/locked.txt", FS_IMMUTABLE_FL))
        GTEST_SKIP() << "the temporary file system or this process can't set the immutable attribute";

    EXPECT_EQ(files.recursiveDelete(*tree.item("file.txt")), kParamErr);
    EXPECT_EQ(files.recursiveDelete(*tree.item("folder")), kParamErr);
    EXPECT_TRUE(files.removed.empty());
    EXPECT_TRUE(tree.has("file.txt"));
    EXPECT_TRUE(tree.has("folder/inside.txt"));

    // Inside a tree the locked entry is met by the walk: z.txt goes first, then it stops.
    EXPECT_EQ(files.recursiveDelete(*tree.item("tree")), kFileLocked);
    EXPECT_FALSE(tree.has("tree/z.txt"));
    EXPECT_TRUE(tree.has("tree/locked.txt"));
    EXPECT_TRUE(tree.has("tree/a.txt"));
}

TEST_F(RecursiveDelete, AFailedDeleteStopsTheWalkWithItsCode) {
    tree.file("item/a.txt");
    tree.file("item/sub/b.txt");
    tree.file("item/z.txt");
    files.answers["b.txt"] = EACCES;

    EXPECT_EQ(files.recursiveDelete(*tree.item("item")), kAccessDenied);
    EXPECT_EQ(files.removed, (std::vector<std::string>{"z.txt", "b.txt"}));
    EXPECT_TRUE(tree.has("item/sub/b.txt"));
    EXPECT_TRUE(tree.has("item/a.txt"));
}

TEST_F(RecursiveDelete, AnEntryAlreadyGoneDoesNotStopTheWalk) {
    tree.file("item/a.txt");
    tree.file("item/b.txt");
    tree.file("item/c.txt");
    // Someone else deletes b.txt just before the walk does.
    files.onRemove = [&](const std::string& name) {
        if (name == "b.txt")
            std::filesystem::remove(tree.path("item/b.txt"));
    };

    EXPECT_EQ(files.recursiveDelete(*tree.item("item")), kFileNotFound);
    EXPECT_FALSE(tree.has("item"));
}

TEST_F(RecursiveDelete, StopsWhenAPassOverAFolderDeletesNothing) {
    // A delete that reports success or "already gone" while the entry stays: each further pass over
    // its folder would do the same, for ever.
    for (const int answer : {0, ENOENT}) {
        SCOPED_TRACE(answer);
        FileTree own;
        ObservedFileServices observed;
        own.file("item/a.txt");
        own.file("item/sub/stuck.txt");
        own.file("item/sub/other.txt");
        own.file("item/z.txt");
        observed.answers["stuck.txt"] = answer;

        EXPECT_EQ(observed.recursiveDelete(*own.item("item")), kFolderNotEmpty);
        EXPECT_TRUE(own.has("item/sub/stuck.txt"));
        EXPECT_FALSE(own.has("item/sub/other.txt"));
        EXPECT_FALSE(own.has("item/z.txt"));
        // The walk ends at the folder that made no progress: what lies before it stays.
        EXPECT_TRUE(own.has("item/a.txt"));
        // The first pass over "sub" deleted other.txt, so it got a second one, which deleted nothing.
        EXPECT_EQ(std::count(observed.removed.begin(), observed.removed.end(), "stuck.txt"), 2);
    }
}

TEST_F(RecursiveDelete, AFolderSwappedForALinkDuringTheWalkKeepsItsTargetSafe) {
    tree.file("outside/precious.txt");
    tree.file("item/a/one.txt");
    tree.file("item/a/two.txt");
    // While the walk is inside "a", "a" is moved away and a link to "outside" takes its place.
    files.onRemove = [&](const std::string& name) {
        if (name == "two.txt" && !tree.has("moved")) {
            std::filesystem::rename(tree.path("item/a"), tree.path("moved"));
            std::filesystem::create_symlink(tree.path("outside"), tree.path("item/a"));
        }
    };

    EXPECT_EQ(files.recursiveDelete(*tree.item("item")), kFileNotFound);
    EXPECT_TRUE(tree.has("outside/precious.txt"));
    EXPECT_FALSE(tree.has("item"));
    // The entries of the moved folder were deleted where they were, through the open folder.
    EXPECT_FALSE(tree.has("moved/one.txt"));
}

TEST(LinuxFileServicesFlags, RoundTripThroughTheExtendedAttribute) {
    FileTree tree;
    tree.file("package/content.txt");
    const FolderItem package(tree.path("package"));
    LinuxFileServices files;
    EXPECT_EQ(files.finderFlags(package), 0);

    const char probe[2] = {0, 0};
    if (::setxattr(tree.path("package").c_str(), LinuxFileServices::kFlagsAttribute, probe, 2, 0) != 0)
        GTEST_SKIP() << "the temporary file system refuses user extended attributes";

    for (const std::uint16_t flags : {std::uint16_t(0x2000), std::uint16_t(0xABCD), std::uint16_t(0)}) {
        files.setFinderFlags(package, flags);
        EXPECT_EQ(files.finderFlags(package), flags);
    }
    // Stored most significant byte first, and seen by the module's routines on the default backend.
    ZRK_LibMacFile::finderFlags(package, 0x2010);
    unsigned char word[4] = {};
    ASSERT_EQ(::getxattr(tree.path("package").c_str(), LinuxFileServices::kFlagsAttribute, word, sizeof word),
              2);
    EXPECT_EQ(word[0], 0x20);
    EXPECT_EQ(word[1], 0x10);
    EXPECT_EQ(ZRK_LibMacFile::finderFlags(package), 0x2010);
}

TEST(LinuxFileServicesFlags, UnreadableFlagsReadZeroAndFailedWritesAreSilent) {
    FileTree tree;
    tree.file("odd.txt");
    LinuxFileServices files;
    // A value of another length than two bytes is no flags word.
    if (::setxattr(tree.path("odd.txt").c_str(), LinuxFileServices::kFlagsAttribute, "abc", 3, 0) != 0)
        GTEST_SKIP() << "the temporary file system refuses user extended attributes";
    EXPECT_EQ(files.finderFlags(FolderItem(tree.path("odd.txt"))), 0);

    const FolderItem missing(tree.path("missing"));
    files.setFinderFlags(missing, 0x2000);
    EXPECT_EQ(files.finderFlags(missing), 0);
    EXPECT_FALSE(tree.has("missing"));
}

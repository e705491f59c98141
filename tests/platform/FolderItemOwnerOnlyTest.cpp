// Owner-only items: what is made or written through one is open to its owner alone, whatever the
// umask, while a plain item follows the umask and an existing file's or folder's mode.
#include "platform/FolderItem.h"
#include "support/FileModes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture that builds every item directly under a temporary folder that lives as long as the
// fixture.
class FolderItemOwnerOnlyTest : public ::testing::Test {
protected:
    // Sets the owner-only flag before anything is made or written through the item, so the flag
    // applies from the first call.
    FolderItemPtr item(const QString& name, bool ownerOnly) {
        FolderItemPtr result = FolderItem::fromPath(temp.path())->child(name);
        result->setOwnerOnly(ownerOnly);
        return result;
    }
    // readAll reporting failure records a test failure but does not stop the test.
    QByteArray contents(const FolderItemPtr& file) {
        QByteArray bytes;
        EXPECT_TRUE(file->readAll(bytes));
        return bytes;
    }

    QTemporaryDir temp;
};

// One case: the umask in force, whether the folder item is owner-only, and the modes expected for
// the folder and for both files made in it.
struct MadeCase {
    mode_t umask;
    bool ownerOnly;
    int folderMode;
    int fileMode;
};

class FolderItemMadeModeTest : public FolderItemOwnerOnlyTest,
                               public ::testing::WithParamInterface<MadeCase> {};

// Both files are reached through folder->child, so they carry the folder's flag. Owner-only gives
// 0700 and 0600 under any umask. Plain items follow the umask, for example 002 gives 0775 for the
// folder and 0664 for the files.
TEST_P(FolderItemMadeModeTest, NewFoldersAndFilesTakeTheirModeFromTheItemAndElseTheUmask) {
    const MadeCase& c = GetParam();
    const UmaskScope mask(c.umask);
    const FolderItemPtr folder = item("folder", c.ownerOnly);
    ASSERT_TRUE(folder->createAsFolder());
    const FolderItemPtr written = folder->child("written");
    ASSERT_TRUE(written->writeAll("secret"));
    const FolderItemPtr appended = folder->child("appended");
    ASSERT_TRUE(appended->append("line\n"));

    EXPECT_EQ(fileMode(folder->absolutePath()), c.folderMode);
    EXPECT_EQ(fileMode(written->absolutePath()), c.fileMode);
    EXPECT_EQ(fileMode(appended->absolutePath()), c.fileMode);
    EXPECT_EQ(contents(written), "secret");
    EXPECT_EQ(contents(appended), "line\n");
}

// The three owner-only cases give 0700 and 0600 under umasks 022, 000 and 077. The two plain cases
// apply the umask: 022 gives 0755 and 0644, and 002 gives 0775 and 0664.
INSTANTIATE_TEST_SUITE_P(Umasks, FolderItemMadeModeTest,
                         ::testing::Values(MadeCase{022, true, 0700, 0600}, MadeCase{000, true, 0700, 0600},
                                           MadeCase{077, true, 0700, 0600}, MadeCase{022, false, 0755, 0644},
                                           MadeCase{002, false, 0775, 0664}));

// Each file is first written by a plain item and opened to 0644, and only then flagged. Only a
// flagged item's writeAll or append brings the mode down to 0600; the plain pass shows an
// unflagged write keeps 0644.
TEST_F(FolderItemOwnerOnlyTest, AFileOpenToOthersEndsOwnerOnlyWhenAnOwnerOnlyItemReplacesOrExtendsIt) {
    const UmaskScope mask(022);
    for (const bool ownerOnly : {true, false}) {
        SCOPED_TRACE(ownerOnly ? "owner-only" : "plain");
        // Each pass uses its own names, so the second pass never finds the first pass's files.
        const FolderItemPtr replaced = item(ownerOnly ? "replaced-own" : "replaced", false);
        const FolderItemPtr extended = item(ownerOnly ? "extended-own" : "extended", false);
        for (const FolderItemPtr& file : {replaced, extended}) {
            ASSERT_TRUE(file->writeAll("before\n"));
            ASSERT_TRUE(setFileMode(file->absolutePath(), 0644));
            file->setOwnerOnly(ownerOnly);
        }
        ASSERT_TRUE(replaced->writeAll("after\n"));
        ASSERT_TRUE(extended->append("after\n"));

        const int expected = ownerOnly ? 0600 : 0644;
        EXPECT_EQ(fileMode(replaced->absolutePath()), expected);
        EXPECT_EQ(fileMode(extended->absolutePath()), expected);
        EXPECT_EQ(contents(replaced), "after\n");
        EXPECT_EQ(contents(extended), "before\nafter\n");
    }
}

TEST_F(FolderItemOwnerOnlyTest, ThePlainItemsOwnerOnlyWriteStillWorks) {
    const UmaskScope mask(022);
    const FolderItemPtr file = item("asked", false);
    // writeAll's second argument asks for owner-only on this one write, even though the item is
    // plain, giving 0600 under umask 022.
    ASSERT_TRUE(file->writeAll("x", true));
    EXPECT_EQ(fileMode(file->absolutePath()), 0600);
}

// createAsFolder on an existing folder succeeds and leaves its 0755 mode alone, even once the item
// is owner-only.
TEST_F(FolderItemOwnerOnlyTest, AnExistingFolderKeepsTheModeItHas) {
    const FolderItemPtr shared = item("shared", false);
    ASSERT_TRUE(shared->createAsFolder());
    ASSERT_TRUE(setFileMode(shared->absolutePath(), 0755));
    shared->setOwnerOnly(true);
    EXPECT_TRUE(shared->createAsFolder());
    EXPECT_EQ(fileMode(shared->absolutePath()), 0755);
}

// The flag passes to child and sibling but not to parent. sibling replaces the last path
// component. It gives nothing for a name with a slash, or for "/", which has no parent.
TEST_F(FolderItemOwnerOnlyTest, ChildrenAndSiblingsAreOwnerOnlyAsTheItemIsButNotItsParent) {
    const FolderItemPtr own = item("own", true);
    EXPECT_TRUE(own->child("inside")->isOwnerOnly());
    EXPECT_TRUE(own->child("inside")->sibling("beside")->isOwnerOnly());
    EXPECT_EQ(own->child("inside")->sibling("beside")->absolutePath(), own->absolutePath() + "/beside");
    EXPECT_FALSE(own->parent()->isOwnerOnly()) << "the folder above is not the application's to close";
    EXPECT_FALSE(item("plain", false)->child("inside")->isOwnerOnly());
    EXPECT_FALSE(FolderItem::fromPath("/")->sibling("x"));
    EXPECT_FALSE(own->sibling("a/b"));
}

// The parent folder does not exist, so append cannot make the file: it fails with ENOENT and a
// message, and leaves nothing behind.
TEST_F(FolderItemOwnerOnlyTest, AnAppendThatCannotOpenTheFileFailsWithTheReason) {
    const FolderItemPtr missing = item("no-such-folder", true)->child("log");
    EXPECT_FALSE(missing->append("lost"));
    EXPECT_EQ(missing->lastErrorCode(), ENOENT);
    EXPECT_FALSE(missing->lastErrorMessage().isEmpty());
    EXPECT_FALSE(missing->exists());
}

} // namespace

#include "macsys/StoredFileRow.h"
#include "macsys/FileTree.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// A sound folder as the desktop's theme lays it out: three names linked to dialog-warning, one to
// device-added, in name order; and a link to the whole folder.
class StoredFileRowTest : public testing::Test {
protected:
    void SetUp() override {
        tree.file("stereo/device-added.oga", "added");
        tree.file("stereo/dialog-warning.oga", "warning");
        tree.link("stereo/dialog-error.oga", "dialog-warning.oga");
        tree.link("stereo/power-plug.oga", "device-added.oga");
        tree.link("stereo/window-attention.oga", "dialog-warning.oga");
        tree.link("stereo/window-question.oga", "dialog-warning.oga");
        tree.link("linked", "stereo");
        for (const std::string name : {"device-added", "dialog-error", "dialog-warning", "power-plug",
                                       "window-attention", "window-question"})
            entries.push_back(tree.item("stereo/" + name + ".oga"));
    }

    int find(const std::string& stored,
             StoredFileRow::SameFile sameFile = StoredFileRow::SameFile::AnyEntry) const {
        return StoredFileRow::find(entries, tree.item(stored), sameFile);
    }

    FileTree tree;
    std::vector<FolderItemPtr> entries;
};
} // namespace

TEST_F(StoredFileRowTest, TheEntryOfTheStoredPathWinsOverEveryOtherNameOfItsFile) {
    const std::pair<std::string, int> cases[] = {
        {"stereo/device-added.oga", 0},
        {"stereo/dialog-error.oga", 1},
        {"stereo/dialog-warning.oga", 2},
        {"stereo/power-plug.oga", 3},
        {"stereo/window-attention.oga", 4},
        {"stereo/window-question.oga", 5},
        // The stored path spelled with "." and "..": still that entry's own path.
        {"stereo/./../stereo/window-question.oga", 5},
    };
    for (const auto& [stored, row] : cases)
        EXPECT_EQ(find(stored), row) << stored;
}

TEST_F(StoredFileRowTest, ASameFileUnderAnotherPathFallsBackToItsOwnNameThenToTheFirstEntry) {
    // Through a linked folder: the entry of the same name, not the first alias of the file.
    EXPECT_EQ(find("linked/window-question.oga"), 5);
    EXPECT_EQ(find("linked/power-plug.oga"), 3);
    // A link of a name the list lacks: the first entry that is the same file.
    tree.link("elsewhere/my-alarm.oga", "../stereo/window-question.oga");
    EXPECT_EQ(find("elsewhere/my-alarm.oga"), 1);
    // Where only entries of the stored name may be looked up, such a link stands for no entry.
    EXPECT_EQ(find("elsewhere/my-alarm.oga", StoredFileRow::SameFile::SameNameOnly), -1);
    EXPECT_EQ(find("linked/window-question.oga", StoredFileRow::SameFile::SameNameOnly), 5);
}

TEST_F(StoredFileRowTest, NothingStoredOrNothingAlikeFindsNoEntry) {
    tree.file("other/device-added.oga", "another file of a listed name");
    EXPECT_EQ(find("other/device-added.oga"), -1);
    EXPECT_EQ(find("stereo/gone.oga"), -1);
    EXPECT_EQ(StoredFileRow::find(entries, nullptr), -1);
    EXPECT_EQ(StoredFileRow::find({}, tree.item("stereo/dialog-warning.oga")), -1);
    // A nil entry is passed over.
    entries.insert(entries.begin(), nullptr);
    EXPECT_EQ(find("stereo/dialog-warning.oga"), 3);
    EXPECT_EQ(find("linked/dialog-warning.oga"), 3);
}

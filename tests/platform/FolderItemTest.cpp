/*
 * Tests for FolderItem as a path to a file or folder. They cover its name and path forms, bounded
 * reading of regular files, and refusal of names that leave the folder. They also cover folder
 * creation and writes that replace a file whole or not at all. Each test works in its own
 * temporary folder reached through root(), and failures are checked afterwards through
 * lastErrorCode and lastErrorMessage.
 */
#include "platform/FolderItem.h"
#include "platform/RuntimeException.h"
#include "platform/UserFolder.h"
#include "support/FileSizeLimit.h"
#include "support/UnreadableFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

// root() builds a new item on each call, so tests compare items with *a == *b rather than by
// pointer.
class FolderItemTest : public ::testing::Test {
protected:
    QTemporaryDir temp;
    FolderItemPtr root() { return FolderItem::fromPath(temp.path()); }
};

TEST_F(FolderItemTest, NamesAndPathForms) {
    // The shell form wraps the path in single quotes and writes each apostrophe as '\'' (close,
    // escaped quote, reopen). The URL form percent-encodes the spaces.
    auto item = root()->child("It's a file.txt");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name(), "It's a file.txt");
    EXPECT_EQ(item->absolutePath(), temp.path() + "/It's a file.txt");
    EXPECT_EQ(item->shellPath(), "'" + temp.path() + "/It'\\''s a file.txt'");
    EXPECT_TRUE(item->urlPath().startsWith("file:///"));
    EXPECT_TRUE(item->urlPath().endsWith("/It's%20a%20file.txt"));
    EXPECT_EQ(FolderItem::fromURL(item->urlPath())->absolutePath(), item->absolutePath());
    // parent gives an item equal to root, though it is a different object.
    EXPECT_EQ(*item->parent(), *root());
}

TEST_F(FolderItemTest, ReadsRegularFilesUpToTheLimitAndRefusesAnythingElseBeforeReading) {
    constexpr qint64 limit = 1000;
    const QByteArray full(limit, 'x');
    // The full file is exactly limit bytes and still reads, so the limit is inclusive.
    ASSERT_TRUE(root()->child("full")->writeAll(full));
    ASSERT_TRUE(QFile::link(root()->child("full")->absolutePath(), root()->child("link")->absolutePath()));
    ASSERT_TRUE(root()->child("empty")->writeAll(QByteArray()));
    struct Good {
        const char* name;
        QByteArray content;
    };
    for (const Good& c : {Good{"full", full}, Good{"link", full}, Good{"empty", QByteArray()}}) {
        SCOPED_TRACE(c.name);
        QByteArray bytes("before");
        // readAll replaces the buffer on success, so "before" is gone even for the empty file.
        EXPECT_TRUE(root()->child(c.name)->readAll(bytes, limit));
        EXPECT_EQ(bytes, c.content);
    }

    // Two cases are added to the shared unreadable ones: a file of limit + 1 (1001) bytes, and a
    // link to such a file. The link case shows a link is judged by its target.
    std::vector<UnreadableFile> bad = unreadableFiles(limit);
    bad.push_back({"a file one byte over the limit", [](const QString& path) {
                       return FolderItem::fromPath(path)->writeAll(QByteArray(limit + 1, 'x'));
                   }});
    bad.push_back({"a link to a file over the limit", [this](const QString& path) {
                       return root()->child("large")->writeAll(QByteArray(limit + 1, 'x')) &&
                              QFile::link(root()->child("large")->absolutePath(), path);
                   }});
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i].what);
        const FolderItemPtr file = root()->child(QString("bad%1").arg(i));
        ASSERT_TRUE(bad[i].make(file->absolutePath()));
        QByteArray bytes("before");
        // A refusal leaves the buffer as it was and sets both an error code and a message.
        EXPECT_FALSE(file->readAll(bytes, limit));
        EXPECT_EQ(bytes, "before");
        EXPECT_NE(file->lastErrorCode(), 0);
        EXPECT_FALSE(file->lastErrorMessage().isEmpty());
    }
}

TEST_F(FolderItemTest, AThreeGigabyteSparseFileIsRefusedWithoutTheDefaultLimitGiven) {
    const FolderItemPtr file = root()->child("huge");
    QFile huge(file->absolutePath());
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // ftruncate makes the file 3 << 30 bytes long without writing its data. readAll, given no
    // limit, refuses it and names ReadLimit::kDefault in its message.
    ASSERT_EQ(::ftruncate(huge.handle(), 3LL << 30), 0);
    huge.close();
    QByteArray bytes;
    EXPECT_FALSE(file->readAll(bytes));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(file->lastErrorMessage().contains(QString::number(ReadLimit::kDefault)));
}

TEST_F(FolderItemTest, RefusesNamesThatLeaveTheFolder) {
    for (const char* name : {"", "a/b", ".", ".."})
        EXPECT_EQ(root()->child(name), nullptr) << name;
    EXPECT_EQ(FolderItem::fromPath("/")->parent(), nullptr);
    EXPECT_EQ(FolderItem::fromPath(""), nullptr);
    EXPECT_EQ(FolderItem::fromURL("http://example.org/x"), nullptr);
    // A trailing slash does not make a different item.
    EXPECT_EQ(*FolderItem::fromPath("/tmp/a/"), *FolderItem::fromPath("/tmp/a"));
}

TEST_F(FolderItemTest, RequireChildRaisesWhereChildAnswersNil) {
    const FolderItemPtr owned = root();
    owned->setOwnerOnly(true);
    // requireChild gives the same item as child, keeping the owner-only flag. It raises
    // NilObjectException wherever child would give null, and for a null parent.
    const FolderItemPtr child = FolderItem::requireChild(owned, "Info.rtf");
    ASSERT_TRUE(child);
    EXPECT_EQ(*child, *owned->child("Info.rtf"));
    EXPECT_TRUE(child->isOwnerOnly());
    for (const char* name : {"", "a/b", ".", ".."})
        EXPECT_THROW(FolderItem::requireChild(owned, name), NilObjectException) << name;
    EXPECT_THROW(FolderItem::requireChild(nullptr, "Info.rtf"), NilObjectException);
}

TEST_F(FolderItemTest, CreateAsFolderKeepsAnExistingFolderAndFailsOnAFile) {
    auto folder = root()->child("f");
    EXPECT_TRUE(folder->createAsFolder());
    // The file made inside shows the second createAsFolder keeps the existing folder's content.
    QFile(folder->child("inside")->absolutePath()).open(QIODevice::WriteOnly);
    EXPECT_TRUE(folder->createAsFolder());
    EXPECT_TRUE(folder->child("inside")->exists());

    auto file = root()->child("plain");
    ASSERT_TRUE(file->writeAll("x"));
    // A file at the path makes createAsFolder fail with an error code, and the file stays a file.
    EXPECT_FALSE(file->createAsFolder());
    EXPECT_NE(file->lastErrorCode(), 0);
    EXPECT_FALSE(file->isDirectory());
}

TEST_F(FolderItemTest, WriteAllReplacesAtomicallyAndAFailedWriteKeepsTheOldFile) {
    auto file = root()->child("data.bin");
    ASSERT_TRUE(file->writeAll("first"));
    ASSERT_TRUE(file->writeAll("second"));
    QByteArray bytes;
    ASSERT_TRUE(file->readAll(bytes));
    EXPECT_EQ(bytes, "second");
    // length is the byte count of "second", 6.
    EXPECT_EQ(file->length(), 6);

    // A folder standing where the file must go can't be replaced: the write fails and says so.
    auto blocked = root()->child("blocked");
    ASSERT_TRUE(blocked->createAsFolder());
    ASSERT_TRUE(blocked->child("keep")->writeAll("kept"));
    EXPECT_FALSE(blocked->writeAll("new"));
    EXPECT_NE(blocked->lastErrorCode(), 0);
    EXPECT_FALSE(blocked->lastErrorMessage().isEmpty());
    // The failed write leaves the folder and its content in place.
    EXPECT_TRUE(blocked->child("keep")->exists());

    // A parent that is a plain file: nothing can be written below it, for root too.
    EXPECT_FALSE(file->child("below")->writeAll("x"));
    ASSERT_TRUE(file->readAll(bytes));
    EXPECT_EQ(bytes, "second");
    // data.bin is the only file at the top, hidden ones included, so no temporary file from a
    // failed write is left behind.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FolderItemTest, AWriteThatFailsHalfWayNeverReplacesTheFile) {
    auto file = root()->child("settings.plist");
    const QByteArray good(1000, 'g');
    ASSERT_TRUE(file->writeAll(good));
    {
        // The new content is larger than the file system lets this process write.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(file->writeAll(QByteArray(8000, 'n')));
    }
    // The error code is still set after the limit's scope ends. The old 1000 bytes read back
    // intact, and no partial file remains.
    EXPECT_NE(file->lastErrorCode(), 0);
    QByteArray bytes;
    ASSERT_TRUE(file->readAll(bytes));
    EXPECT_EQ(bytes, good);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FolderItemTest, OwnerOnlyFilesAreNotReadableByOthers) {
    auto file = root()->child("secret");
    ASSERT_TRUE(file->writeAll("password", true));
    // Both the group and the other read bits must be clear.
    EXPECT_EQ(QFile::permissions(file->absolutePath()) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(FolderItemTest, RemoveDeletesFilesAndEmptyFoldersOnly) {
    auto folder = root()->child("full");
    folder->createAsFolder();
    folder->child("x")->writeAll("x");
    // A folder with a file in it is not removed. Once emptied it is, and removing what is already
    // gone fails.
    EXPECT_FALSE(folder->remove());
    EXPECT_TRUE(folder->exists());
    EXPECT_TRUE(folder->child("x")->remove());
    EXPECT_TRUE(folder->remove());
    EXPECT_FALSE(folder->exists());
    EXPECT_FALSE(folder->remove());
}

TEST_F(FolderItemTest, DatesOfAFile) {
    auto file = root()->child("dated");
    file->writeAll("x");
    const double now = Date().totalSeconds();
    // Both dates must lie within 5 seconds of the time taken just after the write.
    EXPECT_NEAR(file->modificationDate().totalSeconds(), now, 5);
    EXPECT_NEAR(file->creationDate().totalSeconds(), now, 5);
}

TEST(UserFolder, PointsIntoTheTestHome) {
    // Both paths are checked against QDir::homePath, so they follow the home the tests run with.
    EXPECT_EQ(UserFolder::preferences()->absolutePath(), QDir::homePath() + "/.config");
    EXPECT_EQ(UserFolder::applicationData()->absolutePath(), QDir::homePath() + "/.local/share");
}

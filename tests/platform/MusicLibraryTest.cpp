/*
 * Tests for MusicLibrary. isAudioFileName knows audio files by their extension in any case.
 * audioFiles walks a folder tree for such files, sorted by file name and then by path. It skips
 * hidden entries, links below the top and anything that is not a regular file, and stops at the
 * depth, file and entry bounds. The fixture makes files and their folders in a temporary tree and
 * compares results as paths relative to the top.
 */
#include "platform/MusicLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class MusicLibraryTest : public ::testing::Test {
protected:
    QTemporaryDir temp;

    QString path(const QString& relative) const { return temp.path() + "/" + relative; }
    // Makes the file with its folders.
    void file(const QString& relative) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
    }
    FolderItemPtr music() const { return FolderItem::fromPath(temp.path()); }

    // The listed files as paths below the Music folder.
    static QStringList relative(const std::vector<FolderItemPtr>& files, const QString& top) {
        QStringList result;
        for (const FolderItemPtr& item : files)
            result << item->absolutePath().mid(top.size() + 1);
        return result;
    }
    // Lists the temporary tree with the given bounds, or with default-constructed bounds when none
    // are given.
    QStringList listed(const MusicLibrary::Bounds& bounds = {}) const {
        return relative(MusicLibrary::audioFiles(music(), bounds), temp.path());
    }
};
} // namespace

TEST(MusicLibraryNames, AudioFilesAreKnownByTheirExtensionInAnyCase) {
    struct Case {
        const char* name;
        bool audio;
    };
    // Only the last extension counts, and it needs a name before its dot. ".ogg", "a.", a trailing
    // space, "a.ogg.txt" and m4a are refused.
    const Case cases[] = {
        {"a.ogg", true},      {"a.oga", true},     {"Take 1.WAV", true}, {"x.Flac", true},
        {"song.mp3", true},   {"song.aiff", true}, {"song.aif", true},   {"band.live.mp3", true},
        {".ogg", false},      {"ogg", false},      {"a.ogg.txt", false}, {"a.m4a", false},
        {"cover.jpg", false}, {"mp3", false},      {"a.", false},        {"a.mp3 ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MusicLibrary::isAudioFileName(QString::fromUtf8(c.name)), c.audio) << c.name;
}

TEST_F(MusicLibraryTest, ListsTheAudioFilesOfEveryLevelSortedByName) {
    file("zebra.mp3");
    file("Artist/Album/02 beta.flac");
    file("Artist/Album/01 Alpha.ogg");
    file("Artist/alpha.WAV");
    file("Artist/Album/cover.jpg");
    file("notes.txt");
    // Two files of one name keep an order of their own: by path.
    file("B/same.oga");
    file("A/same.oga");

    // The two same.oga files sort under "s" by file name, not under their folders, and A comes
    // before B by path.
    EXPECT_EQ(listed(), QStringList({"Artist/Album/01 Alpha.ogg", "Artist/Album/02 beta.flac",
                                     "Artist/alpha.WAV", "A/same.oga", "B/same.oga", "zebra.mp3"}));
}

TEST_F(MusicLibraryTest, HiddenEntriesLinksAndOtherKindsOfFilesAreSkipped) {
    file("kept.mp3");
    file(".hidden.mp3");
    file(".cache/inside.mp3");
    file("elsewhere/target.mp3");
    // Links to a file and to a folder, and a loop back to the top, are never followed.
    ASSERT_TRUE(QFile::link(path("elsewhere/target.mp3"), path("link.mp3")));
    ASSERT_TRUE(QFile::link(path("elsewhere"), path("linked folder")));
    ASSERT_TRUE(QFile::link(temp.path(), path("elsewhere/loop")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.mp3")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(path("folder.mp3")));

    // Only kept.mp3 and target.mp3 are listed, the second found through its real folder. The fifo
    // and the folder named folder.mp3 are not regular files, and the loop link is never followed
    // back to the top.
    EXPECT_EQ(listed(), QStringList({"kept.mp3", "elsewhere/target.mp3"}));
}

TEST_F(MusicLibraryTest, TheWalkEndsAtItsDepthAndCountBounds) {
    file("top.mp3");
    file("one/a.mp3");
    file("one/two/b.mp3");
    file("one/two/three/c.mp3");

    MusicLibrary::Bounds bounds;
    // Depth 0 lists the top folder alone; depth 2 reaches one/two but not three.
    bounds.depth = 0;
    EXPECT_EQ(listed(bounds), QStringList({"top.mp3"}));
    bounds.depth = 2;
    EXPECT_EQ(listed(bounds), QStringList({"one/a.mp3", "one/two/b.mp3", "top.mp3"}));

    // The files nearest the top are the ones kept.
    bounds = {};
    // top.mp3 at depth 0 and one/a.mp3 at depth 1 are kept, not two/b.mp3, and the list is still
    // sorted.
    bounds.files = 2;
    EXPECT_EQ(listed(bounds), QStringList({"one/a.mp3", "top.mp3"}));
    bounds.files = 0;
    EXPECT_TRUE(listed(bounds).isEmpty());

    // Every entry looked at counts, folders too: top.mp3 and one, then a.mp3 and two in one.
    bounds = {};
    bounds.entries = 2;
    EXPECT_EQ(listed(bounds), QStringList({"top.mp3"}));
    bounds.entries = 4;
    EXPECT_EQ(listed(bounds), QStringList({"one/a.mp3", "top.mp3"}));
}

TEST_F(MusicLibraryTest, AMissingOrUnreadableFolderGivesWhatCanBeRead) {
    // A null item, a missing path and a plain file all give an empty list.
    EXPECT_TRUE(MusicLibrary::audioFiles(nullptr).empty());
    EXPECT_TRUE(MusicLibrary::audioFiles(FolderItem::fromPath(path("missing"))).empty());
    file("plain.mp3");
    EXPECT_TRUE(MusicLibrary::audioFiles(FolderItem::fromPath(path("plain.mp3"))).empty());

    // The Music folder itself may be a link: what lies below it is listed.
    QTemporaryDir other;
    ASSERT_TRUE(QFile::link(temp.path(), other.path() + "/Music"));
    EXPECT_EQ(relative(MusicLibrary::audioFiles(FolderItem::fromPath(other.path() + "/Music")),
                       other.path() + "/Music"),
              QStringList({"plain.mp3"}));

    file("closed/inside.mp3");
    ASSERT_EQ(::chmod(QFile::encodeName(path("closed")).constData(), 0), 0);
    // A process running as root reads the mode-0 folder anyway, so the check runs only for other
    // users. For them the closed folder's file is skipped, while plain.mp3 is still listed.
    if (::geteuid() != 0) {
        EXPECT_EQ(listed(), QStringList({"plain.mp3"}));
    }
    ::chmod(QFile::encodeName(path("closed")).constData(), 0700);
}

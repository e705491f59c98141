/*
 * Exercises `SoundLibraryFolder` against real files in a temporary directory: listing its entries,
 * adding copies into it and removing entries from it. Before each test the fixture creates an
 * empty Sounds folder. `library()` builds a fresh object on every call, so each check sees the
 * disk as it is at that moment. Helpers write and read files by paths relative to the temporary
 * root. The tests cover listing order, hidden entries and the `BoundedFolderWalk` file cap;
 * owner-only copies that never overwrite; refusing sources that are not regular files and a
 * library reached through a link; and removing only direct entries of the library.
 */
#include "platform/SoundLibraryFolder.h"
#include "platform/BoundedFolderWalk.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class SoundLibraryFolderTest : public ::testing::Test {
protected:
    // The temporary folder is new for each test, so Sounds cannot exist yet and `mkdir` must
    // succeed.
    void SetUp() override { ASSERT_TRUE(QDir().mkdir(soundsPath())); }

    // `QTemporaryDir` deletes the folder and everything in it when the fixture is destroyed, links
    // and FIFOs included.
    QTemporaryDir temp;
    QString soundsPath() const { return temp.path() + "/Sounds"; }
    QString path(const QString& relative) const { return temp.path() + "/" + relative; }
    FolderItemPtr item(const QString& relative) const { return FolderItem::fromPath(path(relative)); }
    // Holds no state between calls, so each use reads the current folder afresh.
    SoundLibraryFolder library() const { return SoundLibraryFolder(FolderItem::fromPath(soundsPath())); }

    void write(const QString& relative, const QByteArray& content) {
        // Parent folders are created first, so nested paths such as "Sounds/More/inner.wav" can be
        // written in one call.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }
    QByteArray read(const QString& relative) const {
        QFile f(path(relative));
        // Returns the "<missing>" marker instead of an empty array, so an absent file cannot be
        // mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList names() const {
        QStringList result;
        // Names are collected in the order `items()` returns them, so comparisons also check the
        // sort order.
        for (const FolderItemPtr& entry : library().items())
            result << entry->name();
        return result;
    }
};
} // namespace

TEST_F(SoundLibraryFolderTest, ListsTheVisibleEntriesByNameFoldersIncluded) {
    write("Sounds/bell.oga", "b");
    write("Sounds/Alarm.wav", "a");
    write("Sounds/.hidden.wav", "h");
    write("Sounds/More/inner.wav", "i");
    // The order does not follow byte values: 'M' (77) sorts before 'b' (98) by byte, yet
    // "bell.oga" comes before "More". The dot-file is left out, and the subfolder appears as a
    // single entry without its contents.
    EXPECT_EQ(names(), QStringList({"Alarm.wav", "bell.oga", "More"}));
    // Entries carry absolute paths inside the library folder.
    EXPECT_EQ(library().items().front()->absolutePath(), soundsPath() + "/Alarm.wav");

    // Both a null folder and a folder that does not exist list as empty instead of failing.
    EXPECT_TRUE(SoundLibraryFolder(nullptr).items().empty());
    EXPECT_TRUE(SoundLibraryFolder(item("missing")).items().empty());
}

TEST_F(SoundLibraryFolderTest, AHugeFolderIsListedWithinTheMusicLibrarysBounds) {
    const BoundedFolderWalk::Bounds bounds;
    // Creates 50 more files than the default file bound allows.
    const std::size_t present = bounds.files + 50;
    for (std::size_t i = 0; i < present; ++i) {
        const QByteArray name = QFile::encodeName(soundsPath() + QStringLiteral("/tone %1.oga").arg(i));
        // Raw `open` with `O_EXCL` creates empty files without a `QFile` per file, and fails if a
        // name is already taken.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // The listing stops at exactly `bounds.files` entries, not at the number of files present.
    EXPECT_EQ(library().items().size(), bounds.files);
}

TEST_F(SoundLibraryFolderTest, AddCopiesTheFileOwnerOnlyUnderItsOwnName) {
    // The 200000-byte source checks that the copy carries the whole content.
    write("Music/Ring Tone.flac", QByteArray(200000, 'r'));
    const FolderItemPtr copy = library().addCopy(*item("Music/Ring Tone.flac"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->absolutePath(), soundsPath() + "/Ring Tone.flac");
    EXPECT_EQ(read("Sounds/Ring Tone.flac"), QByteArray(200000, 'r'));
    // The copy is readable and writable by its owner only.
    EXPECT_EQ(fileMode(copy->absolutePath()), 0600);
    // The source is left unchanged.
    EXPECT_EQ(read("Music/Ring Tone.flac"), QByteArray(200000, 'r'));
}

TEST_F(SoundLibraryFolderTest, AddNeverReplacesAnEntryOfTheSameName) {
    write("Sounds/bell.oga", "kept");
    write("Music/bell.oga", "new");
    write("Elsewhere/target.oga", "target");
    // One link points to an existing file, and the next one points to a path that does not exist.
    ASSERT_TRUE(QFile::link(path("Elsewhere/target.oga"), path("Sounds/linked.oga")));
    ASSERT_TRUE(QFile::link(path("Elsewhere/absent.oga"), path("Sounds/dangling.oga")));
    write("Music/linked.oga", "new");
    write("Music/dangling.oga", "new");

    // The same name, the library's own file chosen again, a link of that name (to a file or to
    // nothing): each fails and leaves everything as it was.
    EXPECT_FALSE(library().addCopy(*item("Music/bell.oga")));
    // The source is the library's own file, so source and target are the same path.
    EXPECT_FALSE(library().addCopy(*item("Sounds/bell.oga")));
    EXPECT_FALSE(library().addCopy(*item("Music/linked.oga")));
    EXPECT_FALSE(library().addCopy(*item("Music/dangling.oga")));
    EXPECT_EQ(read("Sounds/bell.oga"), "kept");
    EXPECT_EQ(read("Elsewhere/target.oga"), "target");
    EXPECT_FALSE(QFileInfo::exists(path("Elsewhere/absent.oga")));
    // Both links are still listed, the dangling one included.
    EXPECT_EQ(names(), QStringList({"bell.oga", "dangling.oga", "linked.oga"}));
}

TEST_F(SoundLibraryFolderTest, AddRefusesWhatIsNoReadableRegularFileAndLeavesNothingBehind) {
    // A folder and a FIFO, each named like a sound file.
    ASSERT_TRUE(QDir().mkdir(path("Folder.wav")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.wav")).constData(), 0600), 0);
    for (const char* source : {"missing.wav", "Folder.wav", "pipe.wav"})
        EXPECT_FALSE(library().addCopy(*item(source))) << source;
    // Refused sources leave no partial entries behind.
    EXPECT_TRUE(names().isEmpty());

    // No library to copy into: missing, or a link in its place.
    write("Music/a.wav", "a");
    EXPECT_FALSE(SoundLibraryFolder(item("missing")).addCopy(*item("Music/a.wav")));
    // A link that points at the real Sounds folder stands in the library's place.
    ASSERT_TRUE(QFile::link(soundsPath(), path("Linked Sounds")));
    EXPECT_FALSE(SoundLibraryFolder(item("Linked Sounds")).addCopy(*item("Music/a.wav")));
    // Nothing reached the real folder through the link.
    EXPECT_FALSE(QFileInfo::exists(soundsPath() + "/a.wav"));
}

TEST_F(SoundLibraryFolderTest, RemoveTakesAwayExactlyOneEntryOfTheLibrary) {
    write("Sounds/bell.oga", "b");
    write("Sounds/other.oga", "o");
    write("Elsewhere/target.oga", "target");
    ASSERT_TRUE(QFile::link(path("Elsewhere/target.oga"), path("Sounds/link.oga")));
    ASSERT_TRUE(QFile::link(path("Elsewhere"), path("Sounds/linked folder")));
    write("Sounds/Full/inner.oga", "i");
    ASSERT_TRUE(QDir().mkdir(soundsPath() + "/Empty"));

    // `removed` is the expected result of `remove` for `entry`, a path relative to the temporary
    // root.
    struct Case {
        const char* entry;
        bool removed;
    };
    const Case cases[] = {
        {"Sounds/bell.oga", true},
        // The link goes, never what it points to.
        {"Sounds/link.oga", true},
        {"Sounds/linked folder", true},
        // A folder goes only when empty; its contents are never deleted.
        {"Sounds/Full", false},
        {"Sounds/Empty", true},
        // Only entries of the library itself.
        {"Sounds/Full/inner.oga", false},
        {"Elsewhere/target.oga", false},
        {"Sounds/missing.oga", false},
        {"Sounds", false},
    };
    const auto present = [this](const char* entry) {
        const QFileInfo info(path(entry));
        // `QFileInfo::exists` follows links and reports false for a dangling one, so `isSymLink`
        // is needed to count the link itself.
        return info.exists() || info.isSymLink();
    };
    // Cases run in table order against one disk state. For example, "Sounds/missing.oga" is absent
    // both before and after, so the expected presence is false && !false = false.
    for (const Case& c : cases) {
        const bool before = present(c.entry);
        EXPECT_EQ(library().remove(*item(c.entry)), c.removed) << c.entry;
        EXPECT_EQ(present(c.entry), before && !c.removed) << c.entry;
    }
    // Only the non-empty folder and the file never named in the table remain.
    EXPECT_EQ(names(), QStringList({"Full", "other.oga"}));
    EXPECT_EQ(read("Sounds/Full/inner.oga"), "i");
    EXPECT_EQ(read("Elsewhere/target.oga"), "target");
    // Removing "linked folder" removed the link, not the folder it points to.
    EXPECT_TRUE(QFileInfo::exists(path("Elsewhere")));

    // Not through a link in the library's own place either.
    ASSERT_TRUE(QFile::link(soundsPath(), path("Linked Sounds")));
    // An entry reached through a link in the library's own place is refused, even though it
    // resolves to a real library file.
    EXPECT_FALSE(SoundLibraryFolder(item("Linked Sounds")).remove(*item("Linked Sounds/other.oga")));
    EXPECT_EQ(read("Sounds/other.oga"), "o");
}

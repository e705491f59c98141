/*
 * Checks the reader and writer of a sectioned binary preferences file through TarvexPrefs, with
 * PreviousPrefsFile building the expected bytes section by section and Body building each
 * section's items. Reading picks one section by name: layouts that cannot be this format throw
 * UnsupportedFormatException, while damaged counts and offsets only leave an empty section with a
 * Damaged outcome and a message. Writing rewrites just the chosen section, keeps the other
 * sections' bytes, drops a section left empty, deletes a file left with none, and refuses values
 * that could not be read back. Every test works on a file in its own temporary folder.
 */
#include "storage/TarvexPrefs.h"

#include "platform/BinaryStream.h"
#include "storage/PreviousPrefsFile.h"
#include "storage/UnsupportedFormatException.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

using PreviousPrefsFile::Body;
using ReadOutcome = TarvexPrefs::ReadOutcome;

// The section name every test reads unless it names another; PreviousPrefsFile::file is given the
// same name as a plain string "3.0.0".
const QString kSection = QStringLiteral("3.0.0");

// Each test gets a fresh QTemporaryDir, so files written by one test never reach another; the
// folder is removed when the fixture is destroyed.
class TarvexPrefsTest : public ::testing::Test {
protected:
    // Writes the bytes into the fixture's single preferences file and returns it; a second call in
    // the same test overwrites that same file, which the loops over cases rely on.
    FolderItemPtr fileWith(const QByteArray& bytes) {
        FolderItemPtr file = prefFile();
        EXPECT_TRUE(file->writeAll(bytes));
        return file;
    }
    // Always the same path inside the temporary folder, so a file that does not exist yet can be
    // handed to TarvexPrefs for a first write.
    FolderItemPtr prefFile() const {
        return FolderItem::fromPath(temp.filePath(QStringLiteral("Tarvex Timer.prf")));
    }
    // A failed read is reported through EXPECT_TRUE and still returns whatever was read, an empty
    // array if nothing was.
    QByteArray bytesOf(const FolderItemPtr& file) const {
        QByteArray bytes;
        EXPECT_TRUE(file->readAll(bytes));
        return bytes;
    }

    QTemporaryDir temp;
};

// A worked number: 'a' is 0x61 and comes out as 0x16, 'b' and 'c' likewise, giving "162636";
// applying the function twice gives back the input, including bytes with the high bit set.
TEST_F(TarvexPrefsTest, ScrambleExchangesTheHalvesOfEveryByteAndUndoesItself) {
    EXPECT_EQ(TarvexPrefs::scrambleKey("abc").toHex(), QByteArray("162636"));
    EXPECT_EQ(TarvexPrefs::scrambleKey(TarvexPrefs::scrambleKey("\x8e\x01\xff")), QByteArray("\x8e\x01\xff"));
    EXPECT_TRUE(TarvexPrefs::scrambleKey({}).isEmpty());
}

// One item of each kind Body can write, so every getter is checked against each stored type,
// including the empty text and the empty list.
TEST_F(TarvexPrefsTest, ReadsEveryItemKindOfTheSection) {
    const QByteArray body = Body()
                                .integer("prefPanel", -7)
                                .real("rate", 3600.5)
                                .date("when", 1.25e9)
                                .text("mail", "caf\x8e \xa5") // Mac OS Roman: é and •
                                .text("empty", "")
                                .flag("on", true)
                                .flag("off", false)
                                .intList("list", {3, -1, 70000})
                                .intList("none", {})
                                .bytes();
    // The file holds only this one section, so any item found must come from it.
    const TarvexPrefs prefs(fileWith(PreviousPrefsFile::file({{"3.0.0", body}})), kSection);

    EXPECT_EQ(prefs.readOutcome(), ReadOutcome::Read);
    EXPECT_EQ(prefs.getIntValue(QStringLiteral("prefPanel")), -7);
    EXPECT_EQ(prefs.getDblValue(QStringLiteral("rate")), 3600.5);
    EXPECT_EQ(prefs.getDateValue(QStringLiteral("when")).totalSeconds(), 1.25e9);
    // A date item is also readable as a real holding the same seconds.
    EXPECT_EQ(prefs.getDblValue(QStringLiteral("when")), 1.25e9);
    EXPECT_EQ(prefs.getStrValue(QStringLiteral("mail")), QStringLiteral("café •"));
    // An empty text is still a String item and not an absent one; the next line shows it reads as
    // an empty string all the same.
    EXPECT_EQ(prefs.getVariantValue(QStringLiteral("empty")).kind(), VariantKind::String);
    EXPECT_EQ(prefs.getStrValue(QStringLiteral("empty")), QString());
    EXPECT_TRUE(prefs.getBoolValue(QStringLiteral("on")));
    EXPECT_FALSE(prefs.getBoolValue(QStringLiteral("off")));
    EXPECT_EQ(prefs.getIntArrValue(QStringLiteral("list"))->arr, (std::vector<std::int32_t>{3, -1, 70000}));
    EXPECT_TRUE(prefs.getIntArrValue(QStringLiteral("none"))->arr.empty());
    // The same list object on each get.
    EXPECT_EQ(prefs.getIntArrValue(QStringLiteral("list")), prefs.getIntArrValue(QStringLiteral("list")));
}

// The getters never fail on a missing key: each returns its type's zero, and the list getter
// returns an empty list rather than null, so the -> below is defined.
TEST_F(TarvexPrefsTest, AbsentKeysGiveTheGettersZeros) {
    const TarvexPrefs prefs(
        fileWith(PreviousPrefsFile::file({{"3.0.0", Body().intList("list", {5}).bytes()}})), kSection);
    const QString missing = QStringLiteral("missing");
    EXPECT_EQ(prefs.getIntValue(missing), 0);
    EXPECT_EQ(prefs.getStrValue(missing), QString());
    EXPECT_FALSE(prefs.getBoolValue(missing));
    EXPECT_EQ(prefs.getDblValue(missing), 0.0);
    EXPECT_TRUE(prefs.getIntArrValue(missing)->arr.empty());
    EXPECT_EQ(prefs.getVariantValue(missing).toString(), QString());
    // A list converts to no scalar.
    EXPECT_EQ(prefs.getIntValue(QStringLiteral("list")), 0);
    EXPECT_EQ(prefs.getStrValue(QStringLiteral("list")), QString());
}

// The file below is three item bytes, one name byte and four end bytes; the same layout one byte
// shorter is refused in the next test.
TEST_F(TarvexPrefsTest, TheSmallestFileHasEightBytes) {
    // One item (empty key, flag true), then a directory entry with an empty name ending at 3.
    const QByteArray bytes = QByteArray::fromHex("000b01"
                                                 "00"
                                                 "00000003");
    // An empty section name matches the directory entry's empty name.
    const TarvexPrefs prefs(fileWith(bytes), QString());
    EXPECT_EQ(prefs.readOutcome(), ReadOutcome::Read);
    EXPECT_TRUE(prefs.getBoolValue(QString()));
}

// Each case must throw from the constructor, unlike the damaged files later, which read as empty:
// the split is between a layout that is not this format and a file of this format whose contents
// do not add up.
TEST_F(TarvexPrefsTest, RejectsLayoutsThatCannotBeThisFormat) {
    const QByteArray valid = PreviousPrefsFile::file({{"3.0.0", Body().integer("a", 1).bytes()}});
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The last four bytes are the end of the last directory entry, which is also where the
    // directory starts; each variant below changes only those four bytes.
    QByteArray startTwo = valid;
    startTwo.replace(startTwo.size() - 4, 4, QByteArray::fromHex("00000002"));
    QByteArray startPastEnd = valid;
    // A start at size - 4 leaves only those four bytes after it, so no directory entry fits; it is
    // one past the size - 5 limit the case is named for.
    const std::int32_t tooFar = static_cast<std::int32_t>(valid.size()) - 4;
    BinaryStream patch;
    patch.writeInt32(tooFar);
    startPastEnd.replace(startPastEnd.size() - 4, 4, patch.bytes());
    QByteArray negativeStart = valid;
    negativeStart.replace(negativeStart.size() - 4, 4, QByteArray::fromHex("ffffffff"));
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"three bytes", QByteArray::fromHex("000000")},
        {"four bytes", QByteArray::fromHex("00000003")},
        {"seven bytes", QByteArray::fromHex("000b0100000003")},
        {"directory start 2", startTwo},
        {"directory start past length - 5", startPastEnd},
        {"negative directory start", negativeStart},
        {"type code 3 in the section",
         PreviousPrefsFile::file({{"3.0.0", Body().integer("a", 1).raw("b", 3, "\0\0\0\0").bytes()}})},
        {"type code 0 in the section", PreviousPrefsFile::file({{"3.0.0", Body().raw("b", 0, "").bytes()}})},
    };
    // All cases reuse one file path, so each fileWith overwrites the previous case's bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItemPtr file = fileWith(c.bytes);
        EXPECT_THROW(TarvexPrefs(file, kSection), UnsupportedFormatException);
    }
}

// The section holding the unknown type code is passed over by its byte range and never parsed, so
// only type codes inside the chosen section are checked.
TEST_F(TarvexPrefsTest, AnUnknownTypeInAnotherSectionIsNeverLookedAt) {
    const QByteArray bytes = PreviousPrefsFile::file(
        {{"2.0", Body().raw("b", 3, "\0\0\0\0").bytes()}, {"3.0.0", Body().integer("a", 5).bytes()}});
    const TarvexPrefs prefs(fileWith(bytes), kSection);
    EXPECT_EQ(prefs.getIntValue(QStringLiteral("a")), 5);
}

// Each directory entry records only where its section ends; a section starts at the previous
// entry's end, and the first starts at zero.
TEST_F(TarvexPrefsTest, ALaterSectionStartsWhereTheOneBeforeEnds) {
    const QByteArray bytes = PreviousPrefsFile::file({{"old", Body().integer("a", 1).integer("b", 2).bytes()},
                                                      {"3.0.0", Body().integer("a", 10).bytes()},
                                                      {"next", Body().integer("a", 100).bytes()}});
    const FolderItemPtr file = fileWith(bytes);
    const TarvexPrefs current(file, kSection);
    EXPECT_EQ(current.getIntValue(QStringLiteral("a")), 10);
    // "b" exists only in "old", so reading it from the current section must not give the integer;
    // this shows the start came from the previous entry's end and not from the file's start.
    EXPECT_FALSE(current.getVariantValue(QStringLiteral("b")).kind() == VariantKind::Int32);
    EXPECT_EQ(TarvexPrefs(file, QStringLiteral("next")).getIntValue(QStringLiteral("a")), 100);
    EXPECT_EQ(TarvexPrefs(file, QStringLiteral("old")).getIntValue(QStringLiteral("b")), 2);
}

// Items are applied in file order, so a duplicate key replaces the earlier value even when the
// type differs.
TEST_F(TarvexPrefsTest, ALaterItemWithTheSameKeyWins) {
    const QByteArray bytes =
        PreviousPrefsFile::file({{"3.0.0", Body().integer("k", 1).text("k", "two").bytes()}});
    EXPECT_EQ(TarvexPrefs(fileWith(bytes), kSection).getStrValue(QStringLiteral("k")), QStringLiteral("two"));
}

// Neither case throws: a missing section and a missing file both give an empty object with an
// outcome, and the missing section also gives a message.
TEST_F(TarvexPrefsTest, AMissingSectionOrFileIsEmptyAndSaysWhy) {
    const TarvexPrefs missingSection(
        fileWith(PreviousPrefsFile::file({{"2.0", Body().integer("a", 1).bytes()}})), kSection);
    EXPECT_EQ(missingSection.readOutcome(), ReadOutcome::SectionMissing);
    EXPECT_TRUE(missingSection.isEmpty());
    EXPECT_FALSE(missingSection.readMessage().isEmpty());

    const TarvexPrefs missingFile(FolderItem::fromPath(temp.filePath(QStringLiteral("nothing"))), kSection);
    EXPECT_EQ(missingFile.readOutcome(), ReadOutcome::FileUnreadable);
    EXPECT_TRUE(missingFile.isEmpty());
}

// Counts and offsets in the file are checked against the bytes there are: a damaged file gives an
// empty section and a reason, and never a crash, an exception or a huge allocation.
TEST_F(TarvexPrefsTest, DamagedFilesReadAsAnEmptySectionWithAReason) {
    // Wraps one body as the file's only section, under the name kSection reads.
    auto section = [](const QByteArray& body) { return PreviousPrefsFile::file({{"3.0.0", body}}); };
    // A seven-byte body, then a directory written entry by entry; the last entry ends at 7.
    auto withDirectory = [](const std::vector<std::pair<QByteArray, std::int32_t>>& entries) {
        BinaryStream out;
        out.writeBytes(Body().integer("a", 1).bytes());
        // Each pair is a name and the end offset written after it, so entries can be given out of
        // order or ending past the start on purpose.
        for (const auto& [name, end] : entries) {
            out.writePString(PreviousPrefsFile::swapped(name));
            out.writeInt32(end);
        }
        return out.bytes();
    };
    // integer("a", 1) gives a seven-byte body, so index 7 is the first byte after it: the length
    // byte of the directory's first name.
    QByteArray nameCutShort = section(Body().integer("a", 1).bytes());
    nameCutShort[7] = '\x40'; // the directory's first name claims 64 bytes
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Every case has the right layout but a count, bound or offset that points past the bytes that
    // follow; the raw items pass a type code with a payload chosen to break the limit the case
    // name gives.
    const Case cases[] = {
        {"text count beyond the section",
         section(Body().raw("t", 8, QByteArray::fromHex("7fff4142")).bytes())},
        {"negative text count", section(Body().raw("t", 8, QByteArray::fromHex("ffff")).bytes())},
        {"huge list bound", section(Body().raw("l", 20, QByteArray::fromHex("7fffffff00000001")).bytes())},
        {"list bound below -1", section(Body().raw("l", 20, QByteArray::fromHex("fffffffe")).bytes())},
        {"integer cut short", section(Body().raw("i", 2, QByteArray::fromHex("0001")).bytes())},
        {"key longer than the section", section(QByteArray::fromHex("ff4142"))},
        {"entries out of order", withDirectory({{"x", 5}, {"y", 3}, {"3.0.0", 7}})},
        {"entry ending past the directory start", withDirectory({{"x", 9}, {"3.0.0", 7}})},
        {"directory name cut short", nameCutShort},
    };
    // ASSERT_NO_THROW stops the test at the first case that throws, since prefs would then stay
    // null for the checks after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TarvexPrefs> prefs;
        ASSERT_NO_THROW(prefs = std::make_unique<TarvexPrefs>(fileWith(c.bytes), kSection));
        EXPECT_EQ(prefs->readOutcome(), ReadOutcome::Damaged);
        EXPECT_TRUE(prefs->isEmpty());
        EXPECT_FALSE(prefs->readMessage().isEmpty());
    }
}

// A file that does not exist yet is written from scratch; its bytes must equal what
// PreviousPrefsFile builds for the same items in the order they were set.
TEST_F(TarvexPrefsTest, WritesANewFileByteExactly) {
    const FolderItemPtr file = prefFile();
    {
        TarvexPrefs prefs(file, kSection);
        prefs.setValue(QStringLiteral("ab"), Variant(std::int32_t(258)));
        prefs.setValue(QStringLiteral("on"), Variant(true));
        // The write message is printed only when the write fails.
        ASSERT_TRUE(prefs.writeToFile()) << prefs.writeMessage().toStdString();
    }
    const QByteArray expected =
        PreviousPrefsFile::file({{"3.0.0", Body().integer("ab", 258).flag("on", true).bytes()}});
    EXPECT_EQ(bytesOf(file).toHex(), expected.toHex());
}

// Exercises the limits that still write: a text of 32767 characters and a key of 255, the extreme
// integers in a list, a negative real and a date, in a section that sits between two others.
TEST_F(TarvexPrefsTest, WhatTheWriterWritesTheReaderReadsAndOtherSectionsStayByteForByte) {
    const QByteArray before = Body().integer("a", 1).text("s", "old").bytes();
    const QByteArray after = Body().intList("l", {1, 2}).flag("f", true).bytes();
    const FolderItemPtr file = fileWith(PreviousPrefsFile::file(
        {{"before", before}, {"3.0.0", Body().integer("gone", 9).bytes()}, {"after", after}}));
    // One character fewer than the text refused in
    // RefusesToWriteWhatWouldNotReadBackAndKeepsTheFile, as the key below is one fewer than the
    // key refused there.
    const QString longText = QString(32767, QLatin1Char('x'));
    const QString longKey = QString(255, QLatin1Char('k'));
    auto list = std::make_shared<PrefsIntArray>();
    list->arr = {std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::max()};
    {
        TarvexPrefs prefs(file, kSection);
        // The removed key and the dictionary value below both read back as absent, which
        // getVariantValue gives as a String kind.
        prefs.removeValue(QStringLiteral("gone"));
        prefs.setValue(QStringLiteral("int"), Variant(std::int32_t(-5)));
        prefs.setValue(QStringLiteral("dbl"), Variant(-0.125));
        prefs.setValue(QStringLiteral("date"), Variant(Date(1.5e9)));
        prefs.setValue(QStringLiteral("text"), Variant(QStringLiteral("Ünïcödé – ok")));
        prefs.setValue(QStringLiteral("long"), Variant(longText));
        prefs.setValue(longKey, Variant(false));
        prefs.setValue(QStringLiteral("list"), Variant(list));
        // A dictionary has no item type in this format, so the writer leaves this key out instead
        // of failing the whole write.
        prefs.setValue(QStringLiteral("skipped"), Variant(std::make_shared<Dictionary>()));
        ASSERT_TRUE(prefs.writeToFile()) << prefs.writeMessage().toStdString();
    }
    const TarvexPrefs read(file, kSection);
    EXPECT_EQ(read.readOutcome(), ReadOutcome::Read);
    EXPECT_EQ(read.getVariantValue(QStringLiteral("gone")).kind(), VariantKind::String);
    EXPECT_EQ(read.getIntValue(QStringLiteral("int")), -5);
    EXPECT_EQ(read.getDblValue(QStringLiteral("dbl")), -0.125);
    EXPECT_EQ(read.getDateValue(QStringLiteral("date")).totalSeconds(), 1.5e9);
    EXPECT_EQ(read.getStrValue(QStringLiteral("text")), QStringLiteral("Ünïcödé – ok"));
    EXPECT_EQ(read.getStrValue(QStringLiteral("long")), longText);
    EXPECT_EQ(read.getVariantValue(longKey).kind(), VariantKind::Boolean);
    EXPECT_EQ(read.getIntArrValue(QStringLiteral("list"))->arr, list->arr);
    EXPECT_EQ(read.getVariantValue(QStringLiteral("skipped")).kind(), VariantKind::String);

    const QByteArray bytes = bytesOf(file);
    // The section before the rewritten one keeps its place and bytes; the one after is only
    // required to appear intact somewhere, as it moves with the rewritten section's length.
    EXPECT_TRUE(bytes.startsWith(before));
    const TarvexPrefs afterSection(file, QStringLiteral("after"));
    EXPECT_EQ(afterSection.getIntArrValue(QStringLiteral("l"))->arr, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(afterSection.getBoolValue(QStringLiteral("f")));
    EXPECT_TRUE(bytes.contains(after));
}

// After removeAllValues the section's directory entry goes too, and the file must equal one built
// from "other" alone.
TEST_F(TarvexPrefsTest, AnEmptiedSectionLosesItsEntryAndAFileWithoutSectionsIsRemoved) {
    const FolderItemPtr file = fileWith(PreviousPrefsFile::file(
        {{"other", Body().integer("a", 1).bytes()}, {"3.0.0", Body().integer("b", 2).bytes()}}));
    {
        TarvexPrefs prefs(file, kSection);
        prefs.removeAllValues();
        ASSERT_TRUE(prefs.writeToFile());
    }
    EXPECT_EQ(bytesOf(file).toHex(),
              PreviousPrefsFile::file({{"other", Body().integer("a", 1).bytes()}}).toHex());
    {
        // Removing the last item of the only remaining section leaves a file with no sections at
        // all.
        TarvexPrefs prefs(file, QStringLiteral("other"));
        prefs.removeValue(QStringLiteral("a"));
        ASSERT_TRUE(prefs.writeToFile());
    }
    // A file of no bytes would not read: there is none.
    EXPECT_FALSE(file->exists());
}

// Each change breaks a length limit by one: the write must fail with a message and leave the
// file's bytes as they were.
TEST_F(TarvexPrefsTest, RefusesToWriteWhatWouldNotReadBackAndKeepsTheFile) {
    struct Case {
        const char* name;
        std::function<void(TarvexPrefs&)> change;
    };
    const Case cases[] = {
        {"text of 32768 bytes",
         [](TarvexPrefs& p) { p.setValue(QStringLiteral("t"), Variant(QString(32768, QLatin1Char('x')))); }},
        {"key of 256 bytes",
         [](TarvexPrefs& p) { p.setValue(QString(256, QLatin1Char('k')), Variant(true)); }},
    };
    const QByteArray original = PreviousPrefsFile::file({{"3.0.0", Body().integer("a", 1).bytes()}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // fileWith restores the original bytes, so each case starts from the unchanged file.
        const FolderItemPtr file = fileWith(original);
        TarvexPrefs prefs(file, kSection);
        c.change(prefs);
        EXPECT_FALSE(prefs.writeToFile());
        EXPECT_FALSE(prefs.writeMessage().isEmpty());
        EXPECT_EQ(bytesOf(file), original);
    }
}

// The end of the last entry, and so the directory start, is set to 1, a layout the reader refuses.
TEST_F(TarvexPrefsTest, ADamagedFileIsNotOverwritten) {
    QByteArray damaged = PreviousPrefsFile::file({{"other", Body().integer("a", 1).bytes()}});
    damaged.replace(damaged.size() - 4, 4, QByteArray::fromHex("00000001"));
    const FolderItemPtr file = fileWith(damaged);
    EXPECT_THROW(TarvexPrefs(file, kSection), UnsupportedFormatException);

    // A section made elsewhere and then aimed at the damaged file.
    class Writer : public TarvexPrefs {
    public:
        // The base constructor reads a path that does not exist, so the object starts empty; the
        // protected file member is then pointed at the damaged file, and writeToFile is expected
        // to refuse that target and leave its bytes.
        explicit Writer(FolderItemPtr f)
            : TarvexPrefs(std::make_shared<FolderItem>("/nonexistent/x"), QStringLiteral("3.0.0")) {
            file = std::move(f);
            setValue(QStringLiteral("b"), Variant(std::int32_t(2)));
        }
    };
    Writer writer(file);
    EXPECT_FALSE(writer.writeToFile());
    EXPECT_EQ(bytesOf(file), damaged);
}

// The temporary object below is destroyed at the end of its statement, so its destructor writes
// the changed section before the next line reads the file.
TEST_F(TarvexPrefsTest, TheDestructorWritesAChangedSection) {
    const FolderItemPtr file = prefFile();
    { TarvexPrefs(file, kSection).setValue(QStringLiteral("a"), Variant(std::int32_t(4))); }
    EXPECT_EQ(TarvexPrefs(file, kSection).getIntValue(QStringLiteral("a")), 4);

    // An unchanged object leaves the file alone.
    const QByteArray bytes = bytesOf(file);
    { TarvexPrefs unchanged(file, kSection); }
    EXPECT_EQ(bytesOf(file), bytes);
}

// The third argument names a section to copy from when the named one has no items; fresh objects
// read the copy afterwards, so it reaches the file.
TEST_F(TarvexPrefsTest, CopiesAnOldSectionUnderTheNewName) {
    const FolderItemPtr file =
        fileWith(PreviousPrefsFile::file({{"2.0", Body().integer("a", 7).text("s", "x").bytes()}}));
    {
        const TarvexPrefs copied(file, kSection, QStringLiteral("2.0"));
        EXPECT_EQ(copied.getIntValue(QStringLiteral("a")), 7);
    }
    EXPECT_EQ(TarvexPrefs(file, kSection).getStrValue(QStringLiteral("s")), QStringLiteral("x"));
    EXPECT_EQ(TarvexPrefs(file, QStringLiteral("2.0")).getIntValue(QStringLiteral("a")), 7);

    // A section that has items already is kept as it is.
    const TarvexPrefs kept(file, QStringLiteral("2.0"), kSection);
    EXPECT_EQ(kept.getIntValue(QStringLiteral("a")), 7);
}

// Dates far beyond an integer, of either sign, and NaN all give 0 to the integer and date getters,
// while the date still formats to a non-empty text instead of failing.
TEST_F(TarvexPrefsTest, NumbersBeyondTheirFieldReadAsTheFieldsZero) {
    const double huge = 1e300;
    const QByteArray body = Body()
                                .date("asInteger", huge)
                                .date("negative", -huge)
                                .date("notANumber", std::numeric_limits<double>::quiet_NaN())
                                .real("bigReal", huge)
                                .bytes();
    const TarvexPrefs prefs(fileWith(PreviousPrefsFile::file({{"3.0.0", body}})), kSection);
    ASSERT_EQ(prefs.readOutcome(), ReadOutcome::Read);
    for (const char* key : {"asInteger", "negative", "notANumber"}) {
        EXPECT_EQ(prefs.getIntValue(QString::fromLatin1(key)), 0) << key;
        EXPECT_EQ(prefs.getDateValue(QString::fromLatin1(key)).totalSeconds(), 0.0) << key;
        EXPECT_FALSE(prefs.getDateValue(QString::fromLatin1(key)).sqlDateTime().isEmpty()) << key;
    }
    // A real wider than an integer is held at the end and wrapped, as an assignment does: defined.
    EXPECT_EQ(prefs.getIntValue(QStringLiteral("bigReal")), -1);
    EXPECT_EQ(prefs.getDblValue(QStringLiteral("bigReal")), huge);
}

} // namespace

/*
 * Exercises ZRKCFPropertyList, which parses XML from a file, a text or a data reference, holds the
 * root object and writes it back to a file. DialogFixture records dialogs, so tests check that a
 * parse failure shows one dialog and sets -666, while unreadable input sets its code without a
 * dialog. kLibrary serves both as file content and as XML text, and its root is read through
 * ZRKCFDictionary wrappers. Strings made by string() stay in the fixture until TearDown releases
 * them.
 */
#include "macsys/cf/ZRKCFPropertyList.h"
#include "foundation/ZRK_LibHeader.h"
#include "macsys/cf/CFReferenceAlive.h"
#include "macsys/cf/ZRKCFBundle.h"
#include "macsys/cf/ZRKCFDictionary.h"
#include "platform/CoreFoundation.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A root dictionary whose Tracks entry maps track keys to dictionaries; only the first track has a
// Track ID.
const QByteArray kLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>Major Version</key><integer>1</integer>
  <key>Tracks</key>
  <dict>
    <key>35</key>
    <dict>
      <key>Track ID</key><integer>35</integer>
      <key>Name</key><string>Morning Song</string>
      <key>Location</key><string>file:///home/user/Music/morning%20song.mp3</string>
    </dict>
    <key>36</key>
    <dict>
      <key>Name</key><string>Evening Song</string>
      <key>Location</key><string>file:///home/user/Music/evening.mp3</string>
    </dict>
  </dict>
</dict>
</plist>
)";

// A folder for the test's files; dialogs are recorded.
class ZRKCFPropertyListTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(temporary.isValid());
    }
    FolderItemPtr file(const QString& name) const {
        return FolderItem::fromPath(temporary.path() + '/' + name);
    }
    // EXPECT rather than ASSERT, so a failed write still returns the item.
    FolderItemPtr write(const QString& name, const QByteArray& bytes) const {
        FolderItemPtr item = file(name);
        EXPECT_TRUE(item->writeAll(bytes));
        return item;
    }
    static QByteArray read(const FolderItemPtr& item) {
        QByteArray bytes;
        EXPECT_TRUE(item->readAll(bytes));
        return bytes;
    }
    // A new string, given up when the test ends.
    CFTypeRef string(const QString& text) {
        // The fixture keeps the retain from creation; TearDown gives it back once all wrappers are
        // gone.
        strings.push_back(CFStringCreateWithQString(text));
        return strings.back();
    }
    void TearDown() override {
        for (const CFTypeRef ref : strings)
            CFRelease(ref);
    }

    QTemporaryDir temporary;
    std::vector<CFTypeRef> strings;
};

} // namespace

TEST_F(ZRKCFPropertyListTest, TheMusicLibraryIsReadThroughADictionaryWrapper) {
    // Option 0 asks for an immutable root, as DataIsParsedWithTheMutabilityAskedFor shows.
    ZRKCFPropertyListPtr list = NewObject<ZRKCFPropertyList>(write("Library.xml", kLibrary), 0u);
    ASSERT_TRUE(list->isValid());
    EXPECT_EQ(list->error(), 0);
    EXPECT_EQ(list->typeID(), CFDictionaryGetTypeID());
    const CFTypeRef rootRef = static_cast<CFTypeRef>(*list);
    // Wrapping with the retain flag lets the root outlive the list.
    const auto root = NewObject<ZRKCFDictionary>(rootRef, false, true);
    ASSERT_TRUE(root->isValid());
    EXPECT_FALSE(root->isEditable());
    // The list goes; the dictionary wrapper keeps the root.
    list.reset();
    ASSERT_TRUE(root->isValid());
    // Only the dictionary wrapper's retain remains.
    EXPECT_EQ(root->retainCount(), 1u);

    // Nested values are wrapped with their own retain, so they do not depend on the parent
    // wrapper.
    const auto tracks = NewObject<ZRKCFDictionary>(root->value(string("Tracks")), false, true);
    ASSERT_TRUE(tracks->isValid());
    QStringList names;
    QStringList locations;
    // Keys come back as "35" then "36", which gives the expected order of names.
    for (const CFTypeRef key : tracks->keys()) {
        const auto track = NewObject<ZRKCFDictionary>(tracks->value(key), false, true);
        ASSERT_TRUE(track->isValid());
        names.append(ZRK_LibHeader::CFStringToNatString(track->value(string("Name"))));
        locations.append(ZRK_LibHeader::CFStringToNatString(track->value(string("Location"))));
    }
    EXPECT_EQ(names, (QStringList{"Morning Song", "Evening Song"}));
    EXPECT_EQ(locations[0], "file:///home/user/Music/morning%20song.mp3");
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(ZRKCFPropertyListTest, TheRootGoesWithTheLastWrapperHoldingIt) {
    CFTypeRef rootRef = 0;
    {
        const auto list = NewObject<ZRKCFPropertyList>(write("Library.xml", kLibrary), 0u);
        rootRef = static_cast<CFTypeRef>(*list);
        const auto root = NewObject<ZRKCFDictionary>(rootRef, false, true);
        // Count 2: one retain from the list and one from the dictionary wrapper.
        EXPECT_EQ(CFGetRetainCount(rootRef), 2);
    }
    EXPECT_FALSE(alive(rootRef));
}

TEST_F(ZRKCFPropertyListTest, AFileThatIsNoPropertyListShowsTheParsersReasonOnce) {
    // A key with no value after it, so parsing fails.
    const auto list =
        NewObject<ZRKCFPropertyList>(write("broken.xml", "<plist><dict><key>a</key></plist>"), 0u);
    EXPECT_FALSE(list->isValid());
    EXPECT_EQ(list->error(), -666);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_FALSE(dialogs().messages[0].message.isEmpty());
    // The dialog carries the parser's message and no explanation.
    EXPECT_TRUE(dialogs().messages[0].explanation.isEmpty());
}

TEST_F(ZRKCFPropertyListTest, FilesThatCannotBeReadGiveTheirCodeWithoutADialog) {
    // A missing file and a null item give -50, and a folder gives
    // kCFURLResourceAccessViolationError, all without a dialog.
    const auto missing = NewObject<ZRKCFPropertyList>(file("missing.plist"), 0u);
    EXPECT_EQ(missing->error(), -50);
    const auto none = NewObject<ZRKCFPropertyList>(FolderItemPtr(), 0u);
    EXPECT_EQ(none->error(), -50);
    const auto folder = NewObject<ZRKCFPropertyList>(FolderItem::fromPath(temporary.path()), 0u);
    EXPECT_EQ(folder->error(), kCFURLResourceAccessViolationError);
    for (const ZRKCFPropertyListPtr& list : {missing, none, folder})
        EXPECT_FALSE(list->isValid());
    EXPECT_TRUE(dialogs().messages.empty());

    // A successful read puts the read's own code, 0, in place of the earlier failure.
    folder->setFromFile(write("Library.xml", kLibrary), 0);
    EXPECT_TRUE(folder->isValid());
    EXPECT_EQ(folder->error(), 0);
}

TEST_F(ZRKCFPropertyListTest, AnEmptyXmlTextGivesAnEmptyListWithoutADialog) {
    // An empty text is refused as an argument before any parsing, so no dialog appears.
    const auto list = NewObject<ZRKCFPropertyList>(QString(), 0u);
    EXPECT_FALSE(list->isValid());
    EXPECT_EQ(list->error(), -50);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(ZRKCFPropertyListTest, XmlTextRoundTripsToAnEqualObject) {
    const auto list = NewObject<ZRKCFPropertyList>(QString::fromUtf8(kLibrary), 0u);
    ASSERT_TRUE(list->isValid());
    // xmlData without arguments serialises the root as UTF-8 XML.
    const QString xml = list->xmlData();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(xml.contains("<plist version=\"1.0\">"));
    EXPECT_TRUE(xml.contains("<string>Morning Song</string>"));
    // Reparsing the output gives an equal but distinct object.
    const auto again = NewObject<ZRKCFPropertyList>(xml, 0u);
    EXPECT_TRUE(again->isEqual(list));
    EXPECT_NE(static_cast<CFTypeRef>(*again), static_cast<CFTypeRef>(*list));
    // Texts outside ASCII come back as they were.
    const auto text =
        NewObject<ZRKCFPropertyList>(QStringLiteral("<plist><string>Caf\u00e9 \u266B</string></plist>"), 0u);
    EXPECT_TRUE(text->xmlData().contains(QStringLiteral("<string>Caf\u00e9 \u266B</string>")));
    // A default list holds nothing, so its XML is empty.
    EXPECT_EQ(NewObject<ZRKCFPropertyList>()->xmlData(), QString());
}

TEST_F(ZRKCFPropertyListTest, SettingANewListLetsGoOfTheOldOneFirst) {
    const auto list = NewObject<ZRKCFPropertyList>(QString::fromUtf8(kLibrary), 0u);
    // The extra retain lets the test watch whether the list released its old root.
    const CFTypeRef old = CFRetain(static_cast<CFTypeRef>(*list));
    // The setter takes an option and a text; the new text fails to parse and shows one dialog.
    list->xmlData(0, QStringLiteral("<plist><nonsense/></plist>"));
    EXPECT_FALSE(list->isValid());
    EXPECT_EQ(list->error(), -666);
    EXPECT_EQ(dialogs().messages.size(), 1u);
    // Count 1: the old root was released even though the replacement failed.
    EXPECT_EQ(CFGetRetainCount(old), 1);
    CFRelease(old);
}

TEST_F(ZRKCFPropertyListTest, DataIsParsedWithTheMutabilityAskedFor) {
    const CFTypeRef data = CFDataCreate("<plist><dict><key>a</key><string>b</string></dict></plist>");
    for (const std::uint32_t option : {0u, 1u, 2u}) {
        SCOPED_TRACE(option);
        // Options 1 and 2 give a mutable root, while option 0 makes the set throw.
        const auto list = NewObject<ZRKCFPropertyList>(data, option);
        ASSERT_TRUE(list->isValid());
        const CFTypeRef root = static_cast<CFTypeRef>(*list);
        if (option == 0)
            EXPECT_THROW(CFDictionarySetValue(root, string("c"), string("d")), CFInvalidReferenceException);
        else
            EXPECT_NO_THROW(CFDictionarySetValue(root, string("c"), string("d")));
    }
    // The caller keeps its data.
    EXPECT_EQ(CFGetRetainCount(data), 1);
    CFRelease(data);
    // A null data reference gives code 0, unlike the -50 for an empty text.
    const auto nothing = NewObject<ZRKCFPropertyList>(CFTypeRef(0), 0u);
    EXPECT_FALSE(nothing->isValid());
    EXPECT_EQ(nothing->error(), 0);
}

TEST_F(ZRKCFPropertyListTest, AnotherWrappersObjectIsSharedWhateverItsKind) {
    const auto dictionary = NewObject<ZRKCFDictionary>();
    // Constructing from another wrapper shares its object and adds one retain.
    const auto list = NewObject<ZRKCFPropertyList>(dictionary);
    EXPECT_EQ(static_cast<CFTypeRef>(*list), static_cast<CFTypeRef>(*dictionary));
    EXPECT_EQ(dictionary->retainCount(), 2u);

    // A bundle is shared too, but has no XML text.
    const auto bundle = NewObject<ZRKCFBundle>();
    // setFromCFObject gives up the dictionary before taking the bundle, so the dictionary is back
    // to one retain.
    list->setFromCFObject(bundle);
    EXPECT_EQ(dictionary->retainCount(), 1u);
    EXPECT_EQ(list->typeID(), CFBundleGetTypeID());
    // A bundle has no XML form: the text is empty and the code is -666.
    EXPECT_EQ(list->xmlData(), QString());
    EXPECT_EQ(list->error(), -666);

    // An invalid or missing wrapper empties the list and sets no code.
    const auto empty = NewObject<ZRKCFPropertyList>(QString::fromUtf8(kLibrary), 0u);
    // Both an invalid wrapper and a null pointer leave the list empty with code 0.
    empty->setFromCFObject(NewObject<ZRKCFDictionary>(0, false, false));
    EXPECT_FALSE(empty->isValid());
    EXPECT_EQ(empty->error(), 0);
    empty->setFromCFObject(nullptr);
    EXPECT_EQ(empty->error(), 0);

    // copy takes nothing.
    empty->copy(dictionary);
    EXPECT_FALSE(empty->isValid());
}

TEST_F(ZRKCFPropertyListTest, WritingCompletesTheNameWithPlistUnlessItHoldsIt) {
    const auto list = NewObject<ZRKCFPropertyList>(QString::fromUtf8(kLibrary), 0u);
    const struct {
        QString name;
        QString written;
    } cases[] = {
        {"Status", "Status.plist"},
        {"Status.xml", "Status.xml.plist"},
        {"Status.plist", "Status.plist"},
        {"STATUS.PLIST", "STATUS.PLIST"},
        {"old.plist.backup", "old.plist.backup"},
    };
    // ".plist" is added unless the name already holds it: upper case counts, and so does a
    // position before the end, as with "old.plist.backup".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        list->write(file(c.name));
        EXPECT_EQ(list->error(), 0);
        ASSERT_TRUE(file(c.written)->exists());
        // When the name is completed, nothing is written under the bare name.
        if (c.written != c.name) {
            EXPECT_FALSE(file(c.name)->exists());
        }
        // Reading the written file back gives an object equal to the list.
        const auto back = NewObject<ZRKCFPropertyList>(file(c.written), 0u);
        EXPECT_TRUE(back->isEqual(list));
    }
}

TEST_F(ZRKCFPropertyListTest, WritingAnEmptyListLeavesAnEmptyFile) {
    const auto list = NewObject<ZRKCFPropertyList>();
    // The previous content is overwritten with nothing, and the code stays 0.
    list->write(write("Empty.plist", "previous content"));
    EXPECT_EQ(list->error(), 0);
    EXPECT_EQ(read(file("Empty.plist")), QByteArray());
    // The completed name also applies to an empty list.
    list->write(file("Blank"));
    EXPECT_EQ(read(file("Blank.plist")), QByteArray());
}

TEST_F(ZRKCFPropertyListTest, WriteFailures) {
    const auto list = NewObject<ZRKCFPropertyList>(QString::fromUtf8(kLibrary), 0u);
    // A null item gives -50, and a path below a missing folder gives -108.
    list->write(nullptr);
    EXPECT_EQ(list->error(), -50);
    list->write(FolderItem::fromPath(temporary.path() + "/no folder/Status"));
    EXPECT_EQ(list->error(), -108);
    // A list without XML text writes an empty file and reports the failed conversion.
    const auto bundleList = NewObject<ZRKCFPropertyList>(NewObject<ZRKCFBundle>());
    // The earlier content "kept" is replaced by an empty file.
    bundleList->write(write("Kept.plist", "kept"));
    EXPECT_EQ(bundleList->error(), -666);
}

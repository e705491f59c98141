/*
 * Tests the ZRK_LibHeader helpers that handle Core Foundation objects as integer references. It
 * covers retain and release counting, type checks, and conversions between QString, byte arrays,
 * URLs, booleans and CF objects. It also covers copying CF data into memory blocks, JPEG encoding
 * of pictures, the form of generated unique identifiers and file extension parsing. Each test
 * releases every CF object it creates, so each CFGetRetainCount check counts up from the single
 * reference that the create call hands over.
 */
#include "foundation/ZRK_LibHeader.h"
#include "platform/CoreFoundation.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using namespace ZRK_LibHeader;

// The string starts at count 1 and two CFRetain calls raise it to 3. The first CFReleaseObject
// lowers it to 2 and the second to 1; the third leaves it at 1, so the closing CFRelease is the
// one that gives up the last reference.
TEST(ZRK_LibHeader, ReleaseObjectNeverGivesUpTheLastReference) {
    const CFTypeRef string = CFStringCreateWithQString("x");
    CFRetain(string);
    CFRetain(string);
    ASSERT_EQ(CFGetRetainCount(string), 3);
    CFReleaseObject(string);
    EXPECT_EQ(CFGetRetainCount(string), 2);
    CFReleaseObject(string);
    CFReleaseObject(string);
    EXPECT_EQ(CFGetRetainCount(string), 1);
    CFRelease(string);
    // References of 0 and below are no objects: nothing happens, nothing is asked.
    EXPECT_NO_THROW(CFReleaseObject(0));
    EXPECT_NO_THROW(CFReleaseObject(-7));
}

// CFRetainObject returns its argument for a real object and 0 for references of 0 or below.
// CFObjectTypeID of a non-object is 0, and IsACFString is false both for it and for a CF boolean.
// After the retain the string's count is 2, hence the two CFRelease calls at the end.
TEST(ZRK_LibHeader, RetainObjectAndTypeIdsOfNoObject) {
    EXPECT_EQ(CFRetainObject(0), 0);
    EXPECT_EQ(CFRetainObject(-1), 0);
    EXPECT_EQ(CFObjectTypeID(-1), 0u);
    EXPECT_FALSE(IsACFString(0));
    const CFTypeRef string = CFStringCreateWithQString("x");
    EXPECT_EQ(CFRetainObject(string), string);
    EXPECT_EQ(CFGetRetainCount(string), 2);
    EXPECT_TRUE(IsACFString(string));
    EXPECT_FALSE(IsACFString(NatBooleanToCFBoolean(true)));
    CFRelease(string);
    CFRelease(string);
}

TEST(ZRK_LibHeader, StringConversionsKeepEveryCharacter) {
    const QString text = QString::fromUtf8("Zeit \xe2\x8f\xb0 \xf0\x9f\x98\x80 \xc3\xa9");
    const CFTypeRef string = NatStringToCFString(text);
    EXPECT_EQ(CFStringToNatString(string), text);
    // Both the CF string and the QString overload of CFStringLength are compared with
    // QString::size, which counts UTF-16 code units.
    EXPECT_EQ(CFStringLength(string), text.size());
    EXPECT_EQ(CFStringLength(text), text.size());
    CFRelease(string);
    // A null reference and an empty QString both come back as an empty string.
    EXPECT_EQ(CFStringToNatString(0), "");
    const CFTypeRef empty = NatStringToCFString(QString());
    EXPECT_EQ(CFStringToNatString(empty), "");
    CFRelease(empty);
    EXPECT_EQ(CFStringLength(QString()), 0);
}

TEST(ZRK_LibHeader, StringWithoutEncodingIsRefused) {
    // With std::nullopt as the encoding no CF string is made and 0 is returned; naming UTF-8 gives
    // a string that reads back unchanged.
    EXPECT_EQ(NatStringToCFString(QByteArray("abc"), std::nullopt), 0);
    const CFTypeRef utf8 = NatStringToCFString(QByteArray("abc"), kCFStringEncodingUTF8);
    EXPECT_EQ(CFStringToNatString(utf8), "abc");
    CFRelease(utf8);
}

TEST(ZRK_LibHeader, UnicodeStringIsUtf16InProcessorOrder) {
    const MemoryBlockPtr block = NatStringToUnicodeString("abc");
    ASSERT_TRUE(block);
    // Three characters of two bytes each give 6 bytes, read as char16_t in the processor's own
    // byte order; an empty string gives no block at all.
    ASSERT_EQ(block->size(), 6);
    const auto* units = reinterpret_cast<const char16_t*>(block->bytes().constData());
    EXPECT_EQ(units[0], u'a');
    EXPECT_EQ(units[1], u'b');
    EXPECT_EQ(units[2], u'c');
    EXPECT_EQ(NatStringToUnicodeString(""), nullptr);
}

TEST(ZRK_LibHeader, UrlConversionsLeaveRetainCountsAsTheyWere) {
    EXPECT_EQ(NatStringToCFURL(""), 0);
    // The URL converts back to the same text with its percent escape kept, and CFURLToNatString
    // leaves the count at 1. Empty text and text with a blank in the host give 0.
    const CFTypeRef url = NatStringToCFURL("file:///tmp/a%20b/");
    ASSERT_NE(url, 0);
    EXPECT_EQ(CFGetRetainCount(url), 1);
    EXPECT_EQ(CFURLToNatString(url), "file:///tmp/a%20b/");
    EXPECT_EQ(CFGetRetainCount(url), 1);
    CFRelease(url);
    EXPECT_EQ(CFURLToNatString(0), "");
    EXPECT_EQ(NatStringToCFURL("http://exa mple.org/"), 0);
}

TEST(ZRK_LibHeader, EqualityAndBooleans) {
    const CFTypeRef a = NatStringToCFString(QString("same"));
    const CFTypeRef b = NatStringToCFString(QString("same"));
    EXPECT_TRUE(CFEqualObjects(a, b));
    CFRelease(b);
    // A dead reference is a failure, answered with false.
    EXPECT_FALSE(CFEqualObjects(a, b));
    CFRelease(a);
    // A CF boolean is a nonzero reference, and the same value gives the same reference on every
    // call.
    EXPECT_NE(NatBooleanToCFBoolean(true), 0);
    EXPECT_NE(NatBooleanToCFBoolean(true), NatBooleanToCFBoolean(false));
    EXPECT_EQ(NatBooleanToCFBoolean(false), NatBooleanToCFBoolean(false));
}

TEST(ZRK_LibHeader, DataToMemoryBlockCopies) {
    const CFTypeRef data = CFDataCreate(QByteArray::fromHex("00ff10"));
    // The block is read only after the CF data is released, so it must hold its own copy of the
    // bytes; empty data gives no block.
    const MemoryBlockPtr block = CFDataToMemoryBlock(data);
    CFRelease(data);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->bytes(), QByteArray::fromHex("00ff10"));
    const CFTypeRef empty = CFDataCreate(QByteArray());
    EXPECT_EQ(CFDataToMemoryBlock(empty), nullptr);
    CFRelease(empty);
}

TEST(ZRK_LibHeader, PictureToStringIsJpegMadeInMemory) {
    Picture picture(8, 4);
    picture.image().fill(Qt::red);
    // The result must begin with the three bytes checked below and load back through QImage as a
    // JPEG of the same 8 × 4 size.
    const QByteArray jpeg = pictureToString(picture);
    ASSERT_GT(jpeg.size(), 4);
    EXPECT_EQ(jpeg.left(3), QByteArray::fromHex("ffd8ff"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(jpeg, "JPEG"));
    EXPECT_EQ(back.size(), QSize(8, 4));
}

TEST(ZRK_LibHeader, UniqueIdentifierForm) {
    // formatUID writes the date as 14 digits, then two numbers each padded to six digits: 42
    // becomes 000042 and 7 becomes 000007.
    EXPECT_EQ(formatUID(Date(2009, 3, 7, 8, 5, 9), 42, 100000), "20090307080509.000042.100000");
    EXPECT_EQ(formatUID(Date(2026, 12, 31, 23, 59, 58), 1, 7), "20261231235958.000001.000007");
    const QRegularExpression form("^\\d{14}\\.\\d{6}\\.\\d{6}$");
    std::set<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString uid = createUID();
        EXPECT_TRUE(form.match(uid).hasMatch()) << uid.toStdString();
        // Characters 15 to 20 hold the first six-digit number, after the 14 date digits and the
        // dot; it must lie between 1 and 100000.
        const int first = uid.mid(15, 6).toInt();
        EXPECT_GE(first, 1);
        EXPECT_LE(first, 100000);
        seen.insert(uid);
    }
    // One generator for the process: identifiers made in the same second still differ.
    EXPECT_GT(seen.size(), 195u);
}

TEST(ZRK_LibHeader, FileExtension) {
    struct Case {
        const char* name;
        const char* extension;
    };
    // The extension is the text after the last dot. A name without a dot, or one ending in a dot,
    // has none, while a leading dot as in ".plist" still yields one.
    const Case cases[] = {{"Report.tmr", "tmr"}, {"archive.tar.gz", "gz"}, {"README", ""},
                          {"name.", ""},         {".plist", "plist"},      {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(fileExtension(QString(c.name)), c.extension) << c.name;
    }
    // fileExtension also accepts a FolderItem made from a path.
    EXPECT_EQ(fileExtension(*FolderItem::fromPath("/tmp/Doc.tmr")), "tmr");
}

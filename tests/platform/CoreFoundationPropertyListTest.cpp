/*
 * Checks the XML property list reader and writer. Trees of strings, numbers, Booleans, dates,
 * data, arrays and dictionaries must round-trip to identical XML, and documents are read in
 * element order with each element's kind. The mutability option decides whether parsed containers
 * can be edited, malformed texts and trees outside the format are refused with a reason, and
 * reading a file URL gives its bytes or an error code. The parse helper wraps the text in a data
 * object, parses it and turns any error string into a message. xmlOf copies the written data into
 * a QByteArray, and plist wraps a body in the standard header and root element.
 */
#include "platform/CoreFoundation.h"
#include "platform/CoreFoundationTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// The root object parsed from the text, or 0; the parser's reason goes to *message.
CFTypeRef parse(const QByteArray& xml, CFOptionFlags option = kCFPropertyListImmutable,
                QString* message = nullptr) {
    const CFTypeRef data = CFDataCreate(xml);
    CFTypeRef error = 0;
    // On failure root is 0 and error receives a new string, which the caller must release.
    const CFTypeRef root = CFPropertyListCreateFromXMLData(data, option, &error);
    CFRelease(data);
    if (error) {
        // The error string must be handed over with a single reference, so the release below frees
        // it.
        EXPECT_EQ(CFGetRetainCount(error), 1);
        if (message)
            *message = CFStringGetQString(error);
        CFRelease(error);
    }
    return root;
}

QByteArray xmlOf(CFTypeRef root) {
    const CFTypeRef data = CFPropertyListCreateXMLData(root);
    if (!data)
        return {};
    EXPECT_EQ(CFGetRetainCount(data), 1);
    // The buffer is sized to the data's length first, so CFDataGetBytes fills all of it.
    QByteArray bytes(static_cast<qsizetype>(CFDataGetLength(data)), '\0');
    CFDataGetBytes(data, CFRangeMake(0, bytes.size()), reinterpret_cast<std::uint8_t*>(bytes.data()));
    CFRelease(data);
    return bytes;
}

QByteArray plist(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
           body + "</plist>\n";
}

// Looks the value up with a newly made key. Callers never release the result, so it stays valid
// only while the dictionary holds it.
CFTypeRef valueFor(CFTypeRef dictionary, const QString& key) {
    const CFTypeRef keyString = makeString(key);
    const CFTypeRef value = CFDictionaryGetValue(dictionary, keyString);
    CFRelease(keyString);
    return value;
}

} // namespace

TEST(CoreFoundationPropertyLists, EveryKindRoundTripsThroughXml) {
    // keys[i] names values[i], because both arrays are passed to CFDictionaryCreate in the same
    // order.
    const CFTypeRef keys[] = {makeString("text"),  makeString("int"),  makeString("big"),  makeString("real"),
                              makeString("whole"), makeString("yes"),  makeString("no"),   makeString("when"),
                              makeString("bytes"), makeString("list"), makeString("inner")};
    const CFTypeRef inner = CFDictionaryCreateMutable();
    // The inner dictionary maps the key text to itself.
    CFDictionarySetValue(inner, keys[0], keys[0]);
    const CFTypeRef list = CFArrayCreateMutable();
    // The string mixes markup characters, an ampersand, quotes and a character outside the basic
    // plane, to check escaping on write and unescaping on read.
    const CFTypeRef values[] = {makeString(QStringLiteral(" <a & b> \"q\" \U0001F600 ")),
                                CFNumberCreateInt32(-42),
                                CFNumberCreateInt64(std::int64_t(1) << 40),
                                CFNumberCreateDouble(0.1),
                                CFNumberCreateDouble(2.0),
                                kCFBooleanTrue(),
                                kCFBooleanFalse(),
                                CFDateCreate(123456789.0),
                                CFDataCreate(QByteArray("\x00\x01\xff binary", 10)),
                                list,
                                inner};
    // An empty string in the list checks that it is written and read back as an empty string.
    const CFTypeRef empty = makeString(QString());
    CFArrayAppendValue(list, empty);
    // The list now holds the string, so this release leaves the list as its owner.
    CFRelease(empty);
    CFArrayAppendValue(list, values[1]);
    // CFDictionaryCreate takes vectors, so the arrays are copied into them in the same order.
    const CFTypeRef root = CFDictionaryCreate(std::vector<CFTypeRef>(std::begin(keys), std::end(keys)),
                                              std::vector<CFTypeRef>(std::begin(values), std::end(values)));

    const QByteArray xml = xmlOf(root);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC"));
    EXPECT_TRUE(xml.contains("<plist version=\"1.0\">"));
    // 1 << 40 is 1099511627776, and it is written in full as an integer.
    EXPECT_TRUE(xml.contains("<integer>1099511627776</integer>"));
    // 0.1 must be written as its shortest text, without extra digits.
    EXPECT_TRUE(xml.contains("<real>0.1</real>"));
    // 123456789 seconds after the 2001-01-01 reference moment is this moment, written in UTC with
    // a Z.
    EXPECT_TRUE(xml.contains("<date>2004-11-29T21:33:09Z</date>"));
    // Keys are written in the dictionary's order.
    EXPECT_LT(xml.indexOf("<key>text</key>"), xml.indexOf("<key>inner</key>"));

    const CFTypeRef back = parse(xml);
    ASSERT_GT(back, 0);
    // CFEqual compares the whole tree by content, so the parsed copy must match the original at
    // every level.
    EXPECT_TRUE(CFEqual(back, root));
    // Each kind reads back as itself: a whole real stays a real, a big integer a 64-bit one.
    EXPECT_EQ(CFNumberGetType(valueFor(back, "int")), kCFNumberSInt32Type);
    EXPECT_EQ(CFNumberGetType(valueFor(back, "big")), kCFNumberSInt64Type);
    EXPECT_EQ(CFNumberGetType(valueFor(back, "whole")), kCFNumberFloat64Type);
    EXPECT_EQ(CFGetTypeID(valueFor(back, "when")), CFDateGetTypeID());
    EXPECT_EQ(valueFor(back, "yes"), kCFBooleanTrue());
    // The same text again.
    EXPECT_EQ(xmlOf(back), xml);

    CFRelease(back);
    CFRelease(root);
    for (const CFTypeRef ref : keys)
        CFRelease(ref);
    // The shared Boolean constants were not created here and are not released.
    for (const CFTypeRef ref : values) {
        if (ref != kCFBooleanTrue() && ref != kCFBooleanFalse())
            CFRelease(ref);
    }
}

TEST(CoreFoundationPropertyLists, ReadsADocumentInItsOrderWithTheKindsOfItsElements) {
    const QByteArray xml = plist(R"(
  <dict>
    <key>Major Version</key><integer>1</integer>
    <key>Tracks</key>
    <dict>
      <key>12</key>
      <dict>
        <key>Name</key><string>Song</string>
        <key>Location</key><string>file:///Music/song.mp3</string>
      </dict>
      <key>7</key>
      <dict><key>Name</key><string>  spaced  </string></dict>
    </dict>
    <!-- a comment between entries -->
    <key>Large</key><integer> -9223372036854775808 </integer>
    <key>Empty</key><string/>
    <key>Bytes</key><data>
      AAEC
      /w==
    </data>
    <key>Special</key><array><real>nan</real><real>+infinity</real><real>-infinity</real><real>1e3</real></array>
    <key>Then</key><date>1970-01-01T00:00:00Z</date>
  </dict>)");
    const CFTypeRef root = parse(xml);
    ASSERT_GT(root, 0);
    EXPECT_EQ(CFGetRetainCount(root), 1);
    std::vector<CFTypeRef> keys;
    // Keys come back in document order, so keys[1] is Tracks and keys[6], the seventh, is Then.
    // The comment between entries adds nothing.
    CFDictionaryGetKeysAndValues(root, &keys, nullptr);
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(CFStringGetQString(keys[1]), "Tracks");
    EXPECT_EQ(CFStringGetQString(keys[6]), "Then");

    const CFTypeRef tracks = valueFor(root, "Tracks");
    std::vector<CFTypeRef> ids;
    CFDictionaryGetKeysAndValues(tracks, &ids, nullptr);
    ASSERT_EQ(ids.size(), 2u);
    // Keys that look like numbers stay strings and keep the document order, 12 before 7, instead
    // of being sorted.
    EXPECT_EQ(CFStringGetQString(ids[0]), "12");
    EXPECT_EQ(CFStringGetQString(ids[1]), "7");
    EXPECT_EQ(CFStringGetQString(valueFor(CFDictionaryGetValue(tracks, ids[0]), "Location")),
              "file:///Music/song.mp3");
    // Spaces inside a string element are kept as they are.
    EXPECT_EQ(CFStringGetQString(valueFor(CFDictionaryGetValue(tracks, ids[1]), "Name")), "  spaced  ");

    std::int64_t large = 0;
    EXPECT_TRUE(CFNumberGetValue(valueFor(root, "Large"), &large));
    // Whitespace around an integer is allowed, and the smallest 64-bit value still fits.
    EXPECT_EQ(large, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(CFStringGetQString(valueFor(root, "Empty")), QString());
    // Base64 spread over lines with whitespace is decoded: AAEC gives three bytes and the padded
    // /w== one, four in all.
    EXPECT_EQ(CFDataGetLength(valueFor(root, "Bytes")), 4);

    const CFTypeRef special = valueFor(root, "Special");
    double values[4] = {};
    // The words nan, +infinity and -infinity are read as reals, and so is exponent notation.
    for (int i = 0; i < 4; ++i)
        CFNumberGetValue(CFArrayGetValueAtIndex(special, i), &values[i]);
    EXPECT_TRUE(std::isnan(values[0]));
    EXPECT_EQ(values[1], std::numeric_limits<double>::infinity());
    EXPECT_EQ(values[2], -std::numeric_limits<double>::infinity());
    EXPECT_EQ(values[3], 1000.0);
    // The Unix epoch lies kCFAbsoluteTimeIntervalSince1970 seconds before the reference moment, so
    // its absolute time is negative.
    EXPECT_EQ(CFDateGetAbsoluteTime(valueFor(root, "Then")), -kCFAbsoluteTimeIntervalSince1970);
    CFRelease(root);
}

TEST(CoreFoundationPropertyLists, TheMutabilityOptionDecidesWhetherContainersCanBeEdited) {
    const QByteArray xml = plist("<dict><key>list</key><array><string>a</string></array></dict>");
    const CFTypeRef key = makeString("k");
    for (const CFOptionFlags option : {kCFPropertyListImmutable, kCFPropertyListMutableContainers,
                                       kCFPropertyListMutableContainersAndLeaves}) {
        SCOPED_TRACE(option);
        const CFTypeRef root = parse(xml, option);
        ASSERT_GT(root, 0);
        const CFTypeRef list = valueFor(root, "list");
        if (option == kCFPropertyListImmutable) {
            // The immutable option makes both the root and the nested array refuse edits with an
            // exception.
            EXPECT_THROW(CFDictionarySetValue(root, key, key), CFInvalidReferenceException);
            EXPECT_THROW(CFArrayAppendValue(list, key), CFInvalidReferenceException);
        } else {
            // With either mutable option, the nested array can be edited as well as the root.
            CFDictionarySetValue(root, key, key);
            CFArrayAppendValue(list, key);
            // Each edit adds one entry to the one already parsed, giving two.
            EXPECT_EQ(CFDictionaryGetCount(root), 2);
            EXPECT_EQ(CFArrayGetCount(list), 2);
        }
        CFRelease(root);
    }
    // Every root that took the key has been released, so the key is back to the test's single
    // reference.
    EXPECT_EQ(CFGetRetainCount(key), 1);
    CFRelease(key);
}

TEST(CoreFoundationPropertyLists, TextsThatAreNotPropertyListsGiveNoObjectAndAReason) {
    // Each case breaks a different rule: well-formed XML, the plist root, exactly one root value,
    // keys paired with values, the text of each scalar kind, stray text or elements, or nesting
    // 600 arrays deep.
    const struct {
        const char* what;
        QByteArray xml;
    } cases[] = {
        {"not XML", "this is no XML"},
        {"cut short", plist("<dict><key>a</key>").left(80)},
        {"empty", ""},
        {"another root", "<dict><key>a</key><string>b</string></dict>"},
        {"no value", plist("")},
        {"two values", plist("<string>a</string><string>b</string>")},
        {"unknown element", plist("<text>a</text>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"integer with letters", plist("<integer>12x</integer>")},
        {"integer too large", plist("<integer>9223372036854775808</integer>")},
        {"real that is no number", plist("<real>abc</real>")},
        {"date that is no date", plist("<date>yesterday</date>")},
        {"data that is no Base64", plist("<data>!!!!</data>")},
        {"text in an array", plist("<array>loose<string>a</string></array>")},
        {"content in a Boolean", plist("<true>yes</true>")},
        {"element in a string", plist("<string>a<b/></string>")},
        {"nested too deep",
         plist(QByteArray("<array>").repeated(600) + QByteArray("</array>").repeated(600))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        EXPECT_EQ(parse(c.xml, kCFPropertyListImmutable, &message), 0);
        // Every refusal must come with a reason that is not empty.
        EXPECT_FALSE(message.isEmpty());
    }
    // Without a place for the reason the answer is the same.
    const CFTypeRef data = CFDataCreate("<plist/>");
    // A <plist/> with no value is refused even when the caller gives no place for the reason.
    EXPECT_EQ(CFPropertyListCreateFromXMLData(data, 0, nullptr), 0);
    CFRelease(data);
    // A null data reference throws instead of returning 0.
    EXPECT_THROW(CFPropertyListCreateFromXMLData(0, 0, nullptr), CFInvalidReferenceException);
}

TEST(CoreFoundationPropertyLists, TreesThatAreNotPropertyListsGiveNoXml) {
    const CFTypeRef string = makeString("s");
    const CFTypeRef urlText = makeString("http://example.com/");
    const CFTypeRef url = CFURLCreateWithString(urlText, 0);
    const CFTypeRef number = CFNumberCreateInt32(1);
    // Dictionary keys must be strings, so a dictionary keyed by a number is refused.
    const CFTypeRef numberKeyed = CFDictionaryCreate({number}, {string});
    // A URL is not a property list kind, whether alone or inside an array.
    const CFTypeRef withUrl = CFArrayCreate({string, url});
    const CFTypeRef selfHolding = CFArrayCreateMutable();
    CFArrayAppendValue(selfHolding, selfHolding);
    // The control character BEL cannot appear in XML 1.0 text, so a string that holds it is
    // refused.
    const CFTypeRef control = makeString(QStringLiteral("bell\x07"));
    // The same container twice (not inside itself) is fine.
    const CFTypeRef twice = CFArrayCreate({string, string});
    // shared holds twice two times and is still written, so only a container inside itself counts
    // as a cycle.
    const CFTypeRef shared = CFArrayCreate({twice, twice});

    for (const CFTypeRef refused :
         {url, numberKeyed, withUrl, selfHolding, control, CFBundleGetMainBundle()}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(CFPropertyListCreateXMLData(refused), 0);
    }
    EXPECT_FALSE(xmlOf(shared).isEmpty());
    EXPECT_THROW(CFPropertyListCreateXMLData(0), CFInvalidReferenceException);
    // string is held by the test, twice by twice, once by withUrl and once by numberKeyed, making
    // five. A refused write leaves no extra reference.
    EXPECT_EQ(CFGetRetainCount(string), 5);

    // Emptying the self-holding array lets the release below free it.
    CFArrayRemoveAllValues(selfHolding);
    for (const CFTypeRef ref :
         {shared, twice, control, selfHolding, withUrl, numberKeyed, number, url, urlText})
        CFRelease(ref);
    // After every holder is released, only the test's own reference remains.
    EXPECT_EQ(CFGetRetainCount(string), 1);
    CFRelease(string);
}

TEST(CoreFoundationPropertyLists, ReadingAResourceGivesItsBytesOrTheReason) {
    QTemporaryDir folder;
    // The space in the file name checks that the encoded URL is decoded back to the path.
    const QString path = folder.path() + QStringLiteral("/list file.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    file.close();

    const auto urlOf = [](const QString& text) {
        const CFTypeRef string = CFStringCreateWithQString(text);
        const CFTypeRef url = CFURLCreateWithString(string, 0);
        CFRelease(string);
        return url;
    };
    // Expected codes: 0 for the file, not found for a missing path, access violation for a folder,
    // and unknown scheme for http.
    const struct {
        QString url;
        std::int32_t code;
    } cases[] = {
        {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded), 0},
        {QUrl::fromLocalFile(folder.path() + "/missing").toString(QUrl::FullyEncoded),
         kCFURLResourceNotFoundError},
        {QUrl::fromLocalFile(folder.path()).toString(QUrl::FullyEncoded), kCFURLResourceAccessViolationError},
        {QStringLiteral("http://example.com/list.plist"), kCFURLUnknownSchemeError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const CFTypeRef url = urlOf(c.url);
        ASSERT_GT(url, 0);
        CFTypeRef data = 0;
        // code starts at 99, so the check shows it is overwritten, with 0 on success too.
        std::int32_t code = 99;
        // Returns true only when the bytes were read.
        EXPECT_EQ(CFURLCreateDataAndPropertiesFromResource(url, &data, &code), c.code == 0);
        EXPECT_EQ(code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(CFGetRetainCount(data), 1);
            // The file holds the 7 bytes of "content".
            EXPECT_EQ(CFDataGetLength(data), 7);
            CFRelease(data);
        } else {
            // On failure no data object is made.
            EXPECT_EQ(data, 0);
        }
        // Without a place for the code.
        data = 0;
        EXPECT_EQ(CFURLCreateDataAndPropertiesFromResource(url, &data, nullptr), c.code == 0);
        if (data)
            CFRelease(data);
        // A missing place for the data throws NilObjectException, while a missing place for the
        // code is allowed.
        EXPECT_THROW(CFURLCreateDataAndPropertiesFromResource(url, nullptr, &code), NilObjectException);
        CFRelease(url);
    }
}

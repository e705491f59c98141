/*
 * Tests BaseXmlPlistParser by writing plist text into a temporary folder, building parsers from
 * those files, and checking the root value, error code, version and recorded dialogs each one
 * answers. Writing goes the other way: a root is set through data(), saved with write(), then read
 * back as bytes or through a second parser. The reading tests cover element kinds, dictionary key
 * rules, integer text and the error codes for a bad plist shape, malformed XML, a key without a
 * value and a missing file. The writing tests cover element forms, round trips, which kinds are
 * dropped, how the target file is chosen, which roots data() accepts, and failed saves.
 */
#include "foundation/BaseXmlPlistParser.h"

#include "FoundationFixture.h"
#include "platform/Date.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/TextFunctions.h"
#include "platform/VariantArray.h"
#include "platform/XmlException.h"
#include "support/DictionaryOf.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Wraps body in an XML declaration and a plist element with the given version attribute;
// plistText("<true/>") gives a version 1.0 plist holding <true/>, followed by a newline.
QString plistText(const QString& body, const QString& version = QStringLiteral("1.0")) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"%1\">%2</plist>\n")
        .arg(version, body);
}

// Every read and write in these tests goes through real files in a per-test temporary folder, so
// the parser's file handling is exercised along with its XML.
class BaseXmlPlistParserTest : public FoundationFixture {
protected:
    // Resolves name inside the temporary folder; the item need not exist yet.
    FolderItemPtr file(const QString& name) const { return FolderItem::fromPath(folder.filePath(name)); }

    // If the write fails, this records a test failure with the item's last error message but still
    // returns the item, so the test goes on.
    FolderItemPtr writeFile(const QString& name, const QByteArray& bytes) const {
        FolderItemPtr item = file(name);
        EXPECT_TRUE(item->writeAll(bytes)) << item->lastErrorMessage().toStdString();
        return item;
    }

    // Answers an empty array, with a failure naming the path, when the file can't be read.
    static QByteArray contents(const FolderItemPtr& item) {
        QByteArray bytes;
        EXPECT_TRUE(item->readAll(bytes)) << item->absolutePath().toStdString();
        return bytes;
    }

    // A parser read from a file holding text.
    std::shared_ptr<BaseXmlPlistParser> parse(const QString& text) const {
        // Every call rewrites read.plist, so a file read by an earlier parse is overwritten by the
        // next one.
        return NewObject<BaseXmlPlistParser>(writeFile(QStringLiteral("read.plist"), text.toUtf8()));
    }

    // The root value read from a plist whose root element is body.
    Variant readValue(const QString& body) const {
        const auto parser = parse(plistText(body));
        // A failed read records the error code but still answers data(), which the tests below
        // show is nil in that case.
        EXPECT_TRUE(parser->isValid()) << "error " << parser->error();
        return parser->data();
    }

    // Writes root through a new parser and answers the text saved.
    QByteArray written(const Variant& root) {
        // A fresh parser starts with an empty dictionary; data(root) replaces it only for kinds a
        // plist root can be, as DataAssignmentTakesOnlyTheKindsAPlistRootCanBe shows.
        auto parser = NewObject<BaseXmlPlistParser>();
        parser->data(root);
        // out.plist already contains ".plist", so it is the exact target and no sibling is made.
        EXPECT_TRUE(parser->write(file(QStringLiteral("out.plist"))));
        EXPECT_EQ(parser->error(), 0);
        return contents(file(QStringLiteral("out.plist")));
    }

    // Writes root and reads it back.
    Variant roundTrip(const Variant& root) {
        // Both helpers share out.plist, so any text written earlier is replaced here.
        written(root);
        const auto reader = NewObject<BaseXmlPlistParser>(file(QStringLiteral("out.plist")));
        EXPECT_TRUE(reader->isValid()) << "error " << reader->error();
        return reader->data();
    }

    // Removed with its contents when the fixture is destroyed, so each test starts with an empty
    // folder.
    QTemporaryDir folder;
};

// ---- Reading

TEST_F(BaseXmlPlistParserTest, ReadsAnIndentedFileOfEveryKind) {
    // Whitespace between elements is indented, and the Base64 inside data spans two lines with
    // leading spaces; the parser must skip both, yet keep the spaces inside the string element.
    const QString text = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
  <dict>
    <key>name</key>
    <string>  two words  </string>
    <key>count</key>
    <integer>42</integer>
    <key>ratio</key>
    <real>0.25</real>
    <key>when</key>
    <date>2024-03-05 06:07:08</date>
    <key>bytes</key>
    <data>
      AAEC
      /w==
    </data>
    <key>on</key>
    <true/>
    <key>off</key>
    <false/>
    <key>list</key>
    <array>
      <string>a</string>
      <dict>
        <key>inner</key>
        <integer>1</integer>
      </dict>
    </array>
  </dict>
</plist>
)");
    const auto parser = parse(text);
    ASSERT_TRUE(parser->isValid()) << "error " << parser->error();
    EXPECT_EQ(parser->error(), 0);
    EXPECT_EQ(parser->version(), QStringLiteral("1.0"));
    const DictionaryPtr root = parser->data().toDictionary();
    ASSERT_TRUE(root);

    // Keys come back in document order, not sorted.
    const std::vector<Variant> expectedKeys{"name", "count", "ratio", "when", "bytes", "on", "off", "list"};
    EXPECT_EQ(root->keys(), expectedKeys);
    EXPECT_EQ(root->value("name").kind(), VariantKind::String);
    EXPECT_EQ(root->value("name").toString(), QStringLiteral("  two words  "));
    EXPECT_EQ(root->value("count").kind(), VariantKind::Int32);
    EXPECT_EQ(root->value("count").toInt32(), 42);
    EXPECT_EQ(root->value("ratio").kind(), VariantKind::Double);
    EXPECT_EQ(root->value("ratio").toDouble(), 0.25);
    EXPECT_EQ(root->value("when").toDate(), Date(2024, 3, 5, 6, 7, 8));
    ASSERT_TRUE(root->value("bytes").toMemoryBlock());
    // AAEC decodes to 00 01 02 and /w== to ff, so the two lines joined give four bytes.
    EXPECT_EQ(root->value("bytes").toMemoryBlock()->bytes(), QByteArray::fromHex("000102ff"));
    EXPECT_EQ(root->value("on"), Variant(true));
    EXPECT_EQ(root->value("off"), Variant(false));

    const VariantArrayPtr list = root->value("list").toArray();
    ASSERT_TRUE(list);
    // An array read from a file has no fixed element kind, whatever its items are.
    EXPECT_EQ(list->elementKind(), VariantKind::Nil);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0).toString(), QStringLiteral("a"));
    ASSERT_TRUE(list->at(1).toDictionary());
    EXPECT_EQ(list->at(1).toDictionary()->value("inner").toInt32(), 1);
    // A successful read shows no dialog.
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BaseXmlPlistParserTest, DictionaryEndsAtTheFirstElementInAKeysPlace) {
    // After the pair a=1, a string stands where a key should be, so the dictionary closes there
    // and b is never read, yet the read still succeeds.
    const Variant root =
        readValue(QStringLiteral("<dict><key>a</key><integer>1</integer><string>stray</string>"
                                 "<key>b</key><integer>2</integer></dict>"));
    const DictionaryPtr dictionary = root.toDictionary();
    ASSERT_TRUE(dictionary);
    ASSERT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->value("a").toInt32(), 1);
}

TEST_F(BaseXmlPlistParserTest, LaterEqualKeyReplacesTheEarlierValue) {
    // Both pairs are read in order, so the second value for a wins and the count stays 1.
    const DictionaryPtr dictionary =
        readValue(
            QStringLiteral("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"))
            .toDictionary();
    ASSERT_TRUE(dictionary);
    ASSERT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->value("a").toInt32(), 2);
}

TEST_F(BaseXmlPlistParserTest, IntegerTextsReadAsTheirLeadingWholeNumber) {
    struct Case {
        const char* element;
        VariantKind kind;
        std::int64_t value;
    };
    // Text is read as a number and truncated toward zero: 3.9 gives 3 and -3.9 gives -3. A leading
    // space is skipped, trailing letters end the number (12abc gives 12), and text with no leading
    // number, or no text at all, gives 0. The kind is Int32 when the result fits in 32 bits,
    // otherwise Int64.
    const Case cases[] = {
        {"<integer>3.9</integer>", VariantKind::Int32, 3},
        {"<integer>-3.9</integer>", VariantKind::Int32, -3},
        {"<integer>abc</integer>", VariantKind::Int32, 0},
        {"<integer/>", VariantKind::Int32, 0},
        {"<integer>12abc</integer>", VariantKind::Int32, 12},
        {"<integer> 7</integer>", VariantKind::Int32, 7},
        {"<integer>1e3</integer>", VariantKind::Int32, 1000},
        {"<integer>2147483647</integer>", VariantKind::Int32, 2147483647},
        {"<integer>-2147483648</integer>", VariantKind::Int32, -2147483648LL},
        // Beyond Int32: an Int64, digit for digit.
        {"<integer>2147483648</integer>", VariantKind::Int64, 2147483648LL},
        {"<integer>-2147483649</integer>", VariantKind::Int64, -2147483649LL},
        {"<integer>9007199254740993</integer>", VariantKind::Int64, 9007199254740993LL},
        {"<integer>9223372036854775807</integer>", VariantKind::Int64,
         std::numeric_limits<std::int64_t>::max()},
        {"<integer>-9223372036854775808</integer>", VariantKind::Int64,
         std::numeric_limits<std::int64_t>::min()},
        {"<integer>5000000000.7</integer>", VariantKind::Int64, 5000000000LL},
        {"<integer>1e12</integer>", VariantKind::Int64, 1000000000000LL},
        {"<integer>1e30</integer>", VariantKind::Int64, std::numeric_limits<std::int64_t>::max()},
    };
    // 1e3 gives 1000 as an Int32, while 1e12 gives 1000000000000, which is above 2147483647 and so
    // becomes an Int64; 1e30 is beyond the 64-bit range and is clamped to its maximum.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const Variant value = readValue(QString::fromUtf8(c.element));
        EXPECT_EQ(value.kind(), c.kind);
        EXPECT_EQ(value.toInt64(), c.value);
    }
}

TEST_F(BaseXmlPlistParserTest, EmptyElementsGiveTheirEmptyValueOrNil) {
    // Real and string give the empty value of their kind, but empty data, an empty date and a date
    // whose text is not a date give nil; their keys are still kept, so the count is 5.
    const DictionaryPtr dictionary =
        readValue(QStringLiteral("<dict><key>r</key><real/><key>s</key><string/><key>d</key><data/>"
                                 "<key>t</key><date/><key>bad date</key><date>yesterday</date></dict>"))
            .toDictionary();
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->count(), 5u);
    EXPECT_EQ(dictionary->value("r").kind(), VariantKind::Double);
    EXPECT_EQ(dictionary->value("r").toDouble(), 0.0);
    EXPECT_EQ(dictionary->value("s").kind(), VariantKind::String);
    EXPECT_TRUE(dictionary->value("s").toString().isEmpty());
    // Present, with nil values.
    EXPECT_TRUE(dictionary->value("d").isNil());
    EXPECT_TRUE(dictionary->value("t").isNil());
    EXPECT_TRUE(dictionary->value("bad date").isNil());
}

TEST_F(BaseXmlPlistParserTest, BooleansIgnoreTheirContentAndUnknownElementsAreNil) {
    // true and false give their value whatever text they hold. float is no plist element, a key
    // outside a dictionary is read as a value, and String differs in case, so each of the last
    // three becomes nil yet still takes a place, giving five items.
    const VariantArrayPtr array =
        readValue(QStringLiteral("<array><true>no</true><false>yes</false><float>1</float><key>k</key>"
                                 "<String>upper case</String></array>"))
            .toArray();
    ASSERT_TRUE(array);
    ASSERT_EQ(array->size(), 5u);
    EXPECT_EQ(array->at(0), Variant(true));
    EXPECT_EQ(array->at(1), Variant(false));
    // Names are compared exactly: "String" is no "string".
    for (long i = 2; i < 5; ++i)
        EXPECT_TRUE(array->at(i).isNil()) << i;
}

TEST_F(BaseXmlPlistParserTest, EmptyKeyElementIsTheEmptyKey) {
    // <key/> gives the empty string as a key, which keeps its place before b.
    const DictionaryPtr dictionary =
        readValue(QStringLiteral("<dict><key/><integer>1</integer><key>b</key><integer>2</integer></dict>"))
            .toDictionary();
    ASSERT_TRUE(dictionary);
    const std::vector<Variant> expectedKeys{"", "b"};
    EXPECT_EQ(dictionary->keys(), expectedKeys);
    EXPECT_EQ(dictionary->value("").toInt32(), 1);
    EXPECT_EQ(dictionary->value("b").toInt32(), 2);
}

TEST_F(BaseXmlPlistParserTest, PlistWithoutExactlyOneRootValueIsError1000WithoutDialog) {
    struct Case {
        const char* text;
        const char* version;
    };
    // None of these texts has a single value directly inside a lowercase plist element: there are
    // two values, none, a comment next to the value, no plist element at all, or a plist written
    // in upper case. The version is still read when the root element is plist, and is empty
    // otherwise.
    const Case cases[] = {
        {R"(<plist version="2.0"><dict/><string>second</string></plist>)", "2.0"},
        {R"(<plist version="3.0"></plist>)", "3.0"},
        {R"(<plist version="4.0"><!-- a note --><dict/></plist>)", "4.0"},
        {R"(<dict><key>a</key><string>no plist</string></dict>)", ""},
        {R"(<PLIST version="5.0"><dict/></PLIST>)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared so each case checks only its own dialogs.
        dialogs().clear();
        const auto parser = parse(QString::fromUtf8(c.text));
        EXPECT_FALSE(parser->isValid());
        EXPECT_TRUE(parser->data().isNil());
        EXPECT_EQ(parser->error(), 1000);
        EXPECT_EQ(parser->version(), QString::fromUtf8(c.version));
        EXPECT_TRUE(dialogs().messages.empty());
    }
}

TEST_F(BaseXmlPlistParserTest, MalformedXmlShowsOneDialogWithTheModelsMessage) {
    // The dict is never closed before </plist>, so the XML itself is malformed.
    const auto parser = parse(QStringLiteral("<plist version=\"1.0\"><dict><key>a</key></plist>"));
    EXPECT_FALSE(parser->isValid());
    // Unlike the plist-shape errors above, malformed XML shows one Stop dialog; its message gives
    // the error code as a number, and its explanation carries the XML reader's text.
    EXPECT_EQ(parser->error(), XmlException::NotWellFormed);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    const auto& dialog = dialogs().messages.front();
    EXPECT_EQ(dialog.icon, DialogService::Stop);
    EXPECT_EQ(dialog.message, QStringLiteral("An error of type 2 has occurred"));
    EXPECT_TRUE(dialog.explanation.contains(QStringLiteral("not well-formed")))
        << dialog.explanation.toStdString();
    // Not valid, so it is no default target either.
    EXPECT_FALSE(parser->write());
}

TEST_F(BaseXmlPlistParserTest, KeyWithoutValueIsAMissingObject) {
    // Anywhere in the tree: the whole read fails, with the dialog for -108.
    const char* bodies[] = {
        "<dict><key>a</key><integer>1</integer><key>last</key></dict>",
        "<array><string>x</string><dict><key>orphan</key></dict></array>",
        "<dict><key/></dict>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        dialogs().clear();
        // A key with no value fails the whole read, whether it ends the root dictionary, sits in a
        // nested dictionary or is empty. A stray element in a key's place only ends the
        // dictionary.
        const auto parser = parse(plistText(QString::fromUtf8(body)));
        EXPECT_FALSE(parser->isValid());
        EXPECT_TRUE(parser->data().isNil());
        EXPECT_EQ(parser->error(), -108);
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages.front().message, QStringLiteral("An error of type -108 has occurred"));
        EXPECT_EQ(dialogs().messages.front().explanation,
                  QStringLiteral("An object could not be created or is missing."));
    }
}

TEST_F(BaseXmlPlistParserTest, NilOrMissingFileIsErrorMinus50WithoutDialog) {
    // A nil item and a path that does not exist fail alike, leave the version empty and leave no
    // file for write() to fall back on.
    for (const FolderItemPtr& item : {FolderItemPtr(), file(QStringLiteral("missing.plist"))}) {
        const auto parser = NewObject<BaseXmlPlistParser>(item);
        EXPECT_FALSE(parser->isValid());
        EXPECT_EQ(parser->error(), -50);
        EXPECT_TRUE(parser->version().isEmpty());
        EXPECT_FALSE(parser->write());
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

// ---- Writing

TEST_F(BaseXmlPlistParserTest, NewParserHoldsAnEmptyDictionaryOfVersion1) {
    // A parser made without a file is valid and holds an empty dictionary with version 1.0, ready
    // for data() and write(target).
    const auto parser = NewObject<BaseXmlPlistParser>();
    EXPECT_TRUE(parser->isValid());
    ASSERT_TRUE(parser->data().toDictionary());
    EXPECT_EQ(parser->data().toDictionary()->count(), 0u);
    EXPECT_EQ(parser->version(), QStringLiteral("1.0"));
    // No default target.
    EXPECT_FALSE(parser->write());
}

TEST_F(BaseXmlPlistParserTest, WritesEachKindAsItsElement) {
    // Int64 and Int32 both map to integer, Single and Double to real, the string has its markup
    // characters escaped, the date is written as year-month-day hour:minute:second, and the
    // MemoryBlock as wrapped Base64.
    auto block = std::make_shared<MemoryBlock>(QByteArray(100, 'x'));
    const QString text = QString::fromUtf8(written(dictionaryOf({
        {"yes", true},
        {"no", false},
        {"big", Variant(5000000000LL)},
        {"small", -7},
        {"half", 0.5},
        {"tenth", 0.1f},
        {"text", "a < b & c"},
        {"when", Date(2001, 2, 3, 4, 5, 6)},
        {"bytes", block},
    })));
    EXPECT_TRUE(text.contains(QStringLiteral("<plist version=\"1.0\">")));
    // The key and its value sit on separate lines, with the value indented four spaces.
    EXPECT_TRUE(text.contains(QStringLiteral("<key>yes</key>\n    <true/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<key>no</key>\n    <false/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<integer>5000000000</integer>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<integer>-7</integer>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<real>0.5</real>")));
    // The Single 0.1f is written as exactly 0.1, without the extra digits its widening to double
    // would carry.
    EXPECT_TRUE(text.contains(QStringLiteral("<real>0.1</real>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<string>a &lt; b &amp; c</string>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<date>2001-02-03 04:05:06</date>")));
    // 100 bytes are 136 Base64 characters: a line of 76, then the rest.
    const QString base64 = QString::fromLatin1(QByteArray(100, 'x').toBase64());
    // With 136 characters, the data element holds 76, a newline, then the remaining 60, with no
    // whitespace next to the tags.
    EXPECT_TRUE(text.contains(QStringLiteral("<data>") + base64.left(76) + QLatin1Char('\n') +
                              base64.mid(76) + QStringLiteral("</data>")))
        << text.toStdString();
}

TEST_F(BaseXmlPlistParserTest, RoundTripKeepsValuesAndOrder) {
    // Nine bytes that include 00 and ff cover the values at both ends of the byte range.
    auto block = std::make_shared<MemoryBlock>(QByteArray::fromHex("00ff10203040506070"));
    auto inner = dictionaryOf({{"z", 1}, {"a", "first"}});
    // The doubles include one with many fractional digits, the smallest subnormal and the most
    // negative finite value; each must be written with enough digits to read back exactly.
    const DictionaryPtr source = dictionaryOf({
        {"text", "line one\nline two"},
        {"blank", ""},
        {"int", 123},
        {"int64", Variant(-9007199254740993LL)},
        {"moment", 1712345678.123456789},
        {"tiny", 5e-324},
        {"huge", -1.7976931348623157e308},
        {"single", 0.1f},
        {"when", Date(2030, 12, 31, 23, 59, 58)},
        {"bytes", block},
        {"flag", true},
        {"inner", inner},
    });
    const DictionaryPtr back = roundTrip(source).toDictionary();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->keys(), source->keys());
    EXPECT_EQ(back->value("text").toString(), QStringLiteral("line one\nline two"));
    EXPECT_EQ(back->value("blank").kind(), VariantKind::String);
    EXPECT_EQ(back->value("int").kind(), VariantKind::Int32);
    EXPECT_EQ(back->value("int").toInt32(), 123);
    EXPECT_EQ(back->value("int64").kind(), VariantKind::Int64);
    EXPECT_EQ(back->value("int64").toInt64(), -9007199254740993LL);
    // Exact equality: the written text must carry every significant digit.
    for (const char* key : {"moment", "tiny", "huge"}) {
        EXPECT_EQ(back->value(key).kind(), VariantKind::Double) << key;
        EXPECT_EQ(back->value(key).toDouble(), source->value(key).toDouble()) << key;
    }
    // The Single is written as its short text, 0.1, so it comes back as the double that text reads
    // as, not as the widened 0.1f.
    EXPECT_EQ(back->value("single").toDouble(), Val(Str(0.1f)));
    // Dates keep whole seconds, up to the last second of the year.
    EXPECT_EQ(back->value("when").toDate(), Date(2030, 12, 31, 23, 59, 58));
    ASSERT_TRUE(back->value("bytes").toMemoryBlock());
    EXPECT_EQ(back->value("bytes").toMemoryBlock()->bytes(), block->bytes());
    EXPECT_EQ(back->value("flag"), Variant(true));
    ASSERT_TRUE(back->value("inner").toDictionary());
    // The nested dictionary keeps its own key order, z before a.
    EXPECT_EQ(back->value("inner").toDictionary()->keys(), inner->keys());
}

TEST_F(BaseXmlPlistParserTest, EmptyKeyIsWrittenAndReadBackWithTheRestOfTheDictionary) {
    // The empty key sits between two others, to show it is neither dropped on write nor taken as
    // the end of the dictionary on read.
    const DictionaryPtr source = dictionaryOf({{"a", 1}, {"", 2}, {"b", 3}});
    const QByteArray text = written(source);
    // An empty key is written as a self-closed key element.
    EXPECT_TRUE(text.contains("<key/>")) << text.toStdString();
    const DictionaryPtr back = roundTrip(source).toDictionary();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->keys(), source->keys());
    EXPECT_EQ(back->value("").toInt32(), 2);
    EXPECT_EQ(back->value("b").toInt32(), 3);
}

TEST_F(BaseXmlPlistParserTest, EntriesOfKindsWithoutElementAreLeftOutWithTheirKeys) {
    // Nil, Color, Currency and object values have no plist element, so each such entry is dropped
    // along with its key, while kept is written.
    const QByteArray text = written(dictionaryOf({
        {"nothing", Variant()},
        {"colour", Color{1, 2, 3}},
        {"money", Currency{12345}},
        {"file", file(QStringLiteral("x"))},
        {"kept", 1},
    }));
    for (const char* key : {"nothing", "colour", "money", "file"})
        EXPECT_FALSE(text.contains(key)) << key;
    // Writing nil's key alone would fail the read as in KeyWithoutValueIsAMissingObject; instead
    // only kept comes back.
    const DictionaryPtr back = roundTrip(dictionaryOf({{"nothing", Variant()}, {"kept", 1}})).toDictionary();
    ASSERT_TRUE(back);
    const std::vector<Variant> expectedKeys{"kept"};
    EXPECT_EQ(back->keys(), expectedKeys);
}

TEST_F(BaseXmlPlistParserTest, ArraysAreWrittenByTheirElementKind) {
    auto ints = std::make_shared<VariantArray>(VariantKind::Int32, std::vector<Variant>{1, 2});
    auto int64s = std::make_shared<VariantArray>(VariantKind::Int64, std::vector<Variant>{Variant(1LL)});
    auto money = std::make_shared<VariantArray>(VariantKind::Currency, std::vector<Variant>{Currency{1}});
    auto colours = std::make_shared<VariantArray>(VariantKind::Color, std::vector<Variant>{Color{}});
    // An element of another kind ends the array; what came before it stays.
    auto mixed = std::make_shared<VariantArray>(VariantKind::Int32, std::vector<Variant>{1, "two", 3});
    auto dates = std::make_shared<VariantArray>(
        VariantKind::Date, std::vector<Variant>{Date(2020, 1, 2), Variant(), Date(2021, 3, 4)});
    auto variants = std::make_shared<VariantArray>(
        VariantKind::Nil, std::vector<Variant>{"s", Variant(), Color{}, 2.5, Variant(7LL)});
    auto nested = std::make_shared<VariantArray>(VariantKind::Array, std::vector<Variant>{ints, Variant()});

    struct Case {
        const char* name;
        VariantArrayPtr array;
        std::vector<Variant> expected;
    };
    // Int32 arrays write their items, while Int64, Currency and Color arrays write none. An Int32
    // array stops at its first item of another kind, so mixed keeps only 1. Date and variant
    // arrays skip nil items and items of kinds without an element, and the Int64 7 comes back
    // equal to 7.
    const Case cases[] = {
        {"ints", ints, {1, 2}},
        {"int64s", int64s, {}},
        {"money", money, {}},
        {"colours", colours, {}},
        {"mixed", mixed, {1}},
        {"dates", dates, {Date(2020, 1, 2), Date(2021, 3, 4)}},
        {"variants", variants, {"s", 2.5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VariantArrayPtr back = roundTrip(c.array).toArray();
        ASSERT_TRUE(back);
        // Whatever element kind was written, an array read back has none.
        EXPECT_EQ(back->elementKind(), VariantKind::Nil);
        EXPECT_EQ(back->items(), c.expected);
    }
    // The array of arrays skips its nil item, and the inner Int32 array comes back as variants
    // equal to 1 and 2.
    const VariantArrayPtr nestedBack = roundTrip(nested).toArray();
    ASSERT_TRUE(nestedBack);
    ASSERT_EQ(nestedBack->size(), 1u);
    ASSERT_TRUE(nestedBack->at(0).toArray());
    EXPECT_EQ(nestedBack->at(0).toArray()->items(), (std::vector<Variant>{1, 2}));

    // An array with nothing written is a self-closed array element.
    EXPECT_TRUE(written(int64s).contains("<array/>"));
}

TEST_F(BaseXmlPlistParserTest, ArrayOfDictionariesReadsBackAsVariantsHoldingDictionaries) {
    // A Dictionary-kind array writes one dict per item, and reads back as a variant array whose
    // items hold dictionaries.
    auto array = std::make_shared<VariantArray>(VariantKind::Dictionary);
    array->append(dictionaryOf({{"n", 1}}));
    array->append(dictionaryOf({{"n", 2}}));
    const QString text = QString::fromUtf8(written(array));
    EXPECT_EQ(text.count(QStringLiteral("<dict>")), 2);
    const VariantArrayPtr back = roundTrip(array).toArray();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->elementKind(), VariantKind::Nil);
    ASSERT_EQ(back->size(), 2u);
    for (long i = 0; i < 2; ++i) {
        ASSERT_TRUE(back->at(i).toDictionary()) << i;
        EXPECT_EQ(back->at(i).toDictionary()->value("n").toInt32(), i + 1);
    }
}

TEST_F(BaseXmlPlistParserTest, PictureIsWrittenAsItsJpegBytes) {
    // The 8 by 6 picture is stored as JPEG bytes in a data element, so it reads back as a
    // MemoryBlock, not as a Picture.
    auto picture = std::make_shared<Picture>(8, 6);
    picture->image().fill(Qt::red);
    const DictionaryPtr back = roundTrip(dictionaryOf({{"picture", picture}})).toDictionary();
    ASSERT_TRUE(back);
    const MemoryBlockPtr bytes = back->value("picture").toMemoryBlock();
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->bytes().startsWith("\xFF\xD8")); // a JPEG's start-of-image marker
    // Decoding the bytes shows the size survives; colours are not compared, because JPEG is lossy.
    const PicturePtr decoded = Picture::fromBytes(bytes->bytes());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 8);
    EXPECT_EQ(decoded->height(), 6);
}

TEST_F(BaseXmlPlistParserTest, Int32KeyIsWrittenAsTextAndReadBackAsAString) {
    // An Int32 key is written as its decimal text, and a key read from a file is a string, so 5
    // comes back as "5".
    const QByteArray text = written(dictionaryOf({{5, "five"}}));
    EXPECT_TRUE(text.contains("<key>5</key>"));
    const DictionaryPtr back = roundTrip(dictionaryOf({{5, "five"}})).toDictionary();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->hasKey("5"));
    EXPECT_FALSE(back->hasKey(5));
}

TEST_F(BaseXmlPlistParserTest, VersionReadIsTheVersionWritten) {
    // The plist element has no version attribute, so version() is empty and write() puts back an
    // empty attribute rather than 1.0.
    FolderItemPtr source = writeFile(QStringLiteral("noversion.plist"), "<plist><string>x</string></plist>");
    const auto parser = NewObject<BaseXmlPlistParser>(source);
    ASSERT_TRUE(parser->isValid());
    EXPECT_TRUE(parser->version().isEmpty());
    // The source name contains .plist, so write() with no argument rewrites it in place.
    ASSERT_TRUE(parser->write());
    EXPECT_TRUE(contents(source).contains("<plist version=\"\">"));

    writeFile(QStringLiteral("v.plist"),
              plistText(QStringLiteral("<true/>"), QStringLiteral("7.5")).toUtf8());
    const auto versioned = NewObject<BaseXmlPlistParser>(file(QStringLiteral("v.plist")));
    EXPECT_EQ(versioned->version(), QStringLiteral("7.5"));
    ASSERT_TRUE(versioned->write());
    EXPECT_TRUE(contents(file(QStringLiteral("v.plist"))).contains("<plist version=\"7.5\">"));
}

TEST_F(BaseXmlPlistParserTest, TargetIsTheFileOnlyWhenItsNameContainsPlist) {
    struct Case {
        const char* given;
        const char* target;
    };
    // A name holding the lowercase text plist anywhere is used as it is. Any other name, including
    // one with upper-case PLIST, gets .plist appended, and the given path is never created.
    const Case cases[] = {
        {"prefs", "prefs.plist"},
        {"a.plist.old", "a.plist.old"},
        {"b.plist", "b.plist"},
        {"c.PLIST", "c.PLIST.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const FolderItemPtr given = file(QString::fromUtf8(c.given));
        const FolderItemPtr target = file(QString::fromUtf8(c.target));
        auto parser = NewObject<BaseXmlPlistParser>();
        parser->data("value");
        ASSERT_TRUE(parser->write(given));
        ASSERT_TRUE(target->exists());
        // The given path stays absent only when a sibling was written instead.
        if (c.given != std::string(c.target)) {
            EXPECT_FALSE(given->exists());
        }
        const auto back = NewObject<BaseXmlPlistParser>(target);
        // The root written here is a lone string, and it reads back as the root.
        EXPECT_EQ(back->data().toString(), QStringLiteral("value"));
    }
}

TEST_F(BaseXmlPlistParserTest, WriteWithoutArgumentsReplacesTheFileRead) {
    const FolderItemPtr source =
        writeFile(QStringLiteral("a.plist.old"), plistText(QStringLiteral("<integer>1</integer>")).toUtf8());
    auto parser = NewObject<BaseXmlPlistParser>(source);
    ASSERT_TRUE(parser->isValid());
    parser->data(2);
    ASSERT_TRUE(parser->write());
    EXPECT_EQ(NewObject<BaseXmlPlistParser>(source)->data().toInt32(), 2);
    // No sibling is made when the source is its own target.
    EXPECT_FALSE(file(QStringLiteral("a.plist.old.plist"))->exists());

    // A source without ".plist" in its name is read from, but written beside.
    const FolderItemPtr plain =
        writeFile(QStringLiteral("plain"), plistText(QStringLiteral("<integer>1</integer>")).toUtf8());
    const QByteArray before = contents(plain);
    auto other = NewObject<BaseXmlPlistParser>(plain);
    ASSERT_TRUE(other->write());
    // The source is left untouched, and the new data goes to plain.plist.
    EXPECT_EQ(contents(plain), before);
    EXPECT_TRUE(file(QStringLiteral("plain.plist"))->exists());
}

TEST_F(BaseXmlPlistParserTest, DataAssignmentTakesOnlyTheKindsAPlistRootCanBe) {
    struct Case {
        const char* name;
        Variant value;
        bool taken;
    };
    // Roots taken: Int32, Single, Double, Boolean, String, Date, MemoryBlock, Dictionary, and an
    // Array of any element kind. Roots refused: nil, Int64, Currency, Color, Picture and objects.
    // A refused value leaves the previous data in place and sets no error.
    const Case cases[] = {
        {"nil", Variant(), false},
        {"Int32", 5, true},
        {"Int64", Variant(5LL), false},
        {"Single", 1.5f, true},
        {"Double", 2.5, true},
        {"Currency", Currency{10000}, false},
        {"Boolean", false, true},
        {"String", "s", true},
        {"Color", Color{}, false},
        {"Date", Date(2000, 1, 1), true},
        {"MemoryBlock", std::make_shared<MemoryBlock>(4), true},
        {"Picture", std::make_shared<Picture>(2, 2), false},
        {"Dictionary", std::make_shared<Dictionary>(), true},
        {"Array", std::make_shared<VariantArray>(VariantKind::Int64), true},
        {"Object", file(QStringLiteral("o")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parser = NewObject<BaseXmlPlistParser>();
        const Variant before = parser->data();
        parser->data(c.value);
        EXPECT_EQ(parser->data(), c.taken ? c.value : before);
        EXPECT_EQ(parser->error(), 0);
    }
}

TEST_F(BaseXmlPlistParserTest, ValueXmlCannotCarryIsReportedAndTheRestIsSaved) {
    auto parser = NewObject<BaseXmlPlistParser>();
    parser->data(dictionaryOf(
        {{"bad value", QStringLiteral("a\x01z")}, {QStringLiteral("bad\x02key"), 1}, {"good", 2}}));
    ASSERT_TRUE(parser->write(file(QStringLiteral("partial.plist"))));
    // The save still succeeds, error() holds the invalid-character code, and each refused entry
    // shows its own dialog, two in all.
    EXPECT_EQ(parser->error(), XmlDomException::InvalidCharacter);
    ASSERT_EQ(dialogs().messages.size(), 2u);
    EXPECT_EQ(dialogs().messages.front().message, QStringLiteral("An error of type 5 has occurred"));
    EXPECT_FALSE(dialogs().messages.front().explanation.isEmpty());

    // Neither refused entry leaves a half pair behind, so the entry after them reads back.
    const auto back = NewObject<BaseXmlPlistParser>(file(QStringLiteral("partial.plist")));
    ASSERT_TRUE(back->isValid());
    const DictionaryPtr dictionary = back->data().toDictionary();
    ASSERT_TRUE(dictionary);
    const std::vector<Variant> expectedKeys{"good"};
    EXPECT_EQ(dictionary->keys(), expectedKeys);
}

TEST_F(BaseXmlPlistParserTest, FailedSaveIsReportedAndLeavesWhatWasThere) {
    // A target whose folder is a regular file fails for every user, root included.
    const FolderItemPtr notAFolder = writeFile(QStringLiteral("regular"), "just a file");
    auto parser = NewObject<BaseXmlPlistParser>();
    // The child's parent is a regular file, so nothing can be created there: write returns false
    // with -666, shows no dialog and leaves the file's bytes as they were.
    EXPECT_FALSE(parser->write(notAFolder->child(QStringLiteral("prefs.plist"))));
    EXPECT_EQ(parser->error(), -666);
    EXPECT_EQ(contents(notAFolder), QByteArray("just a file"));

    // A folder in the target's place stays as it is, with what it holds.
    const FolderItemPtr occupied = file(QStringLiteral("taken.plist"));
    // A folder named taken.plist stands at the target path; the save must neither replace it nor
    // touch its contents.
    ASSERT_TRUE(occupied->createAsFolder());
    const FolderItemPtr inside = occupied->child(QStringLiteral("keep"));
    ASSERT_TRUE(inside->writeAll("kept"));
    auto second = NewObject<BaseXmlPlistParser>();
    EXPECT_FALSE(second->write(occupied));
    EXPECT_EQ(second->error(), -666);
    EXPECT_TRUE(occupied->isDirectory());
    EXPECT_EQ(contents(inside), QByteArray("kept"));
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(BaseXmlPlistParserTest, TargetThatNeedsASiblingButHasNoFolderRaisesNilObject) {
    auto parser = NewObject<BaseXmlPlistParser>();
    // The root path has no .plist in its name, so write needs a sibling in a parent folder, and
    // the root has none; the parser throws instead of returning false.
    EXPECT_THROW(parser->write(FolderItem::fromPath(QStringLiteral("/"))), NilObjectException);
}

} // namespace

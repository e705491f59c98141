// Property lists as a hostile sender makes them: nesting beyond the readers, numbers beyond every
// integer, and trees of many entries.
#include "foundation/BaseXmlPlistParser.h"

#include "FoundationFixture.h"
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/NestingLimit.h"
#include "platform/VariantArray.h"
#include "platform/XmlException.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

class BaseXmlPlistParserLimitsTest : public FoundationFixture {
protected:
    // Every file the tests use lives in the temporary folder, which is removed with the fixture.
    FolderItemPtr file(const QString& name) const { return FolderItem::fromPath(folder.filePath(name)); }

    std::shared_ptr<BaseXmlPlistParser> parse(const QByteArray& body) const {
        const FolderItemPtr item = file(QStringLiteral("read.plist"));
        // The body is wrapped in an XML declaration and a plist element, and the plist element is
        // itself one nesting level.
        EXPECT_TRUE(item->writeAll("<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>"));
        // Construction with a file reads it at once; isValid and error report the outcome.
        return NewObject<BaseXmlPlistParser>(item);
    }

    static QByteArray arrays(int count) {
        // count arrays nested as text, e.g. arrays(2) gives "<array><array></array></array>".
        return QByteArray("<array>").repeated(count) + QByteArray("</array>").repeated(count);
    }

    // count arrays, one inside the other, as values.
    static Variant nestedArrays(int count) {
        // Starts with the innermost empty array; the loop adds count − 1 outer levels, so
        // nestedArrays(1) is one empty array.
        Variant value = std::make_shared<VariantArray>(VariantKind::Nil);
        for (int i = 1; i < count; ++i) {
            auto outer = std::make_shared<VariantArray>(VariantKind::Nil);
            outer->append(value);
            value = outer;
        }
        return value;
    }

    static int depthOf(const Variant& value) {
        int depth = 0;
        // Follows each array's first item downward and stops at an empty array or a first item
        // that is not an array; each array visited adds one.
        for (VariantArrayPtr array = value.toArray(); array;
             array = array->size() ? array->items().front().toArray() : nullptr)
            ++depth;
        return depth;
    }

    QTemporaryDir folder;
};

TEST_F(BaseXmlPlistParserLimitsTest, NestingBeyondTheLimitIsRefusedAsXmlThatDoesNotRead) {
    // kMaximumNestingDepth arrays plus the plist element go one level past the limit, and 16000 go
    // far past it. Both fail as not well-formed with exactly one reader dialog.
    for (const int count : {kMaximumNestingDepth, 16000}) {
        // Cleared on each pass, so the dialog count is per parse.
        TestEnvironment::dialogs().messages.clear();
        const auto parser = parse(arrays(count));
        EXPECT_FALSE(parser->isValid()) << count;
        EXPECT_EQ(parser->error(), XmlException::NotWellFormed) << count;
        ASSERT_EQ(TestEnvironment::dialogs().messages.size(), 1u) << "the reader's error dialog";
    }
}

TEST_F(BaseXmlPlistParserLimitsTest, TheDeepestTreeThatReadsIsWrittenAndADeeperOneIsNot) {
    // "plist" takes the first level.
    const auto parser = parse(arrays(kMaximumNestingDepth - 1));
    ASSERT_TRUE(parser->isValid()) << parser->error();
    EXPECT_EQ(depthOf(parser->data()), kMaximumNestingDepth - 1);

    const FolderItemPtr target = file(QStringLiteral("deep.plist"));
    const auto writer = NewObject<BaseXmlPlistParser>();
    writer->data(parser->data());
    ASSERT_TRUE(writer->write(target));
    EXPECT_EQ(writer->error(), 0);
    EXPECT_EQ(depthOf(NewObject<BaseXmlPlistParser>(target)->data()), kMaximumNestingDepth - 1);

    // 8000 levels made in memory: the levels past the limit are left out with the writer's error,
    // and what is written reads back.
    TestEnvironment::dialogs().messages.clear();
    const auto deep = NewObject<BaseXmlPlistParser>();
    deep->data(nestedArrays(8000));
    ASSERT_TRUE(deep->write(target));
    // The write still succeeds, but it sets HierarchyRequest, shows a dialog, and keeps only the
    // kMaximumNestingDepth − 1 levels that read back.
    EXPECT_EQ(deep->error(), XmlDomException::HierarchyRequest);
    EXPECT_FALSE(TestEnvironment::dialogs().messages.empty());
    const auto back = NewObject<BaseXmlPlistParser>(target);
    ASSERT_TRUE(back->isValid()) << back->error();
    EXPECT_EQ(depthOf(back->data()), kMaximumNestingDepth - 1);
}

TEST_F(BaseXmlPlistParserLimitsTest, IntegersBeyondEveryRangeAreHeldAtTheEnds) {
    struct Case {
        const char* text;
        Variant expected;
    };
    // Values past either end are clamped to the int64 ends. 9e18 is in range and read as 64-bit,
    // 2147483648 (one past int32 max) becomes 64-bit, −2147483648 fits int32 and stays 32-bit, and
    // nan and inf read as a 32-bit zero.
    const Case cases[] = {
        {"1e300", Variant(std::numeric_limits<std::int64_t>::max())},
        {"-1e300", Variant(std::numeric_limits<std::int64_t>::min())},
        {"9e18", Variant(static_cast<long long>(9000000000000000000LL))},
        {"2147483648", Variant(static_cast<long long>(2147483648LL))},
        {"-2147483648", Variant(std::numeric_limits<std::int32_t>::min())},
        {"nan", Variant(std::int32_t{0})},
        {"inf", Variant(std::int32_t{0})},
    };
    for (const Case& c : cases) {
        const auto parser = parse(QByteArray("<integer>") + c.text + "</integer>");
        ASSERT_TRUE(parser->isValid()) << c.text;
        // Kind is compared too, so the integer's width is checked as well as its value.
        EXPECT_EQ(parser->data().kind(), c.expected.kind()) << c.text;
        EXPECT_EQ(parser->data().toInt64(), c.expected.toInt64()) << c.text;
    }
}

TEST_F(BaseXmlPlistParserLimitsTest, ADictionaryOfManyKeysReadsWhole) {
    QByteArray body = "<dict>";
    for (int i = 0; i < 50000; ++i)
        body += "<key>k" + QByteArray::number(i) + "</key><integer>" + QByteArray::number(i) + "</integer>";
    // After 50000 distinct keys a duplicate "k5" follows. The count stays 50000, and the string
    // replaces the integer 5.
    body += "<key>k5</key><string>last</string></dict>";
    const auto parser = parse(body);
    ASSERT_TRUE(parser->isValid());
    const DictionaryPtr dictionary = parser->data().toDictionary();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->count(), 50000u);
    EXPECT_EQ(dictionary->value(QStringLiteral("k5")).toString(), "last") << "a later key replaces";
    EXPECT_EQ(dictionary->value(QStringLiteral("k49999")).toInt32(), 49999);
}

} // namespace

/*
 * Tests `StringsTable::parse`. It turns the bytes of a key-value strings file into a table, or
 * returns `nullopt` and writes an error beginning "line N: ". Two parameterised suites run named
 * tables of valid and malformed inputs. Separate tests cover UTF-16 with either byte order mark,
 * broken UTF-16, the optional error argument and lookups of absent keys. Robustness is checked by
 * cutting a valid input at every byte and by parsing random bytes. The helpers build UTF-16 byte
 * arrays and compare a table with its expected pairs.
 */
#include "platform/StringsTable.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

// Readable QString values in failure messages.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

// `name` also becomes the generated test name through `caseName`, so it must be unique and usable
// as a gtest name.
struct ValidCase {
    const char* name;
    QByteArray input;
    Entries expected;
};

// `line` is the expected number in the "line N: " prefix, and `message` only needs to appear
// somewhere in the error.
struct MalformedCase {
    const char* name;
    QByteArray input;
    int line;
    const char* message;
};

QByteArray utf16(const QString& text, bool bigEndian) {
    // Prepends FE FF for big-endian or FF FE for little-endian. Each 16-bit unit is then written
    // in that order, so 'a' (0x0061) becomes 00 61 or 61 00.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    // `QString` iterates UTF-16 units, so a lone surrogate is written as is, which
    // `RejectsBrokenUtf16` relies on.
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

void expectEntries(const StringsTable& table, const Entries& expected) {
    // The size check catches extra entries, which the per-key loop alone would miss.
    EXPECT_EQ(table.size(), static_cast<qsizetype>(expected.size()));
    for (const auto& [key, value] : expected) {
        // `ASSERT` here only returns from this helper; the calling test goes on.
        ASSERT_TRUE(table.contains(key)) << "missing key " << key.toStdString();
        EXPECT_EQ(table.value(key), value) << "key " << key.toStdString();
    }
}

// Used only to describe the outcome in a failure message.
std::string describe(const std::optional<StringsTable>& table, const QString& error) {
    return table ? std::string("parsed") : "error: " + error.toStdString();
}

// Every entry of an input is listed, because `expectEntries` also compares the table size.
const std::vector<ValidCase> kValidCases = {
    {"QuotedPair", R"("greeting" = "Hello";)", {{"greeting", "Hello"}}},
    {"UnquotedWords", "key_1 = value.2;\n$a:b/c-d = x;", {{"key_1", "value.2"}, {"$a:b/c-d", "x"}}},
    {"MixedQuoting",
     "\"Start timer\" = start;\nstop = \"Stop timer\";",
     {{"Start timer", "start"}, {"stop", "Stop timer"}}},
    {"KeyAloneStandsForItself", "\"Cancel\";\nOK;", {{"Cancel", "Cancel"}, {"OK", "OK"}}},
    {"SimpleEscapes", R"("k" = "a\"b\\c\nd\te\rf";)", {{"k", "a\"b\\c\nd\te\rf"}}},
    {"EscapedKey", R"("say \"hi\"" = "x";)", {{"say \"hi\"", "x"}}},
    {"UnicodeEscapes",
     R"("k" = "\u00e9\U00FC\u20AC";)",
     {{"k", QString::fromUtf8("\xC3\xA9\xC3\xBC\xE2\x82\xAC")}}},
    {"SurrogatePairEscapes",
     R"("k" = "\uD83D\uDE00 \ud83d\UDE01";)",
     {{"k", QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9F\x98\x81")}}},
    {"Utf8Text",
     "\"Gr\xC3\xBC\xC3\x9F"
     "e\" = \"\xE2\x8F\xB1 Timer\";",
     {{QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                         "e"),
       QString::fromUtf8("\xE2\x8F\xB1 Timer")}}},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF\"a\" = \"b\";", {{"a", "b"}}},
    {"Comments",
     "/* header\n   over lines */\n\"a\" /* between */ = // to the end\n \"b\"; // after\n// only a "
     "comment\n",
     {{"a", "b"}}},
    {"CommentMarkersInsideQuotesAreText", R"("k" = "a /* not */ // b";)", {{"k", "a /* not */ // b"}}},
    {"SlashesInsideAWordAreText", "url = http://host/path;", {{"url", "http://host/path"}}},
    {"LaterKeyWins",
     "\"a\" = \"first\";\n\"b\" = \"x\";\n\"a\" = \"second\";",
     {{"a", "second"}, {"b", "x"}}},
    {"EqualsInsideQuotedValueKept", R"("k" = "a = b = c";)", {{"k", "a = b = c"}}},
    {"SpacesAndLineEndsAnywhere", "\n\n \t \"k\"\n=\n\t\"v\"\n\n;\n\n", {{"k", "v"}}},
    {"NoSpaceAtAll", "a=b;\"c\"=\"d\";", {{"a", "b"}, {"c", "d"}}},
    {"CarriageReturnLineEnds", "\"a\" = \"b\";\r\n\"c\" = \"d\";\r\n", {{"a", "b"}, {"c", "d"}}},
    {"LineEndInsideQuotedValue", "\"k\" = \"two\nlines\";", {{"k", "two\nlines"}}},
    {"EmptyKeyAndValue", R"("" = "x"; "e" = "";)", {{"", "x"}, {"e", ""}}},
    {"EmptyInput", "", {}},
    {"OnlyCommentsAndSpace", "  /* nothing */\n// here\n\n", {}},
};

const std::vector<MalformedCase> kMalformedCases = {
    {"UnterminatedString", "\"a\" = \"b\";\n\"c\" = \"d;\n\n", 2, "unterminated string"},
    {"UnterminatedStringEndingInBackslash", "\"a\" = \"b\\", 1, "unterminated string"},
    {"MissingEquals", "\"a\" = \"b\";\n\"c\" \"d\";", 2, "expected \"=\" or \";\" after the key"},
    {"MissingSemicolonBeforeNextEntry", "\"a\" = \"b\"\n\"c\" = \"d\";", 1, "expected \";\" after the value"},
    {"MissingSemicolonAtEnd", "\"a\" = \"b\";\n\"c\" = \"d\"\n", 2,
     "expected \";\" after the value, found the end"},
    {"SecondEqualsOutsideQuotes", R"("a" = "b" = "c";)", 1, "expected \";\" after the value"},
    {"MissingValue", "\"a\" = ;", 1, "expected a value"},
    {"ValueMissingAtEnd", "\"a\" =", 1, "expected a value, found the end"},
    {"MissingKey", "\n= \"b\";", 2, "expected a key"},
    {"StraySemicolon", "\"a\" = \"b\";;", 1, "expected a key"},
    {"SingleQuotes", "'a' = 'b';", 1, "expected a key"},
    {"NonAsciiWord", "schl\xC3\xBCssel = x;", 1, "expected \"=\" or \";\" after the key"},
    {"UnterminatedComment", "\"a\" = \"b\";\n/* open\n\n", 2, "unterminated comment"},
    {"UnknownEscape", "\n\"a\" = \"don\\'t\";", 2, "unknown escape \\'"},
    {"ShortUnicodeEscape", R"("a" = "\u12";)", 1, "four hexadecimal digits"},
    {"NonHexUnicodeEscape", R"("a" = "\u12G4";)", 1, "four hexadecimal digits"},
    {"LoneLowSurrogate", R"("a" = "\uDE00";)", 1, "unpaired surrogate"},
    {"HighSurrogateAlone", R"("a" = "\uD83D";)", 1, "unpaired surrogate"},
    {"HighSurrogateBeforeText", R"("a" = "\uD83Dx";)", 1, "unpaired surrogate"},
    {"HighSurrogateBeforeOtherEscape", R"("a" = "\uD83D\u0041";)", 1, "unpaired surrogate"},
    {"InvalidUtf8", "\"a\" = \"b\";\n\n\"c\" = \"\xC3(\";", 3, "invalid UTF-8"},
    {"Utf16WithoutByteOrderMark", QByteArray("\"\0a\0\"\0", 6), 1, "expected"},
};

// gtest prints a parameter through these, so failures show the case name instead of raw bytes.
void PrintTo(const ValidCase& c, std::ostream* os) {
    *os << c.name;
}

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class StringsTableValid : public ::testing::TestWithParam<ValidCase> {};
class StringsTableMalformed : public ::testing::TestWithParam<MalformedCase> {};

// Generated tests are named from the case, as in Cases/StringsTableValid.Parses/QuotedPair.
template <typename Case> std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

} // namespace

TEST_P(StringsTableValid, Parses) {
    const ValidCase& c = GetParam();
    QString error;
    const std::optional<StringsTable> table = StringsTable::parse(c.input, &error);
    ASSERT_TRUE(table) << error.toStdString();
    expectEntries(*table, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringsTableValid, ::testing::ValuesIn(kValidCases), caseName<ValidCase>);

TEST_P(StringsTableMalformed, FailsWithLineNumber) {
    const MalformedCase& c = GetParam();
    QString error;
    const std::optional<StringsTable> table = StringsTable::parse(c.input, &error);
    // The streamed message is evaluated only when the assertion fails, that is when `table` holds
    // a value.
    ASSERT_FALSE(table) << "parsed " << table->size() << " entries";
    EXPECT_TRUE(error.startsWith(QStringLiteral("line %1: ").arg(c.line))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, StringsTableMalformed, ::testing::ValuesIn(kMalformedCases),
                         caseName<MalformedCase>);

TEST(StringsTable, ReadsUtf16WithEitherByteOrder) {
    const QString text = QString::fromUtf8("/* \xE2\x8F\xB1 */\n\"Gr\xC3\xBC\xC3\x9F"
                                           "e\" = \"\xF0\x9F\x98\x80 \\u00e9\";\nplain;\n");
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        QString error;
        const std::optional<StringsTable> table = StringsTable::parse(utf16(text, bigEndian), &error);
        ASSERT_TRUE(table) << error.toStdString();
        expectEntries(*table, {{QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                                  "e"),
                                QString::fromUtf8("\xF0\x9F\x98\x80 \xC3\xA9")},
                               {"plain", "plain"}});
    }
}

TEST(StringsTable, RejectsBrokenUtf16) {
    QString error;
    QByteArray oddLength = utf16(QStringLiteral("\"a\" = \"b\";"), false);
    // One extra byte leaves an odd byte count that cannot be split into 16-bit units.
    oddLength.append('\n');
    EXPECT_FALSE(StringsTable::parse(oddLength, &error));
    EXPECT_FALSE(error.isEmpty());

    const QString loneSurrogate =
        QStringLiteral("\"a\" = \"b\";\n\"c\" = \"") + QChar(0xD83D) + QStringLiteral("\";");
    for (const bool bigEndian : {false, true}) {
        error.clear();
        EXPECT_FALSE(StringsTable::parse(utf16(loneSurrogate, bigEndian), &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 2: "))) << error.toStdString();
    }
}

TEST(StringsTable, ErrorMessageIsOptional) {
    // The error pointer may be left out, and the parse result is unchanged.
    EXPECT_FALSE(StringsTable::parse("\"a\" = "));
    EXPECT_TRUE(StringsTable::parse("\"a\" = \"b\";"));
}

TEST(StringsTable, MissingKeyHasNoValue) {
    const std::optional<StringsTable> table = StringsTable::parse(R"("a" = "b";)");
    ASSERT_TRUE(table);
    // "b" occurs only as a value, so it is not a key.
    EXPECT_FALSE(table->contains(QStringLiteral("b")));
    EXPECT_EQ(table->value(QStringLiteral("b")), std::nullopt);
    // Key lookup is case-sensitive: "a" is present, but "A" is not.
    EXPECT_EQ(table->value(QStringLiteral("A")), std::nullopt);
}

// Cutting a valid table anywhere, even inside a character, gives either a table or an error with
// a line number: never a crash, a hang or a message without position.
TEST(StringsTable, EveryTruncationEndsCleanly) {
    const QByteArray full = "/* c */ \"a\\u00e9\" = \"x\\uD83D\\uDE00\\n\";\n// note\nk = v.1;\n\"K\";\n"
                            "\"\xC3\xBC\" = \"\xE2\x82\xAC\";\n";
    // The full text must parse, otherwise the prefixes would test nothing.
    ASSERT_TRUE(StringsTable::parse(full));
    // The lengths run from 0 (empty input) to the full size inclusive.
    for (qsizetype length = 0; length <= full.size(); ++length) {
        QString error;
        const std::optional<StringsTable> table = StringsTable::parse(full.left(length), &error);
        // Some prefixes are valid, such as length 0 or a cut right after a ';', so only failures
        // are checked.
        if (!table) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("line "))) << length << ": " << error.toStdString();
        }
    }
}

TEST(StringsTable, RandomBytesNeverCrash) {
    // A fixed seed produces the same 2000 inputs on every run, so a failure can be reproduced.
    QRandomGenerator random(20240611);
    // The bytes are those that matter to the grammar and escapes, plus bytes that can form a
    // UTF-16 byte order mark or invalid UTF-8.
    const QByteArray alphabet = "\"\\=;/*\n\r \tauU0D8E:$x\xC3\xBC\xFF\xFE";
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        // Lengths range from 0 to 39 bytes.
        const int length = random.bounded(40);
        for (int i = 0; i < length; ++i)
            bytes.append(alphabet.at(random.bounded(static_cast<int>(alphabet.size()))));
        QString error;
        const std::optional<StringsTable> table = StringsTable::parse(bytes, &error);
        // Every input must either parse or give an error; the hex dump lets a failing input be
        // rebuilt.
        EXPECT_TRUE(table || !error.isEmpty())
            << describe(table, error) << " for " << bytes.toHex().toStdString();
    }
}

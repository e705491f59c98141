/*
 * Checks the text helpers by example: replacing the first match or every match, reading a leading
 * number, formatting numbers so they read back exactly, boolean words, zero padding, field
 * splitting, trimming, and Base64 that wraps into fixed-width lines and decodes even with line
 * breaks and indentation inside.
 */
#include "platform/TextFunctions.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(TextFunctions, ReplaceChangesOnlyTheFirstOccurrence) {
    // Only the first "^0" is replaced, and the second stays as a literal marker.
    EXPECT_EQ(Replace("^0 of ^0", "^0", "5"), "5 of ^0");
    EXPECT_EQ(Replace("none", "^0", "5"), "none");
    // An empty search text matches nothing, so the source comes back unchanged instead of getting
    // "x" inserted between every character.
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("^0 of ^0", "^0", "5"), "5 of 5");
}

TEST(TextFunctions, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Val skips leading spaces and stops at the first character that cannot continue a number.
    // "12.5.3" gives 12.5, "1e" keeps 1 because the exponent has no digits, and "0x10" reads only
    // the "0".
    const Case cases[] = {
        {"3.9", 3.9},     {"-3.9", -3.9},     {"abc", 0},  {"", 0},  {"  12 apples", 12}, {"1e3", 1000},
        {"1e", 1},        {"+7", 7},          {".5", 0.5}, {"-", 0}, {"12.5.3", 12.5},    {"0x10", 0},
        {"86400", 86400}, {"1.5E-2x", 0.015},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(TextFunctions, StrIsShortestRoundTripWithAPoint) {
    EXPECT_EQ(Str(0.1), "0.1");
    EXPECT_EQ(Str(3.0), "3");
    EXPECT_EQ(Str(-2.5), "-2.5");
    EXPECT_EQ(Str(std::int32_t{-50}), "-50");
    EXPECT_EQ(Str(std::int64_t{4294967296}), "4294967296");
    // Each value must parse back to exactly the same double, the smallest subnormal included, so
    // Str may never drop digits the round trip needs.
    for (double v : {1.0 / 3.0, 1234567890.123456, 5e-324, 6.02214076e23})
        EXPECT_EQ(Val(Str(v)), v);
}

TEST(TextFunctions, BooleansAndPadding) {
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_TRUE(BooleanFromText("tRuE"));
    // Only the word true counts, in any letter case, so "1" reads as false.
    EXPECT_FALSE(BooleanFromText("1"));
    EXPECT_EQ(ZeroPadded(45, 3), "045");
    EXPECT_EQ(ZeroPadded(1234, 3), "1234");
    EXPECT_EQ(ZeroPadded(0, 6), "000000");
    // The width counts digits only and the sign goes in front, so -7 at width 2 gives "-07".
    EXPECT_EQ(ZeroPadded(-7, 2), "-07");
}

TEST(TextFunctions, FieldsAndTrim) {
    EXPECT_EQ(NthField("a=b=c", "=", 2), "b");
    EXPECT_EQ(NthField("a=b", "=", 3), "");
    EXPECT_EQ(NthField("a", "=", 0), "");
    // Empty fields between adjacent separators still count, so "a,b,,c" has four fields.
    EXPECT_EQ(CountFields("a,b,,c", ","), 4);
    EXPECT_EQ(Trim(" \t x y \t"), "x y");
}

TEST(TextFunctions, Base64LinesOf76AndTolerantDecoding) {
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes.append(static_cast<char>(i));
    // The 200 bytes form 67 groups, which is 268 characters. That makes three full lines of 76 and
    // a last line of 40, and the last line has no trailing break.
    const QString encoded = EncodeBase64(bytes, 76);
    const QStringList lines = encoded.split('\n');
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].size(), 76);
    EXPECT_EQ(DecodeBase64(encoded), bytes);
    // Decoding ignores carriage returns and spaces inserted after each line break.
    EXPECT_EQ(DecodeBase64(QString(encoded).replace("\n", "\r\n  ")), bytes);
    EXPECT_EQ(EncodeBase64("abc", 76), "YWJj");
    EXPECT_EQ(EncodeBase64(QByteArray(), 76), "");
}

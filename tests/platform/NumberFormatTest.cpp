/*
 * Table test for Format with digit patterns. 0 forces a digit, # shows one only when needed, a
 * comma groups thousands, a backslash makes the next character literal, and other text passes
 * through. -0.001 under "0" prints "0" with no sign.
 */
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormatTest, Patterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {5, "00", "05"},
        {45, "00", "45"},
        {123, "00", "123"},
        {0, "0", "0"},
        {7, "0", "7"},
        {5, "0 min", "5 min"},
        {12, "0 d", "12 d"},
        {0, "#", ""},
        {0, "#0", "0"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {3.14159, "0.00", "3.14"},
        {2.5, "0.0#", "2.5"},
        {2.555, "0.0#", "2.56"},
        {2, "0.##", "2"},
        {-3, "0 s", "-3 s"},
        {-0.001, "0", "0"},
        {5, "\\0 0", "0 5"},
        {5, "sec. 0.", "sec. 5."},
        {5, "0, then", "5, then"},
        {9, "none", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

} // namespace

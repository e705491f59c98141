/*
 * Checks the text the Core Foundation layer gives for type ids and for values. Each type id's
 * description is its kind's name, scalars describe themselves as their plain value, and containers
 * list their content with four spaces per nesting level. The helpers take each newly created
 * description string, check that the caller is its only owner, copy its text into a QString and
 * release it. The last test checks that dates keep their absolute time and compare and hash by it.
 */
#include "platform/CoreFoundation.h"
#include "platform/CoreFoundationTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The text of a new string, which is given up.
QString take(CFTypeRef string) {
    // A copy function must hand back a new string. A null result fails the expectation and gives
    // an empty QString rather than being read.
    EXPECT_GT(string, 0);
    if (!string)
        return {};
    // A retain count of one shows the caller is the sole owner, so the release below frees the
    // string.
    EXPECT_EQ(CFGetRetainCount(string), 1);
    const QString text = CFStringGetQString(string);
    CFRelease(string);
    return text;
}

// Goes through take, so every description is checked for single ownership and released after its
// text is copied.
QString describe(CFTypeRef ref) {
    return take(CFCopyDescription(ref));
}

} // namespace

TEST(CoreFoundationDescriptions, EveryTypeIdHasItsKindsName) {
    const std::vector<std::pair<CFTypeID, QString>> cases = {
        {CFStringGetTypeID(), "CFString"},
        {CFURLGetTypeID(), "CFURL"},
        {CFDataGetTypeID(), "CFData"},
        {CFBooleanGetTypeID(), "CFBoolean"},
        {CFNumberGetTypeID(), "CFNumber"},
        {CFArrayGetTypeID(), "CFArray"},
        {CFDictionaryGetTypeID(), "CFDictionary"},
        {CFBundleGetTypeID(), "CFBundle"},
        {CFDateGetTypeID(), "CFDate"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(take(CFCopyTypeIDDescription(id)), name);
    // Zero is no type id, and the id after CFDate's is expected to name no kind, so neither gets a
    // description.
    EXPECT_EQ(CFCopyTypeIDDescription(0), 0);
    EXPECT_EQ(CFCopyTypeIDDescription(CFDateGetTypeID() + 1), 0);
}

TEST(CoreFoundationDescriptions, ValuesDescribeThemselves) {
    // The escaped %20 must stay encoded in the URL's description, which is its text as given.
    const CFTypeRef urlText = makeString("http://example.com/a%20b");
    const CFTypeRef url = CFURLCreateWithString(urlText, 0);
    // Each value is created or retained here, so the loop's release balances it. The URL is
    // retained so that it still lives for its own release at the end.
    const std::vector<std::pair<CFTypeRef, QString>> cases = {
        {makeString("plain text"), "plain text"},
        {CFNumberCreateInt32(-3), "-3"},
        {CFNumberCreateInt64(std::int64_t(1) << 40), "1099511627776"},
        {CFNumberCreateDouble(2.5), "2.5"},
        {CFDateCreate(0.0), "2001-01-01 00:00:00 +0000"},
        {CFDataCreate("abc"), "{length = 3, bytes = 0x616263}"},
        {CFRetain(url), "http://example.com/a%20b"},
    };
    for (const auto& [ref, text] : cases) {
        EXPECT_EQ(describe(ref), text);
        CFRelease(ref);
    }
    // The Boolean constants are shared and not created here, so they are described without a
    // release.
    EXPECT_EQ(describe(kCFBooleanTrue()), "true");
    EXPECT_EQ(describe(kCFBooleanFalse()), "false");
    // Only the prefix of a bundle's description is fixed by this test.
    EXPECT_TRUE(describe(CFBundleGetMainBundle()).startsWith("CFBundle <"));
    // A null reference is refused with an exception, not described.
    EXPECT_THROW(CFCopyDescription(0), CFInvalidReferenceException);
    CFRelease(url);
    CFRelease(urlText);
}

TEST(CoreFoundationDescriptions, ContainersListTheirContentIndentedByLevel) {
    const CFTypeRef a = makeString("a");
    const CFTypeRef one = CFNumberCreateInt32(1);
    const CFTypeRef inner = CFArrayCreate({one});
    const CFTypeRef outer = CFArrayCreate({a, inner});
    const CFTypeRef dictionary = CFDictionaryCreate({a}, {inner});
    const CFTypeRef empty = CFArrayCreate({});
    const CFTypeRef emptyDictionary = CFDictionaryCreate({}, {});

    // Example: outer holds a and inner. The a sits at level one with four spaces, and inner's 1
    // sits at level two with eight. Each closing bracket returns to its container's indent.
    EXPECT_EQ(describe(outer), "(\n    a,\n    (\n        1\n    )\n)");
    // Entries are written as key = value;, and a container value's lines are indented one level
    // deeper than its key.
    EXPECT_EQ(describe(dictionary), "{\n    a = (\n        1\n    );\n}");
    EXPECT_EQ(describe(empty), "()");
    EXPECT_EQ(describe(emptyDictionary), "{}");

    // A container inside itself is named, not described again.
    const CFTypeRef loop = CFArrayCreateMutable();
    CFArrayAppendValue(loop, loop);
    EXPECT_EQ(describe(loop), "(\n    (this array)\n)");
    // Emptying breaks the self-reference. Otherwise the array would still hold itself after the
    // release below and never be freed.
    CFArrayRemoveAllValues(loop);

    // Containers are released before the values they hold.
    for (const CFTypeRef ref : {loop, emptyDictionary, empty, dictionary, outer, inner, one, a})
        CFRelease(ref);
}

TEST(CoreFoundationDates, ADateKeepsItsMomentAndComparesByIt) {
    const CFTypeRef date = CFDateCreate(-1.5);
    const CFTypeRef same = CFDateCreate(-1.5);
    const CFTypeRef other = CFDateCreate(0.0);
    // Negative zero equals zero as a double, so these two dates must be equal and hash alike.
    const CFTypeRef negativeZero = CFDateCreate(-0.0);
    EXPECT_EQ(CFGetTypeID(date), CFDateGetTypeID());
    // The date type id must be nonzero and differ from every other kind's id.
    EXPECT_NE(CFDateGetTypeID(), 0u);
    for (const CFTypeID id :
         {CFStringGetTypeID(), CFURLGetTypeID(), CFDataGetTypeID(), CFBooleanGetTypeID(), CFNumberGetTypeID(),
          CFArrayGetTypeID(), CFDictionaryGetTypeID(), CFBundleGetTypeID()})
        EXPECT_NE(CFDateGetTypeID(), id);
    // The absolute time is kept exactly as given, in seconds from the reference moment that 0.0
    // describes as 2001-01-01.
    EXPECT_EQ(CFDateGetAbsoluteTime(date), -1.5);
    EXPECT_EQ(CFGetRetainCount(date), 1);
    EXPECT_TRUE(CFEqual(date, same));
    EXPECT_EQ(CFHash(date), CFHash(same));
    EXPECT_FALSE(CFEqual(date, other));
    EXPECT_TRUE(CFEqual(other, negativeZero));
    EXPECT_EQ(CFHash(other), CFHash(negativeZero));
    const CFTypeRef number = CFNumberCreateDouble(-1.5);
    // A number with the same value is another kind, so it is not equal, and asking it for a date's
    // time throws.
    EXPECT_FALSE(CFEqual(date, number));
    EXPECT_THROW(CFDateGetAbsoluteTime(number), CFInvalidReferenceException);
    for (const CFTypeRef ref : {number, negativeZero, other, same, date})
        CFRelease(ref);
}

/*
 * Tests the CF array functions for reading ranges, searching by value, swapping elements and
 * appending ranges, on a mutable array of two equal but distinct strings, an integer and a double.
 * Searches compare by value, so either "a" finds both strings and the integer 2 finds the double
 * 2.0. A bad range throws OutOfBoundsException, a null buffer NilObjectException, and a non-array
 * or immutable array CFInvalidReferenceException. Refused calls leave the array unchanged. Retain
 * counts show that the array holds one reference per element and that reads give the caller none.
 */
#include "platform/CoreFoundation.h"
#include "platform/CoreFoundationTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies all element pointers out without retaining them, for comparing contents.
std::vector<CFTypeRef> elements(CFTypeRef array) {
    std::vector<CFTypeRef> values(static_cast<std::size_t>(CFArrayGetCount(array)));
    CFArrayGetValues(array, CFRangeMake(0, CFArrayGetCount(array)), values.data());
    return values;
}

// An array of "a", 1, "a" (another object of the same text), 2.0 and its parts.
class CoreFoundationArraySearch : public ::testing::Test {
protected:
    void SetUp() override {
        // Appending retains each element, so after SetUp each holds two references: the fixture's
        // and the array's.
        array = CFArrayCreateMutable();
        for (const CFTypeRef value : {a, one, otherA, two})
            CFArrayAppendValue(array, value);
    }
    void TearDown() override {
        // The array is released first, dropping its references, and then the fixture's own
        // references are released.
        for (const CFTypeRef ref : {array, a, one, otherA, two})
            CFRelease(ref);
    }

    CFTypeRef a = makeString("a");
    CFTypeRef one = CFNumberCreateInt32(1);
    CFTypeRef otherA = makeString("a");
    CFTypeRef two = CFNumberCreateDouble(2.0);
    CFTypeRef array = 0;
};

} // namespace

TEST_F(CoreFoundationArraySearch, GetValuesCopiesARange) {
    EXPECT_EQ(elements(array), (std::vector<CFTypeRef>{a, one, otherA, two}));
    CFTypeRef middle[2] = {};
    CFArrayGetValues(array, CFRangeMake(1, 2), middle);
    EXPECT_EQ(middle[0], one);
    EXPECT_EQ(middle[1], otherA);
    // A zero-length range at the end is accepted even without a buffer.
    CFArrayGetValues(array, CFRangeMake(4, 0), nullptr);
    EXPECT_THROW(CFArrayGetValues(array, CFRangeMake(3, 2), middle), OutOfBoundsException);
    EXPECT_THROW(CFArrayGetValues(array, CFRangeMake(0, 1), nullptr), NilObjectException);
    // Nothing was retained for the caller.
    EXPECT_EQ(CFGetRetainCount(one), 2);
}

TEST_F(CoreFoundationArraySearch, SearchesCompareByValueWithinTheRange) {
    const CFTypeRef wholeTwo = CFNumberCreateInt64(2);
    const CFTypeRef missing = makeString("b");
    const CFRange all = CFRangeMake(0, 4);
    // Each case gives the count, first index and last index inside the range, with kCFNotFound
    // when the value is absent. With the range 1+3, only the second "a", at index 2, is inside.
    const struct {
        CFTypeRef value;
        CFRange range;
        CFIndex count, first, last;
    } cases[] = {
        {a, all, 2, 0, 2},
        {otherA, all, 2, 0, 2},
        {wholeTwo, all, 1, 3, 3},
        {missing, all, 0, kCFNotFound, kCFNotFound},
        {a, CFRangeMake(1, 3), 1, 2, 2},
        {a, CFRangeMake(1, 1), 0, kCFNotFound, kCFNotFound},
        {a, CFRangeMake(0, 0), 0, kCFNotFound, kCFNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.range.location << "+" << c.range.length);
        EXPECT_EQ(CFArrayGetCountOfValue(array, c.range, c.value), c.count);
        EXPECT_EQ(CFArrayGetFirstIndexOfValue(array, c.range, c.value), c.first);
        EXPECT_EQ(CFArrayGetLastIndexOfValue(array, c.range, c.value), c.last);
    }
    // The range 2+3 runs past the four elements.
    EXPECT_THROW(CFArrayGetCountOfValue(array, CFRangeMake(2, 3), a), OutOfBoundsException);
    EXPECT_THROW(CFArrayGetFirstIndexOfValue(array, all, 0), CFInvalidReferenceException);
    EXPECT_THROW(CFArrayGetLastIndexOfValue(missing, all, a), CFInvalidReferenceException);
    CFRelease(missing);
    CFRelease(wholeTwo);
}

TEST_F(CoreFoundationArraySearch, ExchangeSwapsTwoElementsAndKeepsTheCounts) {
    // After this release only the array holds the string, so its count is 1. The swap moves
    // references without retaining or releasing them.
    const CFTypeRef onlyHere = makeString("only in the array");
    CFArrayAppendValue(array, onlyHere);
    CFRelease(onlyHere);
    CFArrayExchangeValuesAtIndices(array, 0, 4);
    EXPECT_EQ(elements(array), (std::vector<CFTypeRef>{onlyHere, one, otherA, two, a}));
    EXPECT_EQ(CFGetRetainCount(onlyHere), 1);
    EXPECT_EQ(CFGetRetainCount(a), 2);
    // Swapping an index with itself leaves the counts as they were.
    CFArrayExchangeValuesAtIndices(array, 2, 2);
    EXPECT_EQ(CFGetRetainCount(otherA), 2);

    // Refusals change nothing.
    EXPECT_THROW(CFArrayExchangeValuesAtIndices(array, 1, 5), OutOfBoundsException);
    EXPECT_THROW(CFArrayExchangeValuesAtIndices(array, -1, 1), OutOfBoundsException);
    // CFArrayCreateCopy gives an immutable array, so changes to it are refused, even a swap that
    // would change nothing.
    const CFTypeRef frozen = CFArrayCreateCopy(array);
    EXPECT_THROW(CFArrayExchangeValuesAtIndices(frozen, 0, 1), CFInvalidReferenceException);
    EXPECT_THROW(CFArrayExchangeValuesAtIndices(frozen, 0, 0), CFInvalidReferenceException);
    EXPECT_TRUE(CFEqual(frozen, array));
    EXPECT_EQ(elements(array), (std::vector<CFTypeRef>{onlyHere, one, otherA, two, a}));
    CFRelease(frozen);
}

TEST_F(CoreFoundationArraySearch, AppendArrayAddsARangeAndMayAppendTheArrayToItself) {
    const CFTypeRef target = CFArrayCreateMutable();
    CFArrayAppendArray(target, array, CFRangeMake(1, 2));
    EXPECT_EQ(elements(target), (std::vector<CFTypeRef>{one, otherA}));
    EXPECT_EQ(CFGetRetainCount(one), 3);

    // Appending from itself copies the two elements that were there, not the growing array.
    CFArrayAppendArray(target, target, CFRangeMake(0, 2));
    EXPECT_EQ(elements(target), (std::vector<CFTypeRef>{one, otherA, one, otherA}));

    EXPECT_THROW(CFArrayAppendArray(target, array, CFRangeMake(3, 2)), OutOfBoundsException);
    const CFTypeRef frozen = CFArrayCreateCopy(array);
    EXPECT_THROW(CFArrayAppendArray(frozen, array, CFRangeMake(0, 1)), CFInvalidReferenceException);
    EXPECT_EQ(CFArrayGetCount(target), 4);
    EXPECT_EQ(CFArrayGetCount(frozen), 4);
    CFRelease(frozen);
    CFRelease(target);
    // Releasing target dropped its two extra references, leaving the fixture's and the original
    // array's.
    EXPECT_EQ(CFGetRetainCount(one), 2);
}

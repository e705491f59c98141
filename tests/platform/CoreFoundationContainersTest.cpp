/*
 * Tests the layer's arrays and dictionaries mainly through the retain counts of three fixture
 * strings. Each fixture string starts with a count of 1 held by the fixture, and every slot a
 * container fills with it, as element, key or value, adds one; count(i) - 1 is therefore the
 * number of slots holding item i. TearDown requires every string to be back at 1, which catches a
 * container that kept a retain after it was emptied or released. Other tests cover equality and
 * hashing by value, insertion order, refused edits on immutable objects and out-of-range indexes.
 */
#include "platform/CoreFoundation.h"
#include "platform/CoreFoundationTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Used only to name a string in TearDown's failure message.
QString textOf(CFTypeRef string) {
    return CFStringGetQString(string);
}

// Three strings "a", "b", "c" owned by the fixture, whose retain counts show what the container
// under test holds.
class CoreFoundationContainers : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* text : {"a", "b", "c"})
            items.push_back(makeString(QString::fromLatin1(text)));
    }
    // A count above 1 here means some container still holds the string; the release then frees the
    // fixture's own reference.
    void TearDown() override {
        for (const CFTypeRef item : items) {
            EXPECT_EQ(CFGetRetainCount(item), 1) << textOf(item).toStdString();
            CFRelease(item);
        }
    }
    // The string's current retain count; at() throws for an index past the three items.
    CFIndex count(std::size_t index) const { return CFGetRetainCount(items.at(index)); }

    std::vector<CFTypeRef> items;
};

} // namespace

// ---- Arrays

TEST_F(CoreFoundationContainers, AnArrayRetainsItsElementsAndReleasesThemWhenDestroyed) {
    // "a" fills two slots, so 1 + 2 = 3; "b" fills one, giving 2; "c" is untouched at 1.
    const CFTypeRef array = CFArrayCreate({items[0], items[1], items[0]});
    EXPECT_EQ(CFArrayGetCount(array), 3);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 2), items[0]);
    EXPECT_EQ(count(0), 3);
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(count(2), 1);
    // Reading an element does not retain it for the caller.
    CFArrayGetValueAtIndex(array, 1);
    EXPECT_EQ(count(1), 2);
    CFRelease(array);
    EXPECT_EQ(count(0), 1);
    EXPECT_EQ(count(1), 1);
}

// Traced: append a and b gives [a,b]; inserting c at 0 gives [c,a,b]; inserting c at 3, equal to
// the count, appends it to give [c,a,b,c], so c has 1 + 2 = 3.
TEST_F(CoreFoundationContainers, EditingAMutableArrayKeepsTheCountsBalanced) {
    const CFTypeRef array = CFArrayCreateMutable();
    CFArrayAppendValue(array, items[0]);
    CFArrayAppendValue(array, items[1]);
    CFArrayInsertValueAtIndex(array, 0, items[2]);
    CFArrayInsertValueAtIndex(array, 3, items[2]);
    ASSERT_EQ(CFArrayGetCount(array), 4);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 0), items[2]);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 1), items[0]);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 3), items[2]);
    EXPECT_EQ(count(2), 3);

    // Replacing with the same object, then with another one.
    CFArraySetValueAtIndex(array, 1, items[0]);
    EXPECT_EQ(count(0), 2);
    CFArraySetValueAtIndex(array, 1, items[1]);
    EXPECT_EQ(count(0), 1);
    EXPECT_EQ(count(1), 3);
    // An index equal to the count appends, as with insertion, giving five elements.
    CFArraySetValueAtIndex(array, 4, items[0]);
    EXPECT_EQ(CFArrayGetCount(array), 5);

    // Removing index 0 releases one c and shifts the rest down, so b is first.
    CFArrayRemoveValueAtIndex(array, 0);
    EXPECT_EQ(count(2), 2);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 0), items[1]);
    CFArrayRemoveAllValues(array);
    EXPECT_EQ(CFArrayGetCount(array), 0);
    EXPECT_EQ(count(0), 1);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(count(2), 1);
    CFRelease(array);
}

// Insert and set accept indexes 0 through the count, while get and remove accept 0 through count -
// 1; with one element, 2 and 1 are the first bad values. A refused call leaves the count as it
// was, and b is never retained.
TEST_F(CoreFoundationContainers, ArrayIndexesOutsideTheirRangeRaiseAndChangeNothing) {
    const CFTypeRef array = CFArrayCreateMutable();
    CFArrayAppendValue(array, items[0]);
    EXPECT_THROW(CFArrayGetValueAtIndex(array, -1), OutOfBoundsException);
    EXPECT_THROW(CFArrayGetValueAtIndex(array, 1), OutOfBoundsException);
    EXPECT_THROW(CFArrayInsertValueAtIndex(array, 2, items[1]), OutOfBoundsException);
    EXPECT_THROW(CFArraySetValueAtIndex(array, 2, items[1]), OutOfBoundsException);
    EXPECT_THROW(CFArrayRemoveValueAtIndex(array, 1), OutOfBoundsException);
    EXPECT_THROW(CFArrayRemoveValueAtIndex(array, -1), OutOfBoundsException);
    EXPECT_EQ(CFArrayGetCount(array), 1);
    EXPECT_EQ(count(1), 1);
    CFRelease(array);
}

// Every edit on an immutable array throws the same exception as a wrong-type argument, and nothing
// is retained.
TEST_F(CoreFoundationContainers, AnImmutableArrayRefusesEveryEdit) {
    const CFTypeRef array = CFArrayCreate({items[0]});
    EXPECT_THROW(CFArrayAppendValue(array, items[1]), CFInvalidReferenceException);
    EXPECT_THROW(CFArrayInsertValueAtIndex(array, 0, items[1]), CFInvalidReferenceException);
    EXPECT_THROW(CFArraySetValueAtIndex(array, 0, items[1]), CFInvalidReferenceException);
    EXPECT_THROW(CFArrayRemoveValueAtIndex(array, 0), CFInvalidReferenceException);
    EXPECT_THROW(CFArrayRemoveAllValues(array), CFInvalidReferenceException);
    EXPECT_EQ(CFArrayGetCount(array), 1);
    EXPECT_EQ(count(1), 1);
    CFRelease(array);
}

// a sits in three two-element arrays, so 1 + 3 = 4: each copy retains its elements. The mutable
// copy's edits do not reach the source.
TEST_F(CoreFoundationContainers, ArrayCopiesAreIndependentAndKeepOrMakeMutability) {
    const CFTypeRef source = CFArrayCreate({items[0], items[1]});
    const CFTypeRef copy = CFArrayCreateCopy(source);
    const CFTypeRef mutableCopy = CFArrayCreateMutableCopy(source);
    EXPECT_EQ(count(0), 4);
    EXPECT_TRUE(CFEqual(source, copy));
    EXPECT_THROW(CFArrayAppendValue(copy, items[2]), CFInvalidReferenceException);
    CFArrayAppendValue(mutableCopy, items[2]);
    EXPECT_EQ(CFArrayGetCount(source), 2);
    EXPECT_FALSE(CFEqual(source, mutableCopy));
    CFArrayRemoveValueAtIndex(mutableCopy, 2);
    EXPECT_TRUE(CFEqual(source, mutableCopy));
    for (const CFTypeRef array : {source, copy, mutableCopy})
        CFRelease(array);
}

// A separate "a" string makes the arrays equal and their hashes match; order and length still
// count.
TEST_F(CoreFoundationContainers, ArraysCompareElementsByValueInOrder) {
    const CFTypeRef otherA = makeString(QStringLiteral("a"));
    const CFTypeRef first = CFArrayCreate({items[0], items[1]});
    const CFTypeRef sameValues = CFArrayCreate({otherA, items[1]});
    const CFTypeRef otherOrder = CFArrayCreate({items[1], items[0]});
    const CFTypeRef shorter = CFArrayCreate({items[0]});
    EXPECT_TRUE(CFEqual(first, sameValues));
    EXPECT_EQ(CFHash(first), CFHash(sameValues));
    EXPECT_FALSE(CFEqual(first, otherOrder));
    EXPECT_FALSE(CFEqual(first, shorter));
    for (const CFTypeRef ref : {first, sameValues, otherOrder, shorter, otherA})
        CFRelease(ref);
}

// After the test's own release, only the outer array keeps inner alive; releasing outer destroys
// inner and drops its key and value, which TearDown checks.
TEST_F(CoreFoundationContainers, ReleasingAnOuterContainerReleasesEverythingBelowIt) {
    const CFTypeRef inner = CFDictionaryCreateMutable();
    CFDictionarySetValue(inner, items[0], items[1]);
    const CFTypeRef outer = CFArrayCreate({inner, items[2]});
    CFRelease(inner);
    EXPECT_EQ(CFGetRetainCount(inner), 1);
    CFRelease(outer);
    EXPECT_THROW(CFGetRetainCount(inner), CFInvalidReferenceException);
    EXPECT_THROW(CFGetRetainCount(outer), CFInvalidReferenceException);
}

// The array still holds the dead reference: reading it returns the raw value, a string call on it
// throws instead of crashing, and the array's later release must also get through.
TEST_F(CoreFoundationContainers, AnElementReleasedBehindTheArraysBackDoesNotCrashIt) {
    const CFTypeRef victim = makeString(QStringLiteral("victim"));
    const CFTypeRef array = CFArrayCreate({victim, items[0]});
    // One release too many: the array's own retain is given up by someone else.
    CFRelease(victim);
    CFRelease(victim);
    EXPECT_EQ(CFArrayGetValueAtIndex(array, 0), victim);
    EXPECT_THROW(CFStringGetLength(CFArrayGetValueAtIndex(array, 0)), CFInvalidReferenceException);
    CFRelease(array);
}

// ---- Dictionaries

TEST_F(CoreFoundationContainers, ADictionaryRetainsKeysAndValuesAndFindsKeysByValue) {
    // a is one key (2), b is a key and a value (3), and c is one value (2).
    const CFTypeRef dictionary = CFDictionaryCreate({items[0], items[1]}, {items[1], items[2]});
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 2);
    EXPECT_EQ(count(0), 2);
    EXPECT_EQ(count(1), 3);
    EXPECT_EQ(count(2), 2);

    // Another string object with the same text finds the entry.
    const CFTypeRef sameKey = makeString(QStringLiteral("a"));
    EXPECT_EQ(CFDictionaryGetValue(dictionary, sameKey), items[1]);
    EXPECT_TRUE(CFDictionaryContainsKey(dictionary, sameKey));
    CFTypeRef found = 0;
    EXPECT_TRUE(CFDictionaryGetValueIfPresent(dictionary, items[1], &found));
    EXPECT_EQ(found, items[2]);
    EXPECT_EQ(count(2), 2);

    // A sentinel value: a miss leaves the output variable untouched.
    found = 12345;
    EXPECT_FALSE(CFDictionaryGetValueIfPresent(dictionary, items[2], &found));
    EXPECT_EQ(found, 12345);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, items[2]), 0);
    EXPECT_FALSE(CFDictionaryContainsKey(dictionary, items[2]));
    CFRelease(sameKey);
    CFRelease(dictionary);
}

TEST_F(CoreFoundationContainers, DictionaryKeysStayInInsertionOrderAndAReplacementKeepsItsPlace) {
    const CFTypeRef dictionary = CFDictionaryCreateMutable();
    CFDictionarySetValue(dictionary, items[2], items[0]);
    CFDictionarySetValue(dictionary, items[0], items[0]);
    CFDictionarySetValue(dictionary, items[1], items[0]);
    // "a" is held as one key and three values.
    EXPECT_EQ(count(0), 5);

    // An equal key object replaces the value; the first key object stays.
    const CFTypeRef sameKey = makeString(QStringLiteral("c"));
    // sameKey keeps a count of 1, so the dictionary retains only the new value; a's count falls
    // from 5 to 4 because one value slot is freed.
    CFDictionarySetValue(dictionary, sameKey, items[1]);
    EXPECT_EQ(CFGetRetainCount(sameKey), 1);
    EXPECT_EQ(count(0), 4);

    std::vector<CFTypeRef> keys;
    std::vector<CFTypeRef> values;
    CFDictionaryGetKeysAndValues(dictionary, &keys, &values);
    EXPECT_EQ(keys, (std::vector<CFTypeRef>{items[2], items[0], items[1]}));
    EXPECT_EQ(values, (std::vector<CFTypeRef>{items[1], items[0], items[0]}));
    // A null output pointer skips that list.
    CFDictionaryGetKeysAndValues(dictionary, nullptr, &values);

    // The second removal finds nothing and changes nothing; removing the key releases c, bringing
    // it back to 1.
    CFDictionaryRemoveValue(dictionary, sameKey);
    CFDictionaryRemoveValue(dictionary, sameKey);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 2);
    EXPECT_EQ(count(2), 1);
    CFDictionaryGetKeysAndValues(dictionary, &keys, nullptr);
    EXPECT_EQ(keys, (std::vector<CFTypeRef>{items[0], items[1]}));
    // The position index follows the removal.
    EXPECT_EQ(CFDictionaryGetValue(dictionary, items[1]), items[0]);

    CFDictionaryRemoveAllValues(dictionary);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 0);
    CFRelease(sameKey);
    CFRelease(dictionary);
}

// Keys match by numeric value across integer and real kinds, so their hashes must agree as well;
// 1.5 matches no key.
TEST_F(CoreFoundationContainers, NumberKeysMatchAcrossKinds) {
    const CFTypeRef dictionary = CFDictionaryCreateMutable();
    const CFTypeRef one = CFNumberCreateInt32(1);
    const CFTypeRef oneReal = CFNumberCreateDouble(1.0);
    const CFTypeRef oneAndHalf = CFNumberCreateDouble(1.5);
    CFDictionarySetValue(dictionary, one, items[0]);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, oneReal), items[0]);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, oneAndHalf), 0);
    // A Boolean is not a number.
    EXPECT_EQ(CFDictionaryGetValue(dictionary, kCFBooleanTrue()), 0);
    for (const CFTypeRef ref : {dictionary, one, oneReal, oneAndHalf})
        CFRelease(ref);
}

// Every third key, 0, 3, … 1998, is removed, which leaves 1333 entries. The probes are new string
// objects, so each lookup works by text, not by identity.
TEST_F(CoreFoundationContainers, ManyKeysAreFoundAfterRemovals) {
    const CFTypeRef dictionary = CFDictionaryCreateMutable();
    std::vector<CFTypeRef> keys;
    for (int i = 0; i < 2000; ++i) {
        keys.push_back(makeString(QStringLiteral("key %1").arg(i)));
        const CFTypeRef value = CFNumberCreateInt32(i);
        CFDictionarySetValue(dictionary, keys.back(), value);
        CFRelease(value);
    }
    for (int i = 0; i < 2000; i += 3)
        CFDictionaryRemoveValue(dictionary, keys[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 2000; ++i) {
        const CFTypeRef probe = makeString(QStringLiteral("key %1").arg(i));
        const CFTypeRef value = CFDictionaryGetValue(dictionary, probe);
        if (i % 3 == 0) {
            EXPECT_EQ(value, 0) << i;
        } else {
            std::int32_t number = -1;
            ASSERT_GT(value, 0) << i;
            CFNumberGetValue(value, &number);
            EXPECT_EQ(number, i);
        }
        CFRelease(probe);
    }
    CFRelease(dictionary);
    // Releasing the dictionary gave back every remaining key, so each is held only by this vector.
    for (const CFTypeRef key : keys) {
        EXPECT_EQ(CFGetRetainCount(key), 1);
        CFRelease(key);
    }
}

TEST_F(CoreFoundationContainers, AnImmutableDictionaryRefusesEveryEdit) {
    const CFTypeRef dictionary = CFDictionaryCreate({items[0]}, {items[1]});
    EXPECT_THROW(CFDictionarySetValue(dictionary, items[2], items[2]), CFInvalidReferenceException);
    EXPECT_THROW(CFDictionaryRemoveValue(dictionary, items[0]), CFInvalidReferenceException);
    EXPECT_THROW(CFDictionaryRemoveAllValues(dictionary), CFInvalidReferenceException);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    EXPECT_EQ(count(2), 1);
    CFRelease(dictionary);
}

// Lists of different length, and a 0 value, are refused before anything is retained, so TearDown
// still sees counts of 1.
TEST_F(CoreFoundationContainers, DictionaryCreationChecksItsListsBeforeRetaining) {
    EXPECT_THROW(CFDictionaryCreate({items[0], items[1]}, {items[2]}), OutOfBoundsException);
    EXPECT_THROW(CFDictionaryCreate({items[0], items[1]}, {items[2], 0}), CFInvalidReferenceException);
    // A later pair with an equal key wins.
    const CFTypeRef dictionary = CFDictionaryCreate({items[0], items[0]}, {items[1], items[2]});
    // The replaced first value, b, is released again, bringing it back to 1.
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, items[0]), items[2]);
    EXPECT_EQ(count(1), 1);
    CFRelease(dictionary);
}

// Equality and hash ignore the order in which pairs were added, but differ when a value differs.
TEST_F(CoreFoundationContainers, DictionaryCopiesAndEqualityIgnoreOrder) {
    const CFTypeRef forward = CFDictionaryCreate({items[0], items[1]}, {items[2], items[2]});
    const CFTypeRef backward = CFDictionaryCreate({items[1], items[0]}, {items[2], items[2]});
    const CFTypeRef otherValue = CFDictionaryCreate({items[0], items[1]}, {items[2], items[0]});
    EXPECT_TRUE(CFEqual(forward, backward));
    EXPECT_EQ(CFHash(forward), CFHash(backward));
    EXPECT_FALSE(CFEqual(forward, otherValue));

    const CFTypeRef copy = CFDictionaryCreateCopy(forward);
    const CFTypeRef mutableCopy = CFDictionaryCreateMutableCopy(forward);
    EXPECT_TRUE(CFEqual(copy, forward));
    // The plain copy stays immutable, while adding to the mutable copy does not change forward.
    EXPECT_THROW(CFDictionarySetValue(copy, items[2], items[2]), CFInvalidReferenceException);
    CFDictionarySetValue(mutableCopy, items[2], items[2]);
    EXPECT_EQ(CFDictionaryGetCount(forward), 2);
    EXPECT_EQ(CFDictionaryGetCount(mutableCopy), 3);
    for (const CFTypeRef ref : {forward, backward, otherValue, copy, mutableCopy})
        CFRelease(ref);
}

/*
 * Exercises ZRKCFDictionary through its constructors and through its lookup, editing and copy
 * methods. The constructors covered are: empty and editable; from a reference with a copy flag and
 * a retain flag; from lists of key and value wrappers; and from another wrapper. The fixture makes
 * four strings, and TearDown checks that each is back at one retain. Every test therefore also
 * shows that its wrappers gave back each retain they took on keys and values. Editing calls do
 * nothing unless the wrapper is editable, and refused arguments show up as error -50.
 */
#include "macsys/cf/ZRKCFDictionary.h"
#include "macsys/cf/ZRKCFArray.h"
#include "platform/CoreFoundation.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Refs = std::vector<CFTypeRef>;

// Keys "k1", "k2" and values "v1", "v2"; each test's wrappers must leave them with the caller's
// retain alone.
class ZRKCFDictionaryTest : public ::testing::Test {
protected:
    // The test body's wrappers are already destroyed at this point, so any retain still held on a
    // key or value means a wrapper kept one.
    void TearDown() override {
        for (const CFTypeRef ref : {k1, k2, v1, v2}) {
            EXPECT_EQ(CFGetRetainCount(ref), 1) << "a wrapper kept or lost a retain";
            CFRelease(ref);
        }
    }

    // The two-argument value call stores a pair; k1 goes in before k2.
    ZRKCFDictionaryPtr editable() const {
        ZRKCFDictionaryPtr dictionary = NewObject<ZRKCFDictionary>();
        dictionary->value(k1, v1);
        dictionary->value(k2, v2);
        return dictionary;
    }
    // A read-only wrapper adopting a new dictionary {k1: v1, k2: v2}.
    ZRKCFDictionaryPtr readOnly() const {
        return NewObject<ZRKCFDictionary>(CFDictionaryCreate({k1, k2}, {v1, v2}), false, false);
    }
    // A wrapper of a null reference: neither copied nor retained.
    static ZRKCFDictionaryPtr holdingNothing() { return NewObject<ZRKCFDictionary>(0, false, false); }
    // A wrapper of its own, holding a new one-pair dictionary of ref.
    static ZRKBaseCFObjectPtr wrap(CFTypeRef ref) {
        return NewObject<ZRKCFDictionary>(CFDictionaryCreate({ref}, {ref}), false, false);
    }

    // Each string starts with one retain owned by the fixture and released in TearDown.
    CFTypeRef k1 = CFStringCreateWithQString("k1");
    CFTypeRef k2 = CFStringCreateWithQString("k2");
    CFTypeRef v1 = CFStringCreateWithQString("v1");
    CFTypeRef v2 = CFStringCreateWithQString("v2");
};

} // namespace

TEST_F(ZRKCFDictionaryTest, TheEmptyConstructorMakesAnEditableEmptyDictionary) {
    const auto dictionary = NewObject<ZRKCFDictionary>();
    EXPECT_TRUE(dictionary->isValid());
    EXPECT_TRUE(dictionary->isEditable());
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(dictionary->keys(), Refs{});
    EXPECT_EQ(dictionary->typeID(), CFDictionaryGetTypeID());
}

TEST_F(ZRKCFDictionaryTest, ValuesAreFoundByKeyAndAbsentKeysRaise) {
    const auto dictionary = readOnly();
    EXPECT_EQ(dictionary->count(), 2);
    EXPECT_EQ(dictionary->value(k1), v1);
    // Lookup goes by key equality, not identity: a separate string equal to "k2" still finds v2.
    const CFTypeRef equalKey = CFStringCreateWithQString("k2");
    EXPECT_TRUE(dictionary->hasKey(equalKey));
    EXPECT_EQ(dictionary->value(equalKey), v2);
    CFRelease(equalKey);
    // Bare references: nothing retained for the caller.
    EXPECT_EQ(CFGetRetainCount(v1), 2);

    // In a valid dictionary, an absent or null key throws KeyNotFoundException, while hasKey
    // simply answers false.
    EXPECT_THROW(dictionary->value(v1), KeyNotFoundException);
    EXPECT_FALSE(dictionary->hasKey(v1));
    EXPECT_THROW(dictionary->value(0), KeyNotFoundException);
    EXPECT_FALSE(dictionary->hasKey(0));

    const auto none = holdingNothing();
    // A wrapper holding nothing gives 0 instead of throwing.
    EXPECT_EQ(none->value(k1), 0);
    EXPECT_FALSE(none->hasKey(k1));
    EXPECT_EQ(none->count(), 0);
}

TEST_F(ZRKCFDictionaryTest, KeysComeInTheDictionarysOrderAndAreReachedByIndex) {
    const auto dictionary = NewObject<ZRKCFDictionary>();
    dictionary->value(k2, v2);
    dictionary->value(k1, v1);
    // Inserting k2 before k1 yields keys in the order k2, k1.
    EXPECT_EQ(dictionary->keys(), (Refs{k2, k1}));
    EXPECT_EQ(dictionary->key(0), k2);
    EXPECT_EQ(dictionary->key(1), k1);
    // Indexes outside 0 to count-1 throw, including index 0 of an empty dictionary or of a wrapper
    // holding nothing.
    EXPECT_THROW(dictionary->key(2), OutOfBoundsException);
    EXPECT_THROW(dictionary->key(-1), OutOfBoundsException);
    EXPECT_THROW(NewObject<ZRKCFDictionary>()->key(0), OutOfBoundsException);
    EXPECT_THROW(holdingNothing()->key(0), OutOfBoundsException);
    EXPECT_EQ(holdingNothing()->keys(), Refs{});
}

TEST_F(ZRKCFDictionaryTest, EditingAnEditableDictionary) {
    const auto dictionary = editable();
    // Replacing k1's value keeps the count at 2 and the key order unchanged.
    dictionary->value(k1, v2);
    EXPECT_EQ(dictionary->count(), 2);
    EXPECT_EQ(dictionary->value(k1), v2);
    EXPECT_EQ(dictionary->keys(), (Refs{k1, k2}));
    // Neither a key nor a value of 0 goes in.
    dictionary->value(0, v1);
    dictionary->value(k1, 0);
    dictionary->removeKey(0);
    EXPECT_EQ(dictionary->count(), 2);
    EXPECT_EQ(dictionary->value(k1), v2);
    dictionary->removeKey(k2);
    // Removing a key that is not present is silent.
    dictionary->removeKey(v1);
    EXPECT_EQ(dictionary->keys(), Refs{k1});
    dictionary->clear();
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(dictionary->error(), 0);
}

TEST_F(ZRKCFDictionaryTest, AWrappedDictionaryIsReadOnlyEvenWhenItsObjectIsMutable) {
    const CFTypeRef mutableSource = CFDictionaryCreateMutable();
    CFDictionarySetValue(mutableSource, k1, v1);
    // Arguments are the reference, the copy flag and the retain flag. Without copying, the wrapper
    // is read-only even though the object itself is mutable.
    const auto retained = NewObject<ZRKCFDictionary>(mutableSource, false, true);
    // The retain flag adds one retain to the caller's, so the count is 2.
    EXPECT_EQ(CFGetRetainCount(mutableSource), 2);
    for (const ZRKCFDictionaryPtr& dictionary : {retained, readOnly()}) {
        EXPECT_FALSE(dictionary->isEditable());
        const std::int32_t before = dictionary->count();
        // Edits on a read-only wrapper change nothing and set no error.
        dictionary->value(k2, v2);
        dictionary->removeKey(k1);
        dictionary->clear();
        EXPECT_EQ(dictionary->count(), before);
        EXPECT_EQ(dictionary->error(), 0);
    }
    CFRelease(mutableSource);
    // The wrapper's own retain keeps the dictionary alive after the caller releases its retain.
    EXPECT_TRUE(retained->isValid());
}

TEST_F(ZRKCFDictionaryTest, AnEditableCopyLeavesTheSourceAlone) {
    const CFTypeRef source = CFDictionaryCreate({k1}, {v1});
    // Copying makes a new mutable dictionary, so the source keeps a count of 1 and is untouched by
    // the edits below.
    const auto copy = NewObject<ZRKCFDictionary>(source, true, true);
    EXPECT_TRUE(copy->isEditable());
    EXPECT_NE(static_cast<CFTypeRef>(*copy), source);
    EXPECT_EQ(CFGetRetainCount(source), 1);
    copy->value(k2, v2);
    copy->removeKey(k1);
    EXPECT_EQ(CFDictionaryGetCount(source), 1);
    EXPECT_EQ(CFDictionaryGetValue(source, k1), v1);
    CFRelease(source);

    // Adopting takes over the caller's retain: the object goes with the wrapper.
    const CFTypeRef adopted = CFDictionaryCreate({k1}, {v1});
    NewObject<ZRKCFDictionary>(adopted, false, false);
    // The temporary wrapper released the adopted dictionary at the end of its statement, so this
    // CoreFoundation layer throws on the dead reference.
    EXPECT_THROW(CFGetRetainCount(adopted), CFInvalidReferenceException);
}

TEST_F(ZRKCFDictionaryTest, OnlyDictionariesAreWrapped) {
    const CFTypeRef array = CFArrayCreate({});
    // Null, a string and an array are all refused with -50.
    for (const CFTypeRef bad : {CFTypeRef(0), k1, array}) {
        SCOPED_TRACE(bad);
        const auto dictionary = NewObject<ZRKCFDictionary>(bad, true, false);
        EXPECT_FALSE(dictionary->isValid());
        EXPECT_EQ(dictionary->error(), -50);
    }
    // isSameType accepts either another wrapper or a raw reference.
    EXPECT_TRUE(readOnly()->isSameType(NewObject<ZRKCFDictionary>()));
    EXPECT_FALSE(readOnly()->isSameType(array));
    CFRelease(array);
}

TEST_F(ZRKCFDictionaryTest, TheListConstructorPairsKeysWithValues) {
    // Each key and value is a wrapper's one-pair dictionary, so the built dictionary uses those
    // dictionary references, not the strings.
    const std::vector<ZRKBaseCFObjectPtr> keys = {wrap(k1), wrap(k2)};
    const std::vector<ZRKBaseCFObjectPtr> values = {wrap(v1), wrap(v2)};
    for (const bool copyMutable : {false, true}) {
        SCOPED_TRACE(copyMutable);
        const auto dictionary = NewObject<ZRKCFDictionary>(keys, values, copyMutable);
        ASSERT_TRUE(dictionary->isValid());
        EXPECT_EQ(dictionary->isEditable(), copyMutable);
        EXPECT_EQ(dictionary->keys(),
                  (Refs{static_cast<CFTypeRef>(*keys[0]), static_cast<CFTypeRef>(*keys[1])}));
        EXPECT_EQ(dictionary->value(static_cast<CFTypeRef>(*keys[1])), static_cast<CFTypeRef>(*values[1]));
        // Count 2 means one retain from the value's wrapper and one from the new dictionary.
        EXPECT_EQ(CFGetRetainCount(static_cast<CFTypeRef>(*values[0])), 2);

        const std::vector<ZRKBaseCFObjectPtr> none;
        const auto empty = NewObject<ZRKCFDictionary>(none, none, copyMutable);
        // Empty lists give an editable dictionary whatever the copy flag says.
        EXPECT_TRUE(empty->isEditable());
        EXPECT_EQ(empty->count(), 0);
    }
    const std::vector<ZRKBaseCFObjectPtr> three = {values[0], values[1], keys[0]};
    // Two keys against three values: the lengths differ, so the build is refused.
    const auto uneven = NewObject<ZRKCFDictionary>(keys, three, true);
    EXPECT_FALSE(uneven->isValid());
    EXPECT_EQ(uneven->error(), -50);

    const std::vector<ZRKBaseCFObjectPtr> withMissing = {keys[0], nullptr};
    // A null pointer in a list throws, while a wrapper holding nothing gets -50.
    EXPECT_THROW(NewObject<ZRKCFDictionary>(keys, withMissing, false), NilObjectException);
    const std::vector<ZRKBaseCFObjectPtr> withEmpty = {holdingNothing(), keys[1]};
    const auto refused = NewObject<ZRKCFDictionary>(withEmpty, values, false);
    EXPECT_FALSE(refused->isValid());
    EXPECT_EQ(refused->error(), -50);
    // The refused build left no retain on the value it had already reached.
    EXPECT_EQ(CFGetRetainCount(static_cast<CFTypeRef>(*values[0])), 1);
}

TEST_F(ZRKCFDictionaryTest, CopiesKeepTheSourcesEditability) {
    for (const ZRKCFDictionaryPtr& source : {editable(), readOnly()}) {
        SCOPED_TRACE(source->isEditable());
        const auto viaCopy = NewObject<ZRKCFDictionary>();
        // The copy method and the copy constructor both give a new reference with equal pairs and
        // the source's editability.
        viaCopy->copy(source);
        const auto viaConstructor = NewObject<ZRKCFDictionary>(source);
        for (const ZRKCFDictionaryPtr& copy : {viaCopy, viaConstructor}) {
            EXPECT_EQ(copy->isEditable(), source->isEditable());
            EXPECT_NE(static_cast<CFTypeRef>(*copy), static_cast<CFTypeRef>(*source));
            EXPECT_TRUE(copy->isEqual(source));
        }
        // A copy taken from itself keeps its pairs.
        viaCopy->copy(viaCopy);
        EXPECT_EQ(viaCopy->count(), 2);
        EXPECT_EQ(viaCopy->isEditable(), source->isEditable());
    }
    const auto target = editable();
    // An array source is refused with -50, and the target keeps its two pairs.
    target->copy(NewObject<ZRKCFArray>());
    EXPECT_EQ(target->error(), -50);
    EXPECT_EQ(target->count(), 2);
    // Copying from a wrapper that holds nothing leaves the target invalid.
    target->copy(holdingNothing());
    EXPECT_FALSE(target->isValid());
    // Here a null source pointer gives -50 rather than throwing.
    EXPECT_EQ(NewObject<ZRKCFDictionary>(ZRKCFDictionaryPtr())->error(), -50);
}

TEST_F(ZRKCFDictionaryTest, DefaultStatusAfterAFailureGivesANewEditableDictionaryAndKeepsTheCode) {
    // k1 is a string, so construction fails with -50.
    const auto dictionary = NewObject<ZRKCFDictionary>(k1, false, true);
    ASSERT_EQ(dictionary->error(), -50);
    // defaultStatus puts a new editable empty dictionary in place but leaves the earlier error
    // code.
    dictionary->defaultStatus();
    EXPECT_TRUE(dictionary->isValid());
    EXPECT_TRUE(dictionary->isEditable());
    EXPECT_EQ(dictionary->count(), 0);
    EXPECT_EQ(dictionary->error(), -50);
    // copyReference(0) drops the dictionary, leaving the wrapper invalid.
    dictionary->copyReference(0);
    EXPECT_FALSE(dictionary->isValid());
}

TEST_F(ZRKCFDictionaryTest, NoFrameworkDictionaryIsEverGiven) {
    // UUUU_Operator_Convert gives nullptr both for a filled wrapper and for one holding nothing.
    EXPECT_EQ(readOnly()->UUUU_Operator_Convert(), nullptr);
    EXPECT_EQ(holdingNothing()->UUUU_Operator_Convert(), nullptr);
}

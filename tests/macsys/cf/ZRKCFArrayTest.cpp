/*
 * Tests ZRKCFArray, the array wrapper built on ZRKBaseCFObject, using three strings a, b and c
 * that the fixture owns. Wrappers are made editable by appending to a new empty array, read-only
 * by adopting a new immutable array, or holding nothing from reference 0, which also leaves -50.
 * The tests cover the constructors (adopt, retain, mutable copy, list of wrappers, copy of another
 * wrapper), bounds on reads and edits, searches by equality, edits that read-only and empty
 * wrappers ignore, appending, adding two arrays and copying. TearDown then checks that each string
 * is back to the fixture's one retain.
 */
#include "macsys/cf/ZRKCFArray.h"
#include "macsys/cf/ZRKCFDictionary.h"
#include "platform/CoreFoundation.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Refs = std::vector<CFTypeRef>;

// Three strings; each test's wrappers must leave them with the caller's retain alone.
class ZRKCFArrayTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Wrappers are locals of each test body and are gone before TearDown, so any count other
        // than 1 means an element retain was kept, or released once too often.
        for (const CFTypeRef ref : {a, b, c}) {
            EXPECT_EQ(CFGetRetainCount(ref), 1) << "a wrapper kept or lost a retain";
            CFRelease(ref);
        }
    }

    // A new immutable array of the references, owned by the caller.
    static CFTypeRef immutable(const Refs& values) { return CFArrayCreate(values); }
    // An editable wrapper holding the references.
    static ZRKCFArrayPtr editable(const Refs& values) {
        ZRKCFArrayPtr array = NewObject<ZRKCFArray>();
        for (const CFTypeRef value : values)
            array->append(value);
        return array;
    }
    // A read-only wrapper adopting a new array of the references.
    static ZRKCFArrayPtr readOnly(const Refs& values) {
        // copyMutable false and retain false, so the wrapper adopts the creation retain of the new
        // array.
        return NewObject<ZRKCFArray>(immutable(values), false, false);
    }
    // Reference 0 gives a wrapper that holds nothing and carries error -50.
    static ZRKCFArrayPtr holdingNothing() { return NewObject<ZRKCFArray>(0, false, false); }

    CFTypeRef a = CFStringCreateWithQString("a");
    CFTypeRef b = CFStringCreateWithQString("b");
    CFTypeRef c = CFStringCreateWithQString("c");
};

} // namespace

TEST_F(ZRKCFArrayTest, TheEmptyConstructorMakesAnEditableEmptyArray) {
    const auto array = NewObject<ZRKCFArray>();
    EXPECT_TRUE(array->isValid());
    EXPECT_TRUE(array->isEditable());
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(array->ubound(), -1);
    EXPECT_EQ(array->typeID(), CFArrayGetTypeID());
    // A newly made array has a single retain, the wrapper's own.
    EXPECT_EQ(array->retainCount(), 1u);
    EXPECT_EQ(array->error(), 0);
}

TEST_F(ZRKCFArrayTest, TheReferenceConstructorAdoptsRetainsOrCopies) {
    // Adopting or retaining keeps the source object and stays read-only. A mutable copy is a new
    // editable object whatever retain says. While wrapped, the source count is 1 when adopted
    // (plus the test's extra retain), 2 when retained, and 1 when copied, since the copy holds an
    // object of its own.
    const struct {
        bool copyMutable, retain;
        bool sameObject, editable;
        CFIndex sourceCountWhileWrapped;
    } cases[] = {
        {false, false, true, false, 1},
        {false, true, true, false, 2},
        {true, false, false, true, 1},
        {true, true, false, true, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "copyMutable " << k.copyMutable << ", retain " << k.retain);
        const CFTypeRef source = immutable({a, b});
        // Adopting takes over this test's retain: one of its own keeps the source for the checks.
        if (!k.copyMutable && !k.retain)
            CFRetain(source);
        {
            const auto array = NewObject<ZRKCFArray>(source, k.copyMutable, k.retain);
            ASSERT_TRUE(array->isValid());
            EXPECT_EQ(static_cast<CFTypeRef>(*array) == source, k.sameObject);
            EXPECT_EQ(array->isEditable(), k.editable);
            EXPECT_EQ(array->values(), (Refs{a, b}));
            EXPECT_EQ(CFGetRetainCount(source),
                      k.sourceCountWhileWrapped + (!k.copyMutable && !k.retain ? 1 : 0));
            // Appending c is either ignored by a read-only wrapper or lands in the copy. In every
            // case the source keeps two elements.
            array->append(c);
            EXPECT_EQ(CFArrayGetCount(source), 2);
        }
        // Only the creation retain is left. Adopting gave up the test's extra retain, and
        // retaining gave up the wrapper's own.
        EXPECT_EQ(CFGetRetainCount(source), 1);
        CFRelease(source);
    }
}

TEST_F(ZRKCFArrayTest, OnlyArraysAreWrapped) {
    const CFTypeRef dead = CFArrayCreate({});
    CFRelease(dead);
    // 0, a string and a released array are each refused, when copying too, with -50 and no
    // editability.
    for (const CFTypeRef bad : {CFTypeRef(0), a, dead}) {
        for (const bool copyMutable : {false, true}) {
            SCOPED_TRACE(testing::Message() << bad << " copyMutable " << copyMutable);
            const auto array = NewObject<ZRKCFArray>(bad, copyMutable, true);
            EXPECT_FALSE(array->isValid());
            EXPECT_FALSE(array->isEditable());
            EXPECT_EQ(array->error(), -50);
        }
    }
    const auto array = readOnly({a});
    const CFTypeRef dictionary = CFDictionaryCreate({}, {});
    // The array's own reference has the same type, and a dictionary does not.
    EXPECT_TRUE(array->isSameType(static_cast<CFTypeRef>(*array)));
    EXPECT_FALSE(array->isSameType(dictionary));
    CFRelease(dictionary);
}

TEST_F(ZRKCFArrayTest, ReadingByIndexTestsTheBoundsWhenAnArrayIsHeld) {
    const auto array = readOnly({a, b, c});
    EXPECT_EQ(array->value(0), a);
    EXPECT_EQ(array->value(2), c);
    EXPECT_EQ(array->ubound(), 2);
    // -1 and 3 lie outside 0..2, so both raise.
    EXPECT_THROW(array->value(-1), OutOfBoundsException);
    EXPECT_THROW(array->value(3), OutOfBoundsException);
    EXPECT_EQ(array->values(), (Refs{a, b, c}));
    // Bare references: nothing retained for the caller.
    EXPECT_EQ(CFGetRetainCount(a), 2);

    const auto none = holdingNothing();
    // A wrapper holding nothing does not check bounds: any index gives 0.
    EXPECT_EQ(none->value(-1), 0);
    EXPECT_EQ(none->value(3), 0);
    EXPECT_EQ(none->count(), 0);
    EXPECT_EQ(none->ubound(), -1);
    EXPECT_EQ(none->values(), Refs{});
    EXPECT_EQ(NewObject<ZRKCFArray>()->values(), Refs{});
}

TEST_F(ZRKCFArrayTest, SearchesCountAndFindValuesByEquality) {
    const CFTypeRef equalToA = CFStringCreateWithQString("a");
    const auto array = readOnly({a, b, equalToA});
    const auto none = holdingNothing();
    // a and equalToA are distinct but equal strings, so either one counts 2 with first index 0 and
    // last index 2. c and 0 are absent, giving a count of 0 and -1. The empty wrapper answers 0 to
    // the index searches, not -1.
    const struct {
        CFTypeRef value;
        std::int32_t count, first, last;
    } cases[] = {{a, 2, 0, 2}, {equalToA, 2, 0, 2}, {b, 1, 1, 1}, {c, 0, -1, -1}, {0, 0, -1, -1}};
    for (const auto& s : cases) {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(array->countOfValue(s.value), s.count);
        EXPECT_EQ(array->indexOfFirst(s.value), s.first);
        EXPECT_EQ(array->indexOfLast(s.value), s.last);
        EXPECT_EQ(none->countOfValue(s.value), 0);
        EXPECT_EQ(none->indexOfFirst(s.value), 0);
        EXPECT_EQ(none->indexOfLast(s.value), 0);
    }
    CFRelease(equalToA);
}

TEST_F(ZRKCFArrayTest, EditingAnEditableArray) {
    const auto array = editable({a});
    array->append(c);
    // insert(1, b) puts b before c. value(0, c) then replaces a, so c is held twice.
    array->insert(1, b);
    EXPECT_EQ(array->values(), (Refs{a, b, c}));
    array->value(0, c);
    EXPECT_EQ(array->values(), (Refs{c, b, c}));
    array->exchange(0, 1);
    EXPECT_EQ(array->values(), (Refs{b, c, c}));
    // Removing index 2 drops one of the two c entries and its retain. That leaves c at 2: the
    // fixture's retain and the array's.
    array->remove(2);
    EXPECT_EQ(array->values(), (Refs{b, c}));
    EXPECT_EQ(CFGetRetainCount(c), 2);
    // A new value of 0 is not an element.
    array->append(0);
    array->insert(0, 0);
    array->value(0, 0);
    EXPECT_EQ(array->values(), (Refs{b, c}));
    // clear empties the array without setting an error.
    array->clear();
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(array->error(), 0);
}

TEST_F(ZRKCFArrayTest, IndexesOutsideTheArrayRaiseAndChangeNothing) {
    const auto array = editable({a, b});
    // Valid positions run from 0 to count-1 for insert, assign, remove and both positions of
    // exchange, so 2 and -1 are outside a two-element array. Each edit raises OutOfBoundsException
    // and leaves a, b as they were.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"insert at count", [&] { array->insert(2, c); }},
        {"insert below 0", [&] { array->insert(-1, c); }},
        {"assign at count", [&] { array->value(2, c); }},
        {"remove at count", [&] { array->remove(2); }},
        {"remove below 0", [&] { array->remove(-1); }},
        {"exchange with one out", [&] { array->exchange(0, 2); }},
        {"exchange with the other out", [&] { array->exchange(-1, 1); }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        EXPECT_THROW(edit(), OutOfBoundsException);
        EXPECT_EQ(array->values(), (Refs{a, b}));
    }
    // An empty editable array takes elements only through append.
    const auto empty = NewObject<ZRKCFArray>();
    EXPECT_THROW(empty->insert(0, a), OutOfBoundsException);
    empty->append(a);
    EXPECT_EQ(empty->values(), Refs{a});
}

TEST_F(ZRKCFArrayTest, AReadOnlyArrayOrAnEmptyWrapperIgnoresEveryEdit) {
    // The source is mutable and wrapped by retaining, yet the wrapper reports it as not editable.
    const CFTypeRef source = CFArrayCreateMutable();
    CFArrayAppendValue(source, a);
    const auto retained = NewObject<ZRKCFArray>(source, false, true);
    const auto readOnlyArray = readOnly({a});
    const auto none = holdingNothing();
    for (const ZRKCFArrayPtr& array : {retained, readOnlyArray, none}) {
        EXPECT_FALSE(array->isEditable());
        // Every edit is ignored without raising, including out-of-range ones and a null array,
        // which would raise on an editable array.
        array->append(b);
        array->insert(5, b);
        array->value(-3, b);
        array->remove(9);
        array->exchange(0, 7);
        array->append(readOnly({b}));
        array->append(ZRKCFArrayPtr());
        array->clear();
        // The count stays 1 for the two arrays holding a and 0 for the empty wrapper. Only the
        // empty wrapper carries -50, left from its construction.
        EXPECT_EQ(array->count(), array->isValid() ? 1 : 0);
        EXPECT_EQ(array->error(), none == array ? -50 : 0);
    }
    // The layer's array itself is mutable, but only its owner edits it.
    EXPECT_EQ(CFArrayGetCount(source), 1);
    CFRelease(source);
}

TEST_F(ZRKCFArrayTest, AppendingAnotherArray) {
    const auto array = editable({a});
    array->append(readOnly({b, c}));
    EXPECT_EQ(array->values(), (Refs{a, b, c}));
    // A wrapper holding nothing adds no elements.
    array->append(holdingNothing());
    EXPECT_EQ(array->count(), 3);
    // Appending the array to itself doubles its three elements to six, in the same order.
    array->append(array);
    EXPECT_EQ(array->values(), (Refs{a, b, c, a, b, c}));
    EXPECT_THROW(array->append(ZRKCFArrayPtr()), NilObjectException);
}

TEST_F(ZRKCFArrayTest, AddingMakesANewEditableArrayAndLeavesTheOperandsAlone) {
    for (const ZRKCFArrayPtr& first : {editable({a, b}), readOnly({a, b})}) {
        SCOPED_TRACE(first->isEditable());
        const auto second = readOnly({c});
        // operator+ returns a new editable array of the first operand's elements followed by the
        // second's, whether the first is editable or read-only.
        const ZRKCFArrayPtr sum = *first + second;
        ASSERT_TRUE(sum);
        EXPECT_TRUE(sum->isEditable());
        EXPECT_EQ(sum->values(), (Refs{a, b, c}));
        EXPECT_NE(static_cast<CFTypeRef>(*sum), static_cast<CFTypeRef>(*first));
        EXPECT_EQ(first->values(), (Refs{a, b}));
        EXPECT_EQ(second->values(), Refs{c});
        EXPECT_THROW(*first + ZRKCFArrayPtr(), NilObjectException);
    }
    // A first operand holding nothing gives a null pointer rather than an array.
    EXPECT_EQ(*holdingNothing() + readOnly({c}), nullptr);
}

TEST_F(ZRKCFArrayTest, TheListConstructorMakesAnArrayOfTheWrappersObjects) {
    // Each wrapped item is itself a one-element array, and the list constructor stores these array
    // objects, not their elements.
    const auto wrap = [](CFTypeRef ref) -> ZRKBaseCFObjectPtr {
        return NewObject<ZRKCFArray>(CFArrayCreate({ref}), false, false);
    };
    const std::vector<ZRKBaseCFObjectPtr> list = {wrap(a), wrap(b)};
    for (const bool copyMutable : {false, true}) {
        SCOPED_TRACE(copyMutable);
        const auto array = NewObject<ZRKCFArray>(list, copyMutable);
        ASSERT_TRUE(array->isValid());
        EXPECT_EQ(array->isEditable(), copyMutable);
        ASSERT_EQ(array->count(), 2);
        EXPECT_EQ(array->value(0), static_cast<CFTypeRef>(*list[0]));
        // The element is the wrapper's array, retained once more by the new array, which makes 2.
        EXPECT_EQ(CFGetRetainCount(array->value(0)), 2);

        const auto fromEmpty = NewObject<ZRKCFArray>(std::vector<ZRKBaseCFObjectPtr>{}, copyMutable);
        EXPECT_TRUE(fromEmpty->isValid());
        // An empty list gives an editable empty array even with copyMutable false.
        EXPECT_TRUE(fromEmpty->isEditable());
        EXPECT_EQ(fromEmpty->count(), 0);
    }
    const std::vector<ZRKBaseCFObjectPtr> withMissing = {list[0], nullptr};
    // A null entry throws, while an entry holding nothing makes the whole array invalid with -50.
    EXPECT_THROW(NewObject<ZRKCFArray>(withMissing, false), NilObjectException);
    const std::vector<ZRKBaseCFObjectPtr> withEmpty = {list[0], holdingNothing()};
    const auto refused = NewObject<ZRKCFArray>(withEmpty, true);
    EXPECT_FALSE(refused->isValid());
    EXPECT_EQ(refused->error(), -50);
    // With the arrays gone, the array of list[0] is back to the single retain it got in wrap.
    EXPECT_EQ(CFGetRetainCount(static_cast<CFTypeRef>(*list[0])), 1);
}

TEST_F(ZRKCFArrayTest, CopiesKeepTheSourcesEditability) {
    const auto editableSource = editable({a, b});
    const auto readOnlySource = readOnly({a, b});
    for (const ZRKCFArrayPtr& source : {editableSource, readOnlySource}) {
        SCOPED_TRACE(source->isEditable());
        const auto viaCopy = readOnly({c});
        // copy replaces the read-only {c}. The result takes the source's editability and is a
        // distinct but equal object.
        viaCopy->copy(source);
        const auto viaConstructor = NewObject<ZRKCFArray>(source);
        for (const ZRKCFArrayPtr& copy : {viaCopy, viaConstructor}) {
            EXPECT_TRUE(copy->isValid());
            EXPECT_EQ(copy->isEditable(), source->isEditable());
            EXPECT_NE(static_cast<CFTypeRef>(*copy), static_cast<CFTypeRef>(*source));
            EXPECT_TRUE(copy->isEqual(source));
            EXPECT_EQ(copy->error(), 0);
        }
        // Appending to the copy does not reach the source.
        viaCopy->append(c);
        EXPECT_EQ(source->count(), 2);
    }
}

TEST_F(ZRKCFArrayTest, CopyingFromTheWrongSource) {
    // Missing or not an array: -50, and what is held stays.
    const auto array = editable({a});
    // A null source, like a dictionary below, sets -50 but keeps a.
    array->copy(nullptr);
    EXPECT_EQ(array->error(), -50);
    EXPECT_EQ(array->values(), Refs{a});
    const auto target = editable({a});
    target->copy(NewObject<ZRKCFDictionary>());
    EXPECT_EQ(target->error(), -50);
    EXPECT_EQ(target->values(), Refs{a});
    // An array wrapper holding nothing: -50, and this wrapper lets go of its array.
    const auto emptied = editable({a});
    // A source array holding nothing also sets -50, but here the wrapper gives up its own array.
    emptied->copy(holdingNothing());
    EXPECT_EQ(emptied->error(), -50);
    EXPECT_FALSE(emptied->isValid());
    const auto byConstructor = NewObject<ZRKCFArray>(ZRKCFArrayPtr());
    EXPECT_FALSE(byConstructor->isValid());
    EXPECT_EQ(byConstructor->error(), -50);
}

TEST_F(ZRKCFArrayTest, AnArrayCopiedFromItselfKeepsItsElements) {
    for (const ZRKCFArrayPtr& array : {editable({a, b}), readOnly({a, b})}) {
        SCOPED_TRACE(array->isEditable());
        const bool wasEditable = array->isEditable();
        // Copying from itself keeps both the elements and the editability.
        array->copy(array);
        EXPECT_EQ(array->values(), (Refs{a, b}));
        EXPECT_EQ(array->isEditable(), wasEditable);
        // copyReference of its own reference keeps the elements and makes even the read-only
        // wrapper editable.
        array->copyReference(static_cast<CFTypeRef>(*array));
        EXPECT_EQ(array->values(), (Refs{a, b}));
        EXPECT_TRUE(array->isEditable());
    }
}

TEST_F(ZRKCFArrayTest, CopyReferenceOfNothingAndDefaultStatus) {
    const auto array = editable({a});
    // Reference 0 drops the held array and sets -50.
    array->copyReference(0);
    EXPECT_FALSE(array->isValid());
    EXPECT_FALSE(array->isEditable());
    EXPECT_EQ(array->error(), -50);
    // defaultStatus after the failure: a new empty editable array, the code kept.
    array->defaultStatus();
    EXPECT_TRUE(array->isValid());
    EXPECT_TRUE(array->isEditable());
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(array->error(), -50);
}

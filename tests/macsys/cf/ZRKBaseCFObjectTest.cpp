/*
 * Tests ZRKBaseCFObject, the wrapper of a single Core Foundation reference, through PlainCFObject.
 * The helpers make wrappers that adopt a reference (taking over the caller's retain), retain one
 * (adding their own) or hold none. The tests follow retain counts to show that the wrapper gives
 * up its own retain exactly once, whether through reset, destruction or a reference already
 * released elsewhere. They also check how queries, equality and type comparisons answer for empty
 * or failed wrappers, and which error code each leaves.
 */
#include "macsys/cf/ZRKBaseCFObject.h"
#include "macsys/cf/CFReferenceAlive.h"
#include "macsys/cf/ZRKCFArray.h"
#include "macsys/cf/ZRKCFDictionary.h"
#include "platform/CoreFoundation.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The base wrapper with its reference constructor and reset in reach, as a subclass has them.
class PlainCFObject : public ZRKBaseCFObject {
public:
    using ZRKBaseCFObject::Constructor;
    using ZRKBaseCFObject::reset;
};

using PlainPtr = std::shared_ptr<PlainCFObject>;

PlainPtr adopt(CFTypeRef ref) {
    // false means the wrapper takes over the caller's retain, so the caller must not release the
    // reference as well.
    return NewObject<PlainCFObject>(ref, false);
}

PlainPtr retain(CFTypeRef ref) {
    // true means the wrapper adds a retain of its own and releases only that one.
    return NewObject<PlainCFObject>(ref, true);
}

PlainPtr empty() {
    return NewObject<PlainCFObject>();
}

// Returns a reference whose object is already released, so any use of it raises, as alive checks.
CFTypeRef deadReference() {
    const CFTypeRef ref = CFStringCreateWithQString("gone");
    CFRelease(ref);
    return ref;
}

} // namespace

TEST(ZRKBaseCFObject, AWrapperGivesUpItsOwnReferenceExactlyOnce) {
    // Retained: the caller keeps its own retain.
    const CFTypeRef kept = CFStringCreateWithQString("kept");
    {
        const PlainPtr wrapper = retain(kept);
        EXPECT_TRUE(wrapper->isValid());
        // Worked through: creation gives a count of 1 and the wrapper's retain makes 2. Once the
        // wrapper is gone the count is back to 1.
        EXPECT_EQ(CFGetRetainCount(kept), 2);
        EXPECT_EQ(wrapper->retainCount(), 2u);
    }
    EXPECT_EQ(CFGetRetainCount(kept), 1);
    CFRelease(kept);

    // Adopted: the wrapper holds the only retain, and gives it up when it goes, so the object goes
    // with it instead of staying behind unreachable.
    const CFTypeRef adopted = CFStringCreateWithQString("adopted");
    {
        const PlainPtr wrapper = adopt(adopted);
        EXPECT_EQ(CFGetRetainCount(adopted), 1);
    }
    EXPECT_FALSE(alive(adopted));

    // reset gives it up once; a second reset, defaultStatus and destruction give up nothing more.
    const CFTypeRef shared = CFStringCreateWithQString("shared");
    {
        const PlainPtr wrapper = retain(shared);
        wrapper->reset();
        EXPECT_FALSE(wrapper->isValid());
        EXPECT_EQ(CFGetRetainCount(shared), 1);
        wrapper->reset();
        wrapper->defaultStatus();
        EXPECT_EQ(CFGetRetainCount(shared), 1);
    }
    EXPECT_EQ(CFGetRetainCount(shared), 1);
    CFRelease(shared);
}

TEST(ZRKBaseCFObject, AReferenceGivenUpBehindTheWrappersBackIsPassedOver) {
    const CFTypeRef ref = CFStringCreateWithQString("released elsewhere");
    // The wrapper's retain was released from outside. reset finds the reference dead and skips its
    // own release instead of raising.
    PlainPtr wrapper = adopt(ref);
    CFRelease(ref);
    EXPECT_NO_THROW(wrapper->reset());
    EXPECT_FALSE(wrapper->isValid());

    const CFTypeRef other = CFStringCreateWithQString("released elsewhere too");
    wrapper = adopt(other);
    CFRelease(other);
    // Destroying the wrapper through the shared pointer goes the same way.
    EXPECT_NO_THROW(wrapper.reset());
}

TEST(ZRKBaseCFObject, AReferenceThatIsNotThereIsABadArgument) {
    // CFTypeRef is an integer here. 0 and -5 name no object and the third reference was released.
    // Each gives an invalid wrapper with -50 and a null reference, whether adopted or retained.
    for (const CFTypeRef bad : {0, -5, deadReference()}) {
        SCOPED_TRACE(bad);
        for (const bool retained : {false, true}) {
            const PlainPtr wrapper = NewObject<PlainCFObject>(bad, retained);
            EXPECT_FALSE(wrapper->isValid());
            EXPECT_EQ(wrapper->error(), -50);
            EXPECT_EQ(static_cast<CFTypeRef>(*wrapper), 0);
        }
    }
    // Any kind is accepted.
    const PlainPtr number = adopt(CFNumberCreateInt32(7));
    EXPECT_EQ(number->typeID(), CFNumberGetTypeID());
    EXPECT_EQ(number->error(), 0);
}

TEST(ZRKBaseCFObject, DefaultStatusLetsGoButKeepsTheErrorCode) {
    const PlainPtr failed = NewObject<PlainCFObject>(0, false);
    // After defaultStatus the failed wrapper still holds nothing, but -50 stays readable.
    failed->defaultStatus();
    EXPECT_EQ(failed->error(), -50);
    EXPECT_FALSE(failed->isValid());
}

TEST(ZRKBaseCFObject, QueriesOnAnEmptyWrapperGiveZeroAndLeaveTheCodeAlone) {
    const PlainPtr none = empty();
    EXPECT_FALSE(none->isValid());
    // Every query of an empty wrapper gives zero or an empty string and sets no error. On a failed
    // wrapper the same queries leave -50 in place.
    EXPECT_EQ(none->hashCode(), 0u);
    EXPECT_EQ(none->retainCount(), 0u);
    EXPECT_EQ(none->allocatorRef(), 0);
    EXPECT_EQ(none->typeID(), 0u);
    EXPECT_EQ(none->objectRef(true), 0);
    EXPECT_EQ(none->objectRef(false), 0);
    EXPECT_EQ(none->description(), QString());
    EXPECT_EQ(none->error(), 0);

    const PlainPtr failed = NewObject<PlainCFObject>(0, true);
    failed->hashCode();
    failed->retainCount();
    EXPECT_EQ(failed->error(), -50);
}

TEST(ZRKBaseCFObject, ValidWrappersAnswerForTheirObject) {
    const CFTypeRef ref = CFStringCreateWithQString("text");
    const PlainPtr wrapper = adopt(ref);
    EXPECT_EQ(wrapper->typeID(), CFStringGetTypeID());
    EXPECT_EQ(wrapper->hashCode(), static_cast<std::uint32_t>(CFHash(ref)));
    EXPECT_EQ(wrapper->allocatorRef(), 0);
    EXPECT_EQ(static_cast<CFTypeRef>(*wrapper), ref);
    EXPECT_EQ(static_cast<QString>(*wrapper), QString());

    // A bare reference costs nothing; a retained one is the caller's to give up.
    EXPECT_EQ(wrapper->objectRef(false), ref);
    // objectRef(false) leaves the count at 1, while objectRef(true) raises it to 2. The test's
    // release brings it back, so the adopting wrapper's own release balances at the end.
    EXPECT_EQ(CFGetRetainCount(ref), 1);
    EXPECT_EQ(wrapper->objectRef(true), ref);
    EXPECT_EQ(CFGetRetainCount(ref), 2);
    CFRelease(ref);
}

TEST(ZRKBaseCFObject, DescriptionIsTheTypeLineThenTheObject) {
    const PlainPtr text = adopt(CFStringCreateWithQString("plain"));
    // The first line names the type. 2.5 prints as 2.5, and an array lists its elements between
    // parentheses with four-space indentation.
    EXPECT_EQ(text->description(), "CFString\nplain");
    EXPECT_EQ(text->descriptionLocalized(), text->description());
    const PlainPtr number = adopt(CFNumberCreateDouble(2.5));
    EXPECT_EQ(number->description(), "CFNumber\n2.5");
    const CFTypeRef one = CFNumberCreateInt32(1);
    const PlainPtr array = adopt(CFArrayCreate({one}));
    CFRelease(one);
    EXPECT_EQ(array->description(), "CFArray\n(\n    1\n)");
}

TEST(ZRKBaseCFObject, EqualityNeedsTwoValidWrappersOfEqualObjects) {
    const PlainPtr first = adopt(CFStringCreateWithQString("same"));
    const PlainPtr second = adopt(CFStringCreateWithQString("same"));
    const PlainPtr different = adopt(CFStringCreateWithQString("other"));
    const PlainPtr none = empty();
    // The two objects are distinct but have equal content, and they compare equal, so equality
    // looks at the objects rather than the references.
    EXPECT_NE(static_cast<CFTypeRef>(*first), static_cast<CFTypeRef>(*second));
    EXPECT_TRUE(first->isEqual(second));
    EXPECT_FALSE(first->isEqual(different));
    EXPECT_FALSE(first->isEqual(none));
    EXPECT_FALSE(none->isEqual(first));
    // An empty wrapper does not look at the other one, a missing one included.
    EXPECT_FALSE(none->isEqual(nullptr));
    // A valid wrapper throws NilObjectException for a null other wrapper.
    EXPECT_THROW(first->isEqual(nullptr), NilObjectException);
}

TEST(ZRKBaseCFObject, TypeComparisons) {
    const PlainPtr none = empty();
    const PlainPtr alsoNone = empty();
    EXPECT_TRUE(none->isSameType(alsoNone));
    // An empty wrapper is the same type as another empty wrapper and as reference 0, yet a null
    // wrapper still throws.
    EXPECT_TRUE(none->isSameType(0));
    EXPECT_THROW(none->isSameType(nullptr), NilObjectException);

    const PlainPtr text = adopt(CFStringCreateWithQString("a"));
    const CFTypeRef otherText = CFStringCreateWithQString("b");
    EXPECT_TRUE(text->isSameType(otherText));
    // A valid string wrapper matches another string reference but neither 0 nor an empty wrapper.
    EXPECT_FALSE(text->isSameType(0));
    EXPECT_FALSE(text->isSameType(none));
    CFRelease(otherText);

    // Array and dictionary wrappers answer their kind's type id whatever they hold.
    const auto array = NewObject<ZRKCFArray>();
    const auto emptyArray = NewObject<ZRKCFArray>(0, false, false);
    const auto dictionary = NewObject<ZRKCFDictionary>();
    const auto emptyDictionary = NewObject<ZRKCFDictionary>(0, false, false);
    EXPECT_TRUE(array->isSameType(emptyArray));
    EXPECT_FALSE(array->isSameType(dictionary));
    EXPECT_FALSE(emptyArray->isSameType(emptyDictionary));
    EXPECT_FALSE(emptyArray->isSameType(none));
}

TEST(ZRKBaseCFObject, CopyHereCopiesNothing) {
    const CFTypeRef ref = CFStringCreateWithQString("mine");
    const PlainPtr wrapper = adopt(ref);
    const PlainPtr source = adopt(CFStringCreateWithQString("theirs"));
    // copy on the base wrapper keeps its own reference with error 0, but still throws for a null
    // source.
    wrapper->copy(source);
    EXPECT_EQ(static_cast<CFTypeRef>(*wrapper), ref);
    EXPECT_EQ(wrapper->error(), 0);
    EXPECT_THROW(wrapper->copy(nullptr), NilObjectException);
}

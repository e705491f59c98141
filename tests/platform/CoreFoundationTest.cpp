/*
 * Exercises a handle-based object layer modelled on Core Foundation, where objects are named by
 * integer references, start with a retain count of one, and are destroyed by their last release.
 * After that, each listed function throws CFInvalidReferenceException for the reference. The tests
 * cover reference and type checks, the shared Boolean constants, value equality with hashes,
 * UTF-16 strings and UTF-8 conversion, numbers, byte data, and URLs with bases and file-system
 * paths. Tests release the objects they create, so a retain count read after a call shows whether
 * that call kept a retain. makeString and urlText come from the support header.
 */
#include "platform/CoreFoundation.h"
#include "platform/CoreFoundationTestSupport.h"

#include <QDir>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Builds a URL from Qt text, with an optional base where 0 means none. The URL is 0 if the text is
// refused.
CFTypeRef makeURL(const QString& text, CFTypeRef base = 0) {
    const CFTypeRef string = makeString(text);
    const CFTypeRef url = CFURLCreateWithString(string, base);
    // The temporary string is released at once, so the URL is the only new reference the caller
    // owns. The URL keeps its own retain on the string, as OnlyValidTextsBecomeUrls checks.
    CFRelease(string);
    return url;
}

// A reference that is certainly dead: the object was created and released.
CFTypeRef destroyedReference() {
    const CFTypeRef ref = makeString(QStringLiteral("gone"));
    // Releasing the only retain destroys the string. Since handles are not handed out again, the
    // returned value names no object for the rest of the run.
    CFRelease(ref);
    return ref;
}

} // namespace

// ---- Retain counting and references

TEST(CoreFoundationObjects, RetainAndReleaseCountAndTheLastReleaseKillsTheReference) {
    const CFTypeRef ref = makeString(QStringLiteral("text"));
    ASSERT_GT(ref, 0);
    // A new object starts at one. Each CFRetain returns the same reference and adds one, so two
    // retains give 3 and two releases bring it back to 1.
    EXPECT_EQ(CFGetRetainCount(ref), 1);
    EXPECT_EQ(CFRetain(ref), ref);
    EXPECT_EQ(CFRetain(ref), ref);
    EXPECT_EQ(CFGetRetainCount(ref), 3);
    CFRelease(ref);
    CFRelease(ref);
    EXPECT_EQ(CFGetRetainCount(ref), 1);
    EXPECT_EQ(CFStringGetQString(ref), QStringLiteral("text"));
    // This third release takes the count from 1 to 0 and destroys the string, so even asking for
    // the count throws.
    CFRelease(ref);
    EXPECT_THROW(CFGetRetainCount(ref), CFInvalidReferenceException);
}

// Creates 50 numbers, destroys the first and creates 50 more. The 99 live handles must be
// positive, pairwise different, and none may equal the destroyed one.
TEST(CoreFoundationObjects, HandlesArePositiveDistinctAndNotReusedAfterDestruction) {
    std::vector<CFTypeRef> refs;
    for (int i = 0; i < 50; ++i)
        refs.push_back(CFNumberCreateInt32(i));
    const CFTypeRef dead = refs.front();
    CFRelease(dead);
    refs.erase(refs.begin());
    for (int i = 0; i < 50; ++i)
        refs.push_back(CFNumberCreateInt32(i));
    std::vector<CFTypeRef> sorted = refs;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, std::adjacent_find returns end only when no two neighbours are equal, which
    // means no handle occurs twice.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const CFTypeRef ref : refs) {
        EXPECT_GT(ref, 0);
        EXPECT_NE(ref, dead);
    }
    for (const CFTypeRef ref : refs)
        CFRelease(ref);
}

// Every function given a reference that names no live object raises the layer's exception, with
// the reference in it, instead of crashing.
TEST(CoreFoundationObjects, ReferencesThatAreNotAliveRaiseInEveryFunction) {
    const CFTypeRef live = makeString(QStringLiteral("live"));
    const CFTypeRef array = CFArrayCreateMutable();
    const CFTypeRef dictionary = CFDictionaryCreateMutable();
    // Five bad references: zero, minus one, both extremes of CFTypeRef's range, and one whose
    // object was destroyed.
    const std::vector<CFTypeRef> badReferences = {0, -1, std::numeric_limits<CFTypeRef>::min(),
                                                  std::numeric_limits<CFTypeRef>::max(),
                                                  destroyedReference()};
    // Each entry pairs a trace label with a call that puts the bad reference in one argument
    // position. The live string, array and dictionary fill the other positions, so only the bad
    // argument can cause the throw.
    const std::vector<std::pair<const char*, std::function<void(CFTypeRef)>>> calls = {
        {"CFRetain", [](CFTypeRef r) { CFRetain(r); }},
        {"CFRelease", [](CFTypeRef r) { CFRelease(r); }},
        {"CFGetRetainCount", [](CFTypeRef r) { CFGetRetainCount(r); }},
        {"CFGetTypeID", [](CFTypeRef r) { CFGetTypeID(r); }},
        {"CFHash", [](CFTypeRef r) { CFHash(r); }},
        {"CFEqual first", [&](CFTypeRef r) { CFEqual(r, live); }},
        {"CFEqual second", [&](CFTypeRef r) { CFEqual(live, r); }},
        {"CFEqual both", [](CFTypeRef r) { CFEqual(r, r); }},
        {"CFStringGetLength", [](CFTypeRef r) { CFStringGetLength(r); }},
        {"CFStringGetCString",
         [](CFTypeRef r) {
             // The buffer only has to be a real one; the call is expected to throw on the
             // reference.
             char buffer[8];
             CFStringGetCString(r, buffer, sizeof buffer, kCFStringEncodingUTF8);
         }},
        {"CFBooleanGetValue", [](CFTypeRef r) { CFBooleanGetValue(r); }},
        {"CFNumberGetType", [](CFTypeRef r) { CFNumberGetType(r); }},
        {"CFDataGetLength", [](CFTypeRef r) { CFDataGetLength(r); }},
        {"CFURLCreateWithString string", [](CFTypeRef r) { CFURLCreateWithString(r, 0); }},
        {"CFURLGetString", [](CFTypeRef r) { CFURLGetString(r); }},
        {"CFURLCopyAbsoluteURL", [](CFTypeRef r) { CFURLCopyAbsoluteURL(r); }},
        {"CFArrayGetCount", [](CFTypeRef r) { CFArrayGetCount(r); }},
        {"CFArrayCreate", [](CFTypeRef r) { CFArrayCreate({r}); }},
        {"CFArrayAppendValue", [&](CFTypeRef r) { CFArrayAppendValue(array, r); }},
        {"CFDictionaryGetValue", [&](CFTypeRef r) { CFDictionaryGetValue(dictionary, r); }},
        {"CFDictionarySetValue", [&](CFTypeRef r) { CFDictionarySetValue(dictionary, live, r); }},
        {"CFBundleCopyBundleURL", [](CFTypeRef r) { CFBundleCopyBundleURL(r); }},
        {"CFBundleGetIdentifier", [](CFTypeRef r) { CFBundleGetIdentifier(r); }},
    };
    // Tries all 5 × 23 = 115 pairings of bad reference and call.
    for (const CFTypeRef bad : badReferences) {
        for (const auto& [name, call] : calls) {
            SCOPED_TRACE(std::string(name) + " with " + std::to_string(bad));
            try {
                call(bad);
                // Reached only when the call returned normally.
                ADD_FAILURE() << "no exception";
            } catch (const CFInvalidReferenceException& error) {
                // The exception must carry the exact bad value, not a normalised one.
                EXPECT_EQ(error.reference(), bad);
                EXPECT_FALSE(error.message().isEmpty());
            }
        }
    }
    // After all the failed calls, the array and dictionary are still empty and the live string
    // keeps a count of 1. A refused call adds nothing and retains nothing, not even the valid key
    // given to CFDictionarySetValue.
    EXPECT_EQ(CFArrayGetCount(array), 0);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 0);
    EXPECT_EQ(CFGetRetainCount(live), 1);
    CFRelease(array);
    CFRelease(dictionary);
    CFRelease(live);
}

TEST(CoreFoundationUrls, TheBaseIsOptionalButMustBeAliveWhenGiven) {
    const CFTypeRef string = makeString(QStringLiteral("a/"));
    // A base of 0 means no base and is accepted. A base of -1 or a destroyed base throws.
    const CFTypeRef url = CFURLCreateWithString(string, 0);
    EXPECT_GT(url, 0);
    EXPECT_THROW(CFURLCreateWithString(string, -1), CFInvalidReferenceException);
    EXPECT_THROW(CFURLCreateWithString(string, destroyedReference()), CFInvalidReferenceException);
    EXPECT_EQ(CFGetRetainCount(string), 2);
    CFRelease(url);
    CFRelease(string);
}

TEST(CoreFoundationObjects, TheExceptionBelongsToTheRuntimeExceptionFamily) {
    // EXPECT_THROW with RuntimeException passes only if the thrown exception can be caught as
    // RuntimeException, so handlers for that family also see reference errors.
    EXPECT_THROW(CFGetTypeID(0), RuntimeException);
}

// A live reference of the wrong kind is refused with the same exception as a dead one. The cases
// are a number as a string, a string as a Boolean, a number as a URL base, and a string as an
// array.
TEST(CoreFoundationObjects, AnObjectOfAnotherKindIsRefused) {
    const CFTypeRef number = CFNumberCreateInt32(1);
    const CFTypeRef string = makeString(QStringLiteral("1"));
    EXPECT_THROW(CFStringGetLength(number), CFInvalidReferenceException);
    EXPECT_THROW(CFBooleanGetValue(string), CFInvalidReferenceException);
    EXPECT_THROW(CFURLCreateWithString(string, number), CFInvalidReferenceException);
    EXPECT_THROW(CFArrayAppendValue(string, number), CFInvalidReferenceException);
    // Nothing was retained on the way.
    EXPECT_EQ(CFGetRetainCount(number), 1);
    EXPECT_EQ(CFGetRetainCount(string), 1);
    CFRelease(number);
    CFRelease(string);
}

// Every type id is non-zero, and each pair of the eight ids is compared once: 8 × 7 / 2 = 28
// comparisons.
TEST(CoreFoundationObjects, TypeIdsAreFixedDistinctAndNonZero) {
    const std::vector<CFTypeID> ids = {CFStringGetTypeID(),     CFURLGetTypeID(),    CFDataGetTypeID(),
                                       CFBooleanGetTypeID(),    CFNumberGetTypeID(), CFArrayGetTypeID(),
                                       CFDictionaryGetTypeID(), CFBundleGetTypeID()};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0u);
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_NE(ids[i], ids[j]);
    }

    // Each created object is paired with the id its kind should report, and it is released right
    // after the check.
    const std::vector<std::pair<CFTypeRef, CFTypeID>> objects = {
        {makeString(QStringLiteral("s")), CFStringGetTypeID()},
        {makeURL(QStringLiteral("http://example.com/")), CFURLGetTypeID()},
        {CFDataCreate(QByteArray("d")), CFDataGetTypeID()},
        {CFNumberCreateDouble(1.5), CFNumberGetTypeID()},
        {CFArrayCreateMutable(), CFArrayGetTypeID()},
        {CFDictionaryCreateMutable(), CFDictionaryGetTypeID()},
    };
    for (const auto& [ref, id] : objects) {
        EXPECT_EQ(CFGetTypeID(ref), id);
        CFRelease(ref);
    }
    // The Boolean constant is shared rather than created here, so it is checked apart and not
    // released.
    EXPECT_EQ(CFGetTypeID(kCFBooleanTrue()), CFBooleanGetTypeID());
}

// ---- Booleans

TEST(CoreFoundationBooleans, TheSharedConstantsAreStableAndSurviveAnyRelease) {
    const CFTypeRef yes = kCFBooleanTrue();
    const CFTypeRef no = kCFBooleanFalse();
    EXPECT_GT(yes, 0);
    EXPECT_GT(no, 0);
    EXPECT_NE(yes, no);
    EXPECT_EQ(kCFBooleanTrue(), yes);
    EXPECT_EQ(kCFBooleanFalse(), no);
    EXPECT_TRUE(CFBooleanGetValue(yes));
    EXPECT_FALSE(CFBooleanGetValue(no));

    // A shared constant may already hold retains from elsewhere, so the test reads its count first
    // instead of assuming 1.
    const CFIndex before = CFGetRetainCount(yes);
    CFRetain(yes);
    EXPECT_EQ(CFGetRetainCount(yes), before + 1);
    // Ten releases exceed any retain taken here, yet the count stops at 1 and the constant keeps
    // its value.
    for (int i = 0; i < 10; ++i)
        CFRelease(yes);
    EXPECT_EQ(CFGetRetainCount(yes), 1);
    EXPECT_TRUE(CFBooleanGetValue(yes));
    EXPECT_FALSE(CFEqual(yes, no));
}

// ---- Equality

TEST(CoreFoundationObjects, EqualityByValueWithMatchingHashes) {
    // Each case builds two fresh objects through factories, so every check owns its pair and
    // releases both.
    struct Case {
        const char* name;
        std::function<CFTypeRef()> first;
        std::function<CFTypeRef()> second;
        bool equal;
    };
    // Captured by value in two first factories; the base stays alive until the end of the test.
    const CFTypeRef sharedBase = makeURL(QStringLiteral("file:///base/"));
    // Numbers compare by value across kinds: int32 7 equals int64 7, 1 equals 1.0, and 0.0 equals
    // -0.0. But 2^53 + 1 = 9007199254740993 differs from the double 9007199254740992, its nearest
    // double, so the integer is not rounded before comparing. Objects of different kinds never
    // match here, such as true against 1 or string "x" against data "x". Data compares bytes after
    // a zero too, and URLs compare their text and their bases.
    const std::vector<Case> cases = {
        {"same text", [] { return makeString(QStringLiteral("abc")); },
         [] { return makeString(QStringLiteral("abc")); }, true},
        {"other text", [] { return makeString(QStringLiteral("abc")); },
         [] { return makeString(QStringLiteral("abd")); }, false},
        {"case differs", [] { return makeString(QStringLiteral("abc")); },
         [] { return makeString(QStringLiteral("ABC")); }, false},
        {"int32 and int64", [] { return CFNumberCreateInt32(7); }, [] { return CFNumberCreateInt64(7); },
         true},
        {"int32 and double", [] { return CFNumberCreateInt32(1); }, [] { return CFNumberCreateDouble(1.0); },
         true},
        {"fraction", [] { return CFNumberCreateInt32(1); }, [] { return CFNumberCreateDouble(1.5); }, false},
        {"beyond double precision", [] { return CFNumberCreateInt64((std::int64_t(1) << 53) + 1); },
         [] { return CFNumberCreateDouble(9007199254740992.0); }, false},
        {"zero and minus zero", [] { return CFNumberCreateDouble(0.0); },
         [] { return CFNumberCreateDouble(-0.0); }, true},
        {"Boolean and number", [] { return CFRetain(kCFBooleanTrue()); },
         [] { return CFNumberCreateInt32(1); }, false},
        {"string and data", [] { return makeString(QStringLiteral("x")); }, [] { return CFDataCreate("x"); },
         false},
        {"same bytes", [] { return CFDataCreate(QByteArray("a\0b", 3)); },
         [] { return CFDataCreate(QByteArray("a\0b", 3)); }, true},
        {"bytes after a zero", [] { return CFDataCreate(QByteArray("a\0b", 3)); },
         [] { return CFDataCreate(QByteArray("a\0c", 3)); }, false},
        {"same URL", [] { return makeURL(QStringLiteral("http://example.com/a")); },
         [] { return makeURL(QStringLiteral("http://example.com/a")); }, true},
        {"URL with and without base", [=] { return makeURL(QStringLiteral("a/"), sharedBase); },
         [] { return makeURL(QStringLiteral("a/")); }, false},
        {"URLs with equal bases", [=] { return makeURL(QStringLiteral("a/"), sharedBase); },
         [] {
             // This base equals sharedBase in value but is a different handle. It is released
             // here, so the URL keeps it alive, and equality of bases goes by value.
             const CFTypeRef base = makeURL(QStringLiteral("file:///base/"));
             const CFTypeRef url = makeURL(QStringLiteral("a/"), base);
             CFRelease(base);
             return url;
         },
         true},
    };
    // Checks both orders and that each object equals itself. Hashes are compared only for equal
    // pairs, since unequal objects may share a hash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFTypeRef a = c.first();
        const CFTypeRef b = c.second();
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        EXPECT_EQ(CFEqual(a, b), c.equal);
        EXPECT_EQ(CFEqual(b, a), c.equal);
        EXPECT_TRUE(CFEqual(a, a));
        if (c.equal) {
            EXPECT_EQ(CFHash(a), CFHash(b));
        }
        CFRelease(a);
        CFRelease(b);
    }
    CFRelease(sharedBase);
}

// ---- Strings

TEST(CoreFoundationStrings, LengthCountsUtf16CodeUnits) {
    // U+1F600 lies outside the Basic Multilingual Plane: two code units.
    const QString text = QStringLiteral("a\U0001F600\u00e9");
    const CFTypeRef string = makeString(text);
    // 'a' is one unit, U+1F600 is two and U+00E9 is one: 1 + 2 + 1 = 4.
    EXPECT_EQ(CFStringGetLength(string), 4);

    std::vector<UniChar> units(4, 0);
    // CFRangeMake takes a start and a length; (0, 4) copies every unit into the zero-filled
    // buffer.
    CFStringGetCharacters(string, CFRangeMake(0, 4), units.data());
    EXPECT_EQ(units, (std::vector<UniChar>{u'a', 0xD83D, 0xDE00, 0x00E9}));
    std::vector<UniChar> middle(2, 0);
    // Start 1 with length 2 takes the whole surrogate pair and nothing else.
    CFStringGetCharacters(string, CFRangeMake(1, 2), middle.data());
    EXPECT_EQ(middle, (std::vector<UniChar>{0xD83D, 0xDE00}));

    // Start 3 with length 2 would end at 5, past the length 4. A negative start is also out of
    // bounds, and a null buffer raises NilObjectException instead.
    EXPECT_THROW(CFStringGetCharacters(string, CFRangeMake(3, 2), units.data()), OutOfBoundsException);
    EXPECT_THROW(CFStringGetCharacters(string, CFRangeMake(-1, 1), units.data()), OutOfBoundsException);
    EXPECT_THROW(CFStringGetCharacters(string, CFRangeMake(0, 1), nullptr), NilObjectException);
    CFRelease(string);

    // QString() gives a real, empty string object, not 0.
    const CFTypeRef empty = makeString(QString());
    EXPECT_EQ(CFStringGetLength(empty), 0);
    CFRelease(empty);
}

TEST(CoreFoundationStrings, CreateWithCStringTakesUtf8AndRefusesEverythingElse) {
    const char* utf8 = "Gr\xC3\xBC\xC3\x9F"
                       "e \xF0\x9F\x98\x80";
    const CFTypeRef string = CFStringCreateWithCString(utf8, kCFStringEncodingUTF8);
    ASSERT_GT(string, 0);
    EXPECT_EQ(CFStringGetQString(string), QStringLiteral("Grüße \U0001F600"));
    // A newly created string has a single retain, owned by the caller.
    EXPECT_EQ(CFGetRetainCount(string), 1);
    CFRelease(string);

    // An encoding other than UTF-8 gives 0 rather than an exception.
    EXPECT_EQ(CFStringCreateWithCString("abc", kCFStringEncodingInvalidId), 0);
    EXPECT_EQ(CFStringCreateWithCString("abc", 0x0600), 0);
    // Malformed UTF-8 and a null pointer also give 0.
    EXPECT_EQ(CFStringCreateWithCString("\xC3(", kCFStringEncodingUTF8), 0);
    EXPECT_EQ(CFStringCreateWithCString("\xED\xA0\x80", kCFStringEncodingUTF8), 0);
    EXPECT_EQ(CFStringCreateWithCString(nullptr, kCFStringEncodingUTF8), 0);

    // An empty C string is valid input and yields a live string of length 0, unlike nullptr.
    const CFTypeRef empty = CFStringCreateWithCString("", kCFStringEncodingUTF8);
    ASSERT_GT(empty, 0);
    EXPECT_EQ(CFStringGetLength(empty), 0);
    CFRelease(empty);
}

TEST(CoreFoundationStrings, MaximumSizeForEncoding) {
    // The bound is three bytes per UTF-16 unit: 5 units give 15.
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(0, kCFStringEncodingUTF8), 0);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(5, kCFStringEncodingUTF8), 15);
    // An unknown encoding, a negative length, or a length whose times-three product would overflow
    // CFIndex all give kCFNotFound.
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(5, kCFStringEncodingInvalidId), kCFNotFound);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(-1, kCFStringEncodingUTF8), kCFNotFound);
    EXPECT_EQ(CFStringGetMaximumSizeForEncoding(std::numeric_limits<CFIndex>::max(), kCFStringEncodingUTF8),
              kCFNotFound);
}

TEST(CoreFoundationStrings, GetCStringNeedsRoomForTheTextAndItsZero) {
    // "é" takes 2 bytes and U+1F600 4 in UTF-8: 1 + 2 + 4 = 7 bytes, 8 with the zero.
    const QString text = QStringLiteral("a\u00e9\U0001F600");
    const CFTypeRef string = makeString(text);
    // The string has 4 UTF-16 units, so the bound is 12, enough for the 7 text bytes.
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8);
    ASSERT_GE(size, 7);

    std::vector<char> exact(8, 'x');
    ASSERT_TRUE(CFStringGetCString(string, exact.data(), 8, kCFStringEncodingUTF8));
    EXPECT_EQ(QString::fromUtf8(exact.data()), text);
    EXPECT_EQ(exact[7], '\0');

    // Seven bytes hold the text but not its zero, so the call fails. The untouched 'x' bytes show
    // it wrote nothing at all.
    std::vector<char> small(7, 'x');
    EXPECT_FALSE(CFStringGetCString(string, small.data(), 7, kCFStringEncodingUTF8));
    EXPECT_EQ(std::string(small.begin(), small.end()), std::string(7, 'x'));
    // A zero size, a null buffer or an unknown encoding each fail by returning false, without
    // throwing.
    EXPECT_FALSE(CFStringGetCString(string, small.data(), 0, kCFStringEncodingUTF8));
    EXPECT_FALSE(CFStringGetCString(string, nullptr, 100, kCFStringEncodingUTF8));
    EXPECT_FALSE(CFStringGetCString(string, exact.data(), 8, kCFStringEncodingInvalidId));
    CFRelease(string);

    char one = 'x';
    const CFTypeRef empty = makeString(QString());
    // An empty string still needs one byte, for its zero.
    EXPECT_TRUE(CFStringGetCString(empty, &one, 1, kCFStringEncodingUTF8));
    EXPECT_EQ(one, '\0');
    CFRelease(empty);

    // A lone surrogate has no UTF-8 form.
    const CFTypeRef broken = makeString(QString(QChar(0xD800)));
    std::vector<char> buffer(16, 'x');
    // The conversion fails despite 16 bytes of room.
    EXPECT_FALSE(CFStringGetCString(broken, buffer.data(), 16, kCFStringEncodingUTF8));
    CFRelease(broken);
}

// ---- Numbers

TEST(CoreFoundationNumbers, KindsAndConversions) {
    // For each number, the case holds its kind and, for each of the three targets, whether
    // conversion is exact and the value that must be written.
    struct Case {
        const char* name;
        CFTypeRef number;
        CFNumberType type;
        bool int32Exact;
        std::int32_t int32;
        bool int64Exact;
        std::int64_t int64;
        bool doubleExact;
        double real;
    };
    // Inexact results still write a value. 2^40 into int32 writes INT32_MAX, and 2^53 + 1 into
    // double writes 2^53. -2.75 into either integer writes -2, dropping the fraction toward zero.
    // 3.0 converts exactly to all three.
    const std::vector<Case> cases = {
        {"int32", CFNumberCreateInt32(-42), kCFNumberSInt32Type, true, -42, true, -42, true, -42.0},
        {"int64 in range", CFNumberCreateInt64(123), kCFNumberSInt64Type, true, 123, true, 123, true, 123.0},
        {"int64 too wide", CFNumberCreateInt64(std::int64_t(1) << 40), kCFNumberSInt64Type, false,
         std::numeric_limits<std::int32_t>::max(), true, std::int64_t(1) << 40, true, 1099511627776.0},
        {"int64 beyond double", CFNumberCreateInt64((std::int64_t(1) << 53) + 1), kCFNumberSInt64Type, false,
         std::numeric_limits<std::int32_t>::max(), true, (std::int64_t(1) << 53) + 1, false,
         9007199254740992.0},
        {"whole double", CFNumberCreateDouble(3.0), kCFNumberFloat64Type, true, 3, true, 3, true, 3.0},
        {"fraction", CFNumberCreateDouble(-2.75), kCFNumberFloat64Type, false, -2, false, -2, true, -2.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CFNumberGetType(c.number), c.type);
        std::int32_t int32 = 0;
        std::int64_t int64 = 0;
        double real = 0;
        // The return value tells exactness; the out value is checked even when it is false.
        EXPECT_EQ(CFNumberGetValue(c.number, &int32), c.int32Exact);
        EXPECT_EQ(int32, c.int32);
        EXPECT_EQ(CFNumberGetValue(c.number, &int64), c.int64Exact);
        EXPECT_EQ(int64, c.int64);
        EXPECT_EQ(CFNumberGetValue(c.number, &real), c.doubleExact);
        EXPECT_EQ(real, c.real);
        CFRelease(c.number);
    }
    const CFTypeRef number = CFNumberCreateInt32(1);
    // A null destination raises NilObjectException.
    EXPECT_THROW(CFNumberGetValue(number, static_cast<double*>(nullptr)), NilObjectException);
    CFRelease(number);
}

// ---- Data

TEST(CoreFoundationData, BytesRoundTripWithRanges) {
    // The length is given explicitly, so the zero bytes at both ends and the high bytes all count:
    // 7 bytes.
    const QByteArray bytes("\x00\x01\xFF\x80zz\x00", 7);
    const CFTypeRef data = CFDataCreate(bytes);
    ASSERT_EQ(CFDataGetLength(data), 7);
    // Filling with 0xAA first means any byte left unwritten would show in the comparison.
    std::vector<std::uint8_t> all(7, 0xAA);
    CFDataGetBytes(data, CFRangeMake(0, 7), all.data());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(all.data()), 7), bytes);
    std::vector<std::uint8_t> part(2, 0xAA);
    CFDataGetBytes(data, CFRangeMake(2, 2), part.data());
    EXPECT_EQ(part, (std::vector<std::uint8_t>{0xFF, 0x80}));
    // A zero-length range starting at the end, (7, 0), is accepted and copies nothing.
    CFDataGetBytes(data, CFRangeMake(7, 0), part.data());
    // (6, 2) ends at 8, past the length 7. A negative length is also out of bounds, and a null
    // destination raises NilObjectException.
    EXPECT_THROW(CFDataGetBytes(data, CFRangeMake(6, 2), all.data()), OutOfBoundsException);
    EXPECT_THROW(CFDataGetBytes(data, CFRangeMake(0, -1), all.data()), OutOfBoundsException);
    EXPECT_THROW(CFDataGetBytes(data, CFRangeMake(0, 1), nullptr), NilObjectException);
    CFRelease(data);

    const CFTypeRef empty = CFDataCreate(QByteArray());
    EXPECT_EQ(CFDataGetLength(empty), 0);
    CFRelease(empty);
}

// ---- URLs

TEST(CoreFoundationUrls, OnlyValidTextsBecomeUrls) {
    struct Case {
        QString text;
        bool valid;
    };
    // Accepted forms include a query with a fragment, a percent escape, a relative path and an
    // opaque scheme. Refused are empty text, an unescaped space in the host or path, a malformed
    // escape, and an unclosed bracket in the host.
    const std::vector<Case> cases = {
        {QStringLiteral("http://example.com/path?q=1#top"), true},
        {QStringLiteral("file:///tmp/a%20b/"), true},
        {QStringLiteral("Resources/"), true},
        {QStringLiteral("mailto:someone@example.com"), true},
        {QString(), false},
        {QStringLiteral("http://exa mple.com/"), false},
        {QStringLiteral("file:///tmp/a b"), false},
        {QStringLiteral("http://example.com/%zz"), false},
        {QStringLiteral("http://[::1/"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const CFTypeRef string = makeString(c.text);
        const CFTypeRef url = CFURLCreateWithString(string, 0);
        // A refused text yields 0, not an exception.
        EXPECT_EQ(url != 0, c.valid);
        if (url) {
            // The URL keeps the string it was made from and gives it without a retain for the caller.
            EXPECT_EQ(CFURLGetString(url), string);
            // 2 is the caller's retain plus the URL's.
            EXPECT_EQ(CFGetRetainCount(string), 2);
            // No base was given, so there is none to report.
            EXPECT_EQ(CFURLGetBaseURL(url), 0);
            CFRelease(url);
        }
        // Back to 1 whether the URL was released or never made, so a refused creation keeps no
        // retain.
        EXPECT_EQ(CFGetRetainCount(string), 1);
        CFRelease(string);
    }
}

TEST(CoreFoundationUrls, ARelativeUrlResolvesAgainstItsBase) {
    const CFTypeRef base = makeURL(QStringLiteral("file:///opt/Tarvex%20Timer/"));
    const CFTypeRef relative = makeURL(QStringLiteral("Resources/en.lproj/"), base);
    ASSERT_GT(relative, 0);
    // urlText returns the text as given, not resolved against the base.
    EXPECT_EQ(urlText(relative), QStringLiteral("Resources/en.lproj/"));
    EXPECT_EQ(CFURLGetBaseURL(relative), base);
    // The relative URL retains its base, so the count goes from 1 to 2.
    EXPECT_EQ(CFGetRetainCount(base), 2);

    const CFTypeRef absolute = CFURLCopyAbsoluteURL(relative);
    ASSERT_GT(absolute, 0);
    EXPECT_NE(absolute, relative);
    EXPECT_EQ(urlText(absolute), QStringLiteral("file:///opt/Tarvex%20Timer/Resources/en.lproj/"));
    EXPECT_EQ(CFURLGetBaseURL(absolute), 0);
    EXPECT_EQ(CFURLGetLocalPath(relative), QStringLiteral("/opt/Tarvex Timer/Resources/en.lproj"));

    // The URL holds its base: the caller's release does not end it.
    CFRelease(base);
    EXPECT_EQ(CFGetRetainCount(base), 1);
    // The relative URL held the last retain on base, so releasing it destroys the base too.
    CFRelease(relative);
    EXPECT_THROW(CFGetRetainCount(base), CFInvalidReferenceException);
    CFRelease(absolute);

    const CFTypeRef otherBase = makeURL(QStringLiteral("http://example.com/a/b"));
    // Against a base ending in b, "../c" resolves to c at the host root, because b is a last
    // segment rather than a directory.
    const CFTypeRef up = makeURL(QStringLiteral("../c"), otherBase);
    const CFTypeRef upAbsolute = CFURLCopyAbsoluteURL(up);
    EXPECT_EQ(urlText(upAbsolute), QStringLiteral("http://example.com/c"));
    // A non-file URL has no local path and gives an empty QString.
    EXPECT_EQ(CFURLGetLocalPath(up), QString());
    CFRelease(upAbsolute);
    CFRelease(up);
    CFRelease(otherBase);
}

TEST(CoreFoundationUrls, AnAbsoluteUrlDropsItsBaseAndCopiesAsItself) {
    const CFTypeRef base = makeURL(QStringLiteral("file:///base/"));
    const CFTypeRef url = makeURL(QStringLiteral("http://example.com/"), base);
    // Absolute text ignores the base: none is stored and none is retained, so the base's count
    // stays 1.
    EXPECT_EQ(CFURLGetBaseURL(url), 0);
    EXPECT_EQ(CFGetRetainCount(base), 1);

    // Copying an already absolute URL returns the same handle with one more retain, hence two
    // releases.
    const CFTypeRef copy = CFURLCopyAbsoluteURL(url);
    EXPECT_EQ(copy, url);
    EXPECT_EQ(CFGetRetainCount(url), 2);
    CFRelease(copy);
    CFRelease(url);
    CFRelease(base);
}

TEST(CoreFoundationUrls, FileSystemPathsRoundTrip) {
    struct Case {
        QString path;
        bool isDirectory;
        QString url;
        QString localPath;
    };
    // Spaces become %20. The directory flag adds a trailing slash to the URL, but local paths drop
    // it except for the root. Non-ASCII letters are percent-encoded as UTF-8 and '#' becomes %23.
    // A relative path is resolved against the current directory.
    const std::vector<Case> cases = {
        {QStringLiteral("/tmp/My Sounds/chime.oga"), false,
         QStringLiteral("file:///tmp/My%20Sounds/chime.oga"), QStringLiteral("/tmp/My Sounds/chime.oga")},
        {QStringLiteral("/tmp/Bundle"), true, QStringLiteral("file:///tmp/Bundle/"),
         QStringLiteral("/tmp/Bundle")},
        {QStringLiteral("/tmp/Bundle/"), true, QStringLiteral("file:///tmp/Bundle/"),
         QStringLiteral("/tmp/Bundle")},
        {QStringLiteral("/tmp/Gr\u00fc\u00dfe#1"), false, QStringLiteral("file:///tmp/Gr%C3%BC%C3%9Fe%231"),
         QStringLiteral("/tmp/Gr\u00fc\u00dfe#1")},
        {QStringLiteral("/"), true, QStringLiteral("file:///"), QStringLiteral("/")},
        {QStringLiteral("relative/file"), false,
         QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("relative/file")))
             .toString(QUrl::FullyEncoded),
         QDir::current().absoluteFilePath(QStringLiteral("relative/file"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const CFTypeRef path = makeString(c.path);
        const CFTypeRef url = CFURLCreateWithFileSystemPath(path, c.isDirectory);
        ASSERT_GT(url, 0);
        EXPECT_EQ(urlText(url), c.url);
        EXPECT_EQ(CFURLGetLocalPath(url), c.localPath);
        CFRelease(url);
        CFRelease(path);
    }
    const CFTypeRef empty = makeString(QString());
    // An empty path yields 0.
    EXPECT_EQ(CFURLCreateWithFileSystemPath(empty, false), 0);
    CFRelease(empty);
}

/*
 * Exercises Variant through its constructors, conversions and comparisons. It checks that each
 * stored value keeps its exact kind and that null object references become Nil. It also checks
 * that an object passed as a plain ObjectPtr lands in its specific kind and that text conversion
 * gives the forms saved files use. Further tests cover numeric and boolean conversion, equality
 * rules across kinds, objects being held by reference, and bounds checking in VariantArray.
 */
#include "platform/Dictionary.h"
#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "platform/VariantArray.h"

#include <gtest/gtest.h>

TEST(Variant, KeepsTheExactKindOfWhatWasStored) {
    struct Case {
        Variant value;
        VariantKind kind;
    };
    // A null pointer of any object type yields Nil, not that object's kind, so kind() alone tells
    // whether an object is present.
    const Case cases[] = {
        {Variant(), VariantKind::Nil},
        {Variant(nullptr), VariantKind::Nil},
        {Variant(std::int32_t{5}), VariantKind::Int32},
        {Variant(std::int64_t{5}), VariantKind::Int64},
        {Variant(5.0f), VariantKind::Single},
        {Variant(5.0), VariantKind::Double},
        {Variant(Currency{50000}), VariantKind::Currency},
        {Variant(true), VariantKind::Boolean},
        {Variant("text"), VariantKind::String},
        {Variant(QStringLiteral("text")), VariantKind::String},
        {Variant(Color{1, 2, 3}), VariantKind::Color},
        {Variant(Date(0.0)), VariantKind::Date},
        {Variant(std::make_shared<MemoryBlock>(4)), VariantKind::MemoryBlock},
        {Variant(std::make_shared<Picture>(2, 2)), VariantKind::Picture},
        {Variant(std::make_shared<Dictionary>()), VariantKind::Dictionary},
        {Variant(std::make_shared<VariantArray>(VariantKind::Int32)), VariantKind::Array},
        {Variant(FolderItem::fromPath("/tmp")), VariantKind::Object},
        // A null reference of any object kind is nil.
        {Variant(std::shared_ptr<Dictionary>()), VariantKind::Nil},
        {Variant(FolderItemPtr()), VariantKind::Nil},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.kind(), c.kind) << c.value.toString().toStdString();
}

TEST(Variant, AnObjectOfAKnownKindPassedAsObjectLandsInItsOwnKind) {
    ObjectPtr object = std::make_shared<Dictionary>();
    // The kind comes from the runtime type behind ObjectPtr, so a Dictionary stored as a plain
    // object reports Dictionary and converts back to the same pointer.
    EXPECT_EQ(Variant(object).kind(), VariantKind::Dictionary);
    EXPECT_EQ(Variant(object).toDictionary(), object);
}

TEST(Variant, ConvertsToTextTheWayFilesNeedIt) {
    struct Case {
        Variant value;
        const char* text;
    };
    const Case cases[] = {
        {Variant(), ""},
        {Variant(std::int32_t{-50}), "-50"},
        {Variant(std::int64_t{9007199254740993LL}), "9007199254740993"},
        {Variant(0.1), "0.1"},
        {Variant(1.0 / 3.0), "0.3333333333333333"},
        {Variant(86400.0), "86400"},
        {Variant(2.5f), "2.5"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(Currency{-12345}), "-1.2345"},
        {Variant(Currency{-5000}), "-0.5"},
        {Variant(Currency{20000}), "2"},
        {Variant(Color{255, 0, 16}), "&h00FF0010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.toString(), QString::fromUtf8(c.text));
}

TEST(Variant, DoubleTextReadsBackAsTheSameNumber) {
    // These values include -0.0 and the largest finite double. EXPECT_EQ treats -0.0 as equal to
    // 0.0, so the sign of zero is not checked. 0.30000000000000004 needs all seventeen digits.
    for (double value : {1234567.891, 1e-300, -0.0, 1.7976931348623157e308, 1.3e15, 0.30000000000000004}) {
        const Variant back(Variant(value).toString());
        EXPECT_EQ(back.toDouble(), value);
    }
}

TEST(Variant, NumberConversionsCutTowardZeroAndReadLeadingNumbers) {
    EXPECT_EQ(Variant(3.9).toInt32(), 3);
    // Conversion truncates toward zero, so -3.9 gives -3, not -4.
    EXPECT_EQ(Variant(-3.9).toInt32(), -3);
    // Text converts by its leading number, as Val does, and text with no number gives 0.
    EXPECT_EQ(Variant("12abc").toInt32(), 12);
    EXPECT_EQ(Variant("abc").toInt32(), 0);
    EXPECT_EQ(Variant(true).toInt32(), 1);
    EXPECT_DOUBLE_EQ(Variant(Currency{15000}).toDouble(), 1.5);
    EXPECT_TRUE(Variant("TRUE").toBool());
    EXPECT_TRUE(Variant("true").toBool());
    // Only the word true, in any case, converts to true. Nil converts to false.
    EXPECT_FALSE(Variant("yes").toBool());
    EXPECT_FALSE(Variant().toBool());
}

TEST(Variant, ToDateRefusesOtherKinds) {
    EXPECT_EQ(Variant(Date(12.5)).toDate().totalSeconds(), 12.5);
    // toDate does not convert numbers: a Double throws TypeMismatchException even though
    // Date(12.5) holds the same seconds.
    EXPECT_THROW(Variant(12.5).toDate(), TypeMismatchException);
}

TEST(Variant, EqualityComparesNumbersByValueTextsExactlyObjectsByIdentity) {
    EXPECT_EQ(Variant(std::int32_t{5}), Variant(std::int64_t{5}));
    EXPECT_EQ(Variant(std::int32_t{5}), Variant(5.0));
    // Numbers never equal text, even text spelling the same number, and text compares
    // case-sensitively.
    EXPECT_FALSE(Variant(std::int32_t{5}) == Variant("5"));
    EXPECT_FALSE(Variant("Key") == Variant("key"));
    EXPECT_EQ(Variant(), Variant(nullptr));
    // Nil equals Nil only, never zero.
    EXPECT_FALSE(Variant() == Variant(std::int32_t{0}));
    auto a = std::make_shared<Dictionary>();
    auto b = std::make_shared<Dictionary>();
    EXPECT_EQ(Variant(a), Variant(a));
    // Objects compare by identity, so two empty dictionaries are unequal.
    EXPECT_FALSE(Variant(a) == Variant(b));
}

TEST(Variant, ObjectsAreSharedNotCopied) {
    auto dictionary = std::make_shared<Dictionary>();
    const Variant held(dictionary);
    // A change made to the dictionary after it was stored is visible through the Variant, because
    // the Variant holds the same object.
    dictionary->setValue("k", 1);
    EXPECT_TRUE(held.toDictionary()->hasKey("k"));
    auto folder = FolderItem::fromPath("/tmp/x");
    EXPECT_EQ(Variant(folder).objectAs<FolderItem>(), folder);
    // objectAs yields null for the wrong type instead of throwing.
    EXPECT_EQ(Variant(folder).objectAs<Dictionary>(), nullptr);
}

TEST(VariantArray, AtOutsideTheArrayRaises) {
    VariantArray array(VariantKind::Int32, {Variant(1), Variant(2)});
    // upperBound is the last index, so an empty array reports -1. Any index outside 0 to
    // upperBound throws OutOfBoundsException.
    EXPECT_EQ(array.upperBound(), 1);
    EXPECT_EQ(array.at(1).toInt32(), 2);
    EXPECT_THROW(array.at(2), OutOfBoundsException);
    EXPECT_THROW(array.at(-1), OutOfBoundsException);
    EXPECT_EQ(VariantArray().upperBound(), -1);
}

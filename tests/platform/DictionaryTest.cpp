/*
 * Tests for Dictionary as an ordered map. Entries keep the order of their first insertion, and
 * replacing a value leaves the entry in its place. Removing a key and adding it again puts it
 * last. Integer and floating numbers name one key, while text "5" is a separate key.
 */
#include "platform/Dictionary.h"
#include "platform/RuntimeException.h"

#include <gtest/gtest.h>

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
    Dictionary d;
    d.setValue("b", 1);
    d.setValue("a", 2);
    d.setValue("c", 3);
    // Replacing "a" keeps it at index 1, as valueAt(1) shows, and the count stays 3.
    d.setValue("a", 20);
    ASSERT_EQ(d.count(), 3u);
    const auto keys = d.keys();
    EXPECT_EQ(keys[0].toString(), "b");
    EXPECT_EQ(keys[1].toString(), "a");
    EXPECT_EQ(keys[2].toString(), "c");
    EXPECT_EQ(d.value("a").toInt32(), 20);
    EXPECT_EQ(d.valueAt(1).toInt32(), 20);
}

TEST(Dictionary, NumberAndTextKeysAreDifferentKeys) {
    Dictionary d;
    d.setValue(std::int32_t{5}, "number");
    d.setValue("5", "text");
    EXPECT_EQ(d.count(), 2u);
    EXPECT_EQ(d.value(std::int32_t{5}).toString(), "number");
    // The double 5.0 finds the entry stored under the integer 5.
    EXPECT_EQ(d.value(5.0).toString(), "number");
    EXPECT_EQ(d.value("5").toString(), "text");
}

TEST(Dictionary, MissingKeysRaiseOrFallBack) {
    Dictionary d;
    // A nil value still makes a present key: hasKey is true, and value answers nil rather than
    // raising.
    d.setValue("present", Variant());
    EXPECT_TRUE(d.hasKey("present"));
    EXPECT_TRUE(d.value("present").isNil());
    EXPECT_THROW(d.value("absent"), KeyNotFoundException);
    // lookup answers its fallback where value raises.
    EXPECT_EQ(d.lookup("absent", 7).toInt32(), 7);
    EXPECT_THROW(d.remove("absent"), KeyNotFoundException);
    // Only index 0 exists, so keyAt(1) raises out of bounds.
    EXPECT_THROW(d.keyAt(1), OutOfBoundsException);
}

TEST(Dictionary, RemoveKeepsTheOrderOfTheRest) {
    Dictionary d;
    for (const char* key : {"a", "b", "c", "d"})
        d.setValue(key, key);
    d.remove("b");
    // Re-adding b after its removal puts it last, not back in its old place.
    d.setValue("b", "again");
    std::vector<QString> keys;
    for (const Variant& key : d.keys())
        keys.push_back(key.toString());
    EXPECT_EQ(keys, (std::vector<QString>{"a", "c", "d", "b"}));
}

// What hostile and damaged documents do to the XML model, the object-layer property lists and the
// dictionary behind every value tree: deep nesting is refused, many children and keys read whole.
#include "platform/CoreFoundation.h"
#include "platform/Dictionary.h"
#include "platform/NestingLimit.h"
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// depth elements "open" nested in one another, the innermost holding text.
QByteArray nested(int depth, const QByteArray& open = "a", const QByteArray& inner = "x") {
    // The openings and the closings are built in two separate loops so that the tags pair up;
    // nested(2) gives the declaration followed by <a><a>x</a></a>.
    QByteArray text = "<?xml version=\"1.0\"?>";
    for (int i = 0; i < depth; ++i)
        text += "<" + open + ">";
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += "</" + open + ">";
    return text;
}

// Counts levels by following first children down from the document element; the walk stops at the
// text node inside the innermost element, so nested(3) yields 3.
int depthOf(const XmlDocument& document) {
    int depth = 0;
    for (XmlNode node = document.documentElement(); !node.isNull() && node.type() == XmlNodeType::Element;
         node = node.firstChild())
        ++depth;
    return depth;
}

TEST(XmlLimitsTest, ElementsNestedToTheLimitLoadAndSaveAndOneMoreLevelIsRefused) {
    XmlDocument document;
    document.loadBytes(nested(kMaximumNestingDepth));
    EXPECT_EQ(depthOf(document), kMaximumNestingDepth);
    XmlDocument again;
    // Reading back what toString wrote checks that the writer emits nothing deeper than the reader
    // accepted at exactly the limit.
    again.loadBytes(document.toString().toUtf8());
    EXPECT_EQ(depthOf(again), kMaximumNestingDepth) << "what the reader accepts, the writer writes";

    // One level over the limit, then far past it; every depth must fail in the same way.
    for (const int depth : {kMaximumNestingDepth + 1, 16000, 100000}) {
        XmlDocument refused;
        // A small document is loaded first so that the check after the catch can show the earlier
        // content survives a refused load.
        refused.loadXml("<kept/>");
        try {
            refused.loadBytes(nested(depth));
            // Reached only when loadBytes returned without throwing.
            ADD_FAILURE() << depth << " levels were read";
        } catch (const XmlException& e) {
            EXPECT_EQ(e.errorNumber(), XmlException::NotWellFormed);
            EXPECT_TRUE(e.message().contains(QString::number(kMaximumNestingDepth)))
                << e.message().toStdString();
        }
        // Runs on both paths, after a throw or after the recorded failure.
        EXPECT_EQ(refused.documentElement().name(), "kept") << "a refused load changes nothing";
    }
}

TEST(XmlLimitsTest, ManyChildrenAreReadInOrderAndWalkedBySiblings) {
    constexpr int count = 50000;
    QByteArray text = "<STATUS>";
    for (int i = 0; i < count; ++i)
        text += "<c n=\"" + QByteArray::number(i) + "\"/>\n";
    text += "</STATUS>";
    XmlDocument document;
    document.loadBytes(text);
    int seen = 0;
    for (XmlNode child = document.documentElement().firstChild(); !child.isNull();
         child = child.nextSibling()) {
        // ASSERT ends the test at the first mismatch instead of reporting up to 50000 of them.
        ASSERT_EQ(child.attribute("n"), QString::number(seen));
        ++seen;
    }
    EXPECT_EQ(seen, count);
    // The parent link of the last of 50000 children must still lead back to the root.
    EXPECT_EQ(document.documentElement().lastChild().parent(), document.documentElement());
}

// The object-layer reader with its error text.
CFTypeRef parsePlist(const QByteArray& xml, QString* message) {
    // The data wrapper is released as soon as parsing is done. The caller owns the returned root.
    // message is written only when an error is reported, so otherwise it keeps whatever it held
    // before.
    const CFTypeRef data = CFDataCreate(xml);
    CFTypeRef error = 0;
    const CFTypeRef root = CFPropertyListCreateFromXMLData(data, kCFPropertyListImmutable, &error);
    CFRelease(data);
    if (error) {
        *message = CFStringGetQString(error);
        CFRelease(error);
    }
    return root;
}

QByteArray bytesOf(CFTypeRef data) {
    // The array is sized from the data's length first, then the whole range is copied into it.
    QByteArray bytes(CFDataGetLength(data), '\0');
    CFDataGetBytes(data, CFRange{0, CFDataGetLength(data)}, reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

// Nests empty arrays inside the plist element, which is itself one more level: plistArrays(2) is
// three levels deep.
QByteArray plistArrays(int arrays) {
    QByteArray body;
    for (int i = 0; i < arrays; ++i)
        body += "<array>";
    for (int i = 0; i < arrays; ++i)
        body += "</array>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

TEST(XmlLimitsTest, ObjectLayerPropertyListsAreReadAndWrittenToTheLimitOnly) {
    QString message;
    // kMaximumNestingDepth arrays plus the plist element is one level over the limit; 8000 and
    // 16000 go far past it. Each is refused with a message that names the limit.
    for (const int arrays : {kMaximumNestingDepth, 8000, 16000}) {
        EXPECT_EQ(parsePlist(plistArrays(arrays), &message), 0u) << arrays;
        EXPECT_TRUE(message.contains(QString::number(kMaximumNestingDepth))) << message.toStdString();
    }

    // The deepest list that reads (the "plist" element takes one level) writes back as it was.
    const CFTypeRef deepest = parsePlist(plistArrays(kMaximumNestingDepth - 1), &message);
    // The steps below need deepest, so the test stops here if it is null.
    ASSERT_NE(deepest, 0u) << message.toStdString();
    const CFTypeRef written = CFPropertyListCreateXMLData(deepest);
    ASSERT_NE(written, 0u);
    const CFTypeRef back = parsePlist(bytesOf(written), &message);
    ASSERT_NE(back, 0u) << message.toStdString();
    // The written bytes must parse back into a tree equal to the one that was written.
    EXPECT_TRUE(CFEqual(deepest, back));
    CFRelease(back);
    CFRelease(written);

    // One more level made in memory is not written: it could not be read back.
    const CFTypeRef deeper = CFArrayCreate({deepest});
    EXPECT_EQ(CFPropertyListCreateXMLData(deeper), 0u);
    CFRelease(deeper);
    CFRelease(deepest);
}

TEST(XmlLimitsTest, ObjectLayerDatesOutsideTheCalendarAreNotWritten) {
    // 1e300 seconds lies far outside any calendar date, so writing must fail instead of producing
    // text.
    const CFTypeRef date = CFDateCreate(1e300);
    EXPECT_EQ(CFPropertyListCreateXMLData(date), 0u);
    CFRelease(date);
}

TEST(XmlLimitsTest, DictionariesOfManyTextKeysKeepOrderAndReplaceInPlace) {
    Dictionary dictionary;
    constexpr int count = 100000;
    // Inserts k0 to k99999 in order, each holding its own index as an int.
    for (int i = 0; i < count; ++i)
        dictionary.setValue(QStringLiteral("k%1").arg(i), i);
    // Setting an existing key keeps the count at 100000, and valueAt(7) shows the new value stays
    // at k7's original position.
    dictionary.setValue(QStringLiteral("k7"), QStringLiteral("seven"));
    ASSERT_EQ(dictionary.count(), static_cast<std::size_t>(count));
    EXPECT_EQ(dictionary.valueAt(7).toString(), "seven");
    EXPECT_EQ(dictionary.value(QStringLiteral("k99999")).toInt32(), 99999);

    dictionary.remove(QStringLiteral("k0"));
    // Removing the first entry shifts positions, so position 0 now holds k1.
    EXPECT_EQ(dictionary.keyAt(0).toString(), "k1");
    // Lookup by key still finds k7 after the shift, so it does not rest on the old positions.
    EXPECT_EQ(dictionary.lookup(QStringLiteral("k7"), Variant()).toString(), "seven")
        << "found after removal";
    EXPECT_FALSE(dictionary.hasKey(QStringLiteral("k0")));

    // Other keys compare as Variants do: numbers by value, apart from texts.
    dictionary.setValue(std::int32_t{5}, QStringLiteral("int"));
    // The double 5.0 equals the Int32 5 as a key, so this replaces the earlier entry instead of
    // adding one.
    dictionary.setValue(5.0, QStringLiteral("double"));
    EXPECT_EQ(dictionary.value(std::int32_t{5}).toString(), "double");
    EXPECT_EQ(dictionary.value(QStringLiteral("k5")).toInt32(), 5);
    // The text "5" does not match the numeric key 5.
    EXPECT_FALSE(dictionary.hasKey(QStringLiteral("5")));
    dictionary.clear();
    EXPECT_FALSE(dictionary.hasKey(QStringLiteral("k7")));

    // Whole-number keys, as a combined action numbers its steps: Int32 and Int64 of one value are
    // one key.
    Dictionary steps;
    for (std::int32_t i = 1; i <= count; ++i)
        steps.setValue(i, QStringLiteral("step"));
    // The long long 100000 matches the Int32 key 100000, so the count stays at 100000 and the
    // value becomes "last".
    steps.setValue(static_cast<long long>(count), QStringLiteral("last"));
    ASSERT_EQ(steps.count(), static_cast<std::size_t>(count));
    EXPECT_EQ(steps.value(count).toString(), "last");
    // The text form of a number is a different key from the number itself.
    EXPECT_FALSE(steps.hasKey(QString::number(count)));
    steps.remove(1);
    // After Int32 1 is removed, a long long 2 still finds the Int32 key 2.
    EXPECT_EQ(steps.value(static_cast<long long>(2)).toString(), "step");
}

} // namespace

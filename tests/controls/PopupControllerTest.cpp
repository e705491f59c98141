/*
 * Tests how popup controllers fill their rows from an XML catalogue file. Each popup keeps only
 * items of its own type, makes one row per text label tagged with the item's value, turns
 * separator items into "-" rows and drops one separator at each end. The helpers build catalogue
 * text and read back a popup's rows and tags. The fixture writes each catalogue into a temporary
 * folder and opens both popups before every test. Further tests cover names compared without case,
 * missing files passed over silently, one reported message for text that is not XML, and selecting
 * a row by action name or by value.
 */
#include "controls/PopUpMenuActions.h"
#include "controls/PopupLogRates.h"
#include "platform/XmlException.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds one item element with a type and value attribute and one Label child per label. The texts
// go in as they stand, so callers pass plain words, and markup is written out by hand where a test
// needs it.
QString item(const QString& type, const QString& value, const QStringList& labels) {
    QString text = QStringLiteral("<Item type=\"%1\" value=\"%2\">").arg(type, value);
    for (const QString& label : labels)
        text += QStringLiteral("<Label>%1</Label>").arg(label);
    return text + QStringLiteral("</Item>");
}

// A separator item carries neither a value nor labels.
QString separator() {
    return QStringLiteral("<Item type=\"Separator\"/>");
}

// Reads every row's text in order, so that a whole popup can be compared in one expectation.
QStringList rows(const PopupMenu& popup) {
    QStringList texts;
    for (int index = 0; index < popup.ListCount(); ++index)
        texts.append(popup.List(index));
    return texts;
}

// A nil tag is written as "nil", which keeps separator rows apart from rows tagged with text when
// whole lists are compared.
QStringList tags(const PopupMenu& popup) {
    QStringList texts;
    for (int index = 0; index < popup.ListCount(); ++index)
        texts.append(popup.RowTag(index).isNil() ? QStringLiteral("nil") : popup.RowTag(index).toString());
    return texts;
}

} // namespace

// Catalogue files in a temporary folder, and the two popups opened as their holders open them.
class PopupControllerTest : public DialogFixture {
protected:
    // The folder is checked before any test writes into it. Both popups are opened here, as their
    // holders open them, so every test loads into open popups.
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        actions.open();
        rates.open();
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // that return void.
    FolderItemPtr write(const QString& name, const QByteArray& text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return FolderItem::fromPath(path);
    }

    // Every call writes to the same name, catalogue.xml, so a later catalogue replaces the earlier
    // one on disk.
    FolderItemPtr catalogue(const QString& items) {
        return write(
            QStringLiteral("catalogue.xml"),
            (QStringLiteral("<?xml version=\"1.0\"?><Items>") + items + QStringLiteral("</Items>")).toUtf8());
    }

    // QTemporaryDir removes the folder and the files written into it when the fixture is
    // destroyed.
    QTemporaryDir folder;
    PopUpMenuActions actions;
    PopupLogRates rates;
};

// Trace: separator, A with two labels, separator, separator, B, separator. Dropping the first and
// last separators leaves the two inner ones. The two label rows share the tag ActionA, and
// separators have nil tags. Loading selects no row (index -1) and raises no message.
TEST_F(PopupControllerTest, OneSeparatorIsDroppedAtEachEndAndInnerOnesStay) {
    actions.Load(catalogue(separator() + item("Action", "ActionA", {"A one", "A two"}) + separator() +
                           separator() + item("Action", "ActionB", {"B"}) + separator()));

    EXPECT_EQ(rows(actions), (QStringList{"A one", "A two", "-", "-", "B"}));
    EXPECT_EQ(tags(actions), (QStringList{"ActionA", "ActionA", "nil", "nil", "ActionB"}));
    EXPECT_EQ(actions.ListIndex(), -1);
    EXPECT_TRUE(dialogs().messages.empty());
}

// With two separators at each end, only the outermost one goes, so one "-" row stays on either
// side of A.
TEST_F(PopupControllerTest, OnlyOneSeparatorGoesAtEachEnd) {
    actions.Load(
        catalogue(separator() + separator() + item("Action", "A", {"A"}) + separator() + separator()));

    EXPECT_EQ(rows(actions), (QStringList{"-", "A", "-"}));
}

// A second popup with displaySpecialAction off loads the same file. It leaves out the
// CombinedAction row but keeps both separators around it, which puts two "-" rows next to each
// other. The fixture's popup keeps the row.
TEST_F(PopupControllerTest, TheSpecialKindIsLeftOutOnlyWhereSpecialActionsAreNotShown) {
    const FolderItemPtr file = catalogue(item("Action", "ActionNone", {"None"}) + separator() +
                                         item("Action", "CombinedAction", {"Multiple"}) + separator() +
                                         item("Action", "LogStatus", {"Log"}));
    PopUpMenuActions comboRow;
    comboRow.displaySpecialAction = false;

    comboRow.Load(file);
    actions.Load(file);

    EXPECT_EQ(rows(comboRow), (QStringList{"None", "-", "-", "Log"}));
    EXPECT_EQ(rows(actions), (QStringList{"None", "-", "Multiple", "-", "Log"}));
}

// The actions popup takes only "Action" items and the rates popup only "time" items. Neither takes
// the "Other" item or the item without a type attribute. A rates row is tagged with the value's
// text, "3600".
TEST_F(PopupControllerTest, EachPopupListsOnlyItsOwnItemType) {
    const FolderItemPtr file =
        catalogue(item("time", "3600", {"Hourly"}) + item("Action", "ActionPing", {"Ping"}) +
                  item("Other", "x", {"Other"}) +
                  QStringLiteral("<Item value=\"untyped\"><Label>No type</Label></Item>"));

    actions.Load(file);
    rates.Load(file);

    EXPECT_EQ(rows(actions), QStringList{"Ping"});
    EXPECT_EQ(rows(rates), QStringList{"Hourly"});
    EXPECT_EQ(tags(rates), QStringList{"3600"});
}

// The base controller has no item type of its own, so it matches neither the untyped item nor the
// "time" item.
TEST_F(PopupControllerTest, APopupWithoutItemTypeListsNothing) {
    PopupController plain;
    plain.Load(catalogue(QStringLiteral("<Item value=\"untyped\"><Label>No type</Label></Item>") +
                         item("time", "60", {"Minute"})));

    EXPECT_EQ(plain.ListCount(), 0);
}

// The first item gives one row, "Kept". The empty Label gives none, and so does the Label holding
// a b element, even though it also holds text. The Name element is not a label.
TEST_F(PopupControllerTest, OnlyLabelsHoldingTextGiveRows) {
    actions.Load(catalogue(QStringLiteral("<Item type=\"Action\" value=\"A\">"
                                          "<Label/><Label><b>bold</b> text</Label><Name>Not a label</Name>"
                                          "<Label>Kept</Label></Item>"
                                          "<Item type=\"Action\" value=\"B\"><Label>-</Label></Item>") +
                           item("Action", "C", {"After"})));

    // A "-" label inside the list reads as a separator and stays.
    EXPECT_EQ(rows(actions), (QStringList{"Kept", "-", "After"}));

    // Here the "-" label is the first row, so it is dropped like a leading separator and only
    // "After" remains.
    PopUpMenuActions leading;
    leading.Load(catalogue(item("Action", "B", {"-"}) + item("Action", "C", {"After"})));
    EXPECT_EQ(rows(leading), QStringList{"After"});
}

// The root is "items" in lower case, the items are named "entry", and the labels and type values
// are in mixed case. All three items are still read. The upper-case TYPE attribute holding "x"
// does not keep the first item out.
TEST_F(PopupControllerTest, NamesTypesAndTheRootCompareWithoutCase) {
    actions.Load(write(QStringLiteral("mixed.xml"),
                       "<items><entry TYPE=\"x\" type=\"aCtIoN\" value=\"Ping\">"
                       "<LABEL>Ping</LABEL></entry>"
                       "<entry type=\"SEPARATOR\"/>"
                       "<entry type=\"action\" value=\"X\"><label>X</label></entry>"
                       "</items>"));

    EXPECT_EQ(rows(actions), (QStringList{"Ping", "-", "X"}));
}

// Two loads into the same popup. A root named other than Items gives nothing, and items nested one
// level down inside a Group are not read. Neither case raises a message.
TEST_F(PopupControllerTest, AnotherRootOrOnlyNestedItemsGiveNoRows) {
    actions.Load(write(QStringLiteral("other.xml"), "<Catalogue><Item type=\"Action\" value=\"A\">"
                                                    "<Label>A</Label></Item></Catalogue>"));
    actions.Load(write(QStringLiteral("nested.xml"), "<Items><Group><Item type=\"Action\" value=\"A\">"
                                                     "<Label>A</Label></Item></Group></Items>"));

    EXPECT_EQ(actions.ListCount(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

// Load appends to the rows already present and does not clear them first.
TEST_F(PopupControllerTest, RowsAlreadyPresentStay) {
    actions.AddRow(QStringLiteral("Earlier"));
    actions.Load(catalogue(item("Action", "A", {"A"})));

    EXPECT_EQ(rows(actions), (QStringList{"Earlier", "A"}));
}

// Both a null file and a path with no file behind it leave the popup empty and show no dialog.
TEST_F(PopupControllerTest, AMissingFileIsPassedOverSilently) {
    actions.Load(nullptr);
    actions.Load(FolderItem::fromPath(folder.filePath(QStringLiteral("missing.xml"))));

    EXPECT_EQ(actions.ListCount(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

// A file that does not parse gives exactly one message. It ends with a newline, "Code: " and the
// parser's error code, and the parser's own text comes before that first newline (index > 0).
TEST_F(PopupControllerTest, AFileThatIsNotXmlIsReportedOnceWithItsCode) {
    actions.Load(write(QStringLiteral("broken.xml"), "this is not <xml"));

    EXPECT_EQ(actions.ListCount(), 0);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    const QString message = dialogs().messages.front().message;
    EXPECT_TRUE(message.endsWith(QStringLiteral("\nCode: %1").arg(XmlException::NotWellFormed)))
        << message.toStdString();
    EXPECT_GT(message.indexOf(QLatin1Char('\n')), 0) << "the parser's message comes first";
}

// The rows are None 0, "-" 1, Ping 2, Log 3. Each Change records the index at the moment it is
// raised.
TEST_F(PopupControllerTest, SelectActionFindsTheKindOrKeepsTheSelection) {
    actions.Load(catalogue(item("Action", "ActionNone", {"None"}) + separator() +
                           item("Action", "ActionPing", {"Ping"}) + item("Action", "LogStatus", {"Log"})));
    QList<int> changes;
    QObject::connect(&actions, &PopupMenu::Change, [&] { changes.append(actions.ListIndex()); });

    // "actionping" finds the ActionPing row although the case differs.
    actions.SelectAction(QStringLiteral("actionping"));
    EXPECT_EQ(actions.ListIndex(), 2);
    // An unlisted name keeps row 2 and raises no Change. That is why only three changes (2, 0, 3)
    // are expected from four calls.
    actions.SelectAction(QStringLiteral("CombinedAction")); // not listed
    EXPECT_EQ(actions.ListIndex(), 2);
    actions.SelectAction(QString());
    EXPECT_EQ(actions.ListIndex(), 0);
    actions.SelectAction(QStringLiteral("LogStatus"));

    EXPECT_EQ(changes, (QList<int>{2, 0, 3}));
}

// Rows are tagged "3600", "86400" and "604800". Whole numbers, doubles, long longs and texts are
// all matched against the tag text. nil, an unlisted number and a text that only starts with a tag
// all fall back to row 0.
TEST_F(PopupControllerTest, SelectItemMatchesNumbersAndTextsAndFallsBackToTheFirstRow) {
    rates.Load(catalogue(item("time", "3600", {"Every hour"}) + item("time", "86400", {"Every day"}) +
                         item("time", "604800", {"Every week"})));

    struct Case {
        Variant value;
        int expected;
    };
    const Case cases[] = {
        {Variant(86400), 1},                  // a number against the tag's text
        {Variant(604800.0), 2},               // a Double too
        {Variant(QStringLiteral("3600")), 0}, // a text
        {Variant(static_cast<long long>(604800)), 2},
        {Variant(), 0},                        // nil
        {Variant(60), 0},                      // no row: the first
        {Variant(QStringLiteral("86400x")), 0} // a text that is not the number
    };
    for (const Case& test : cases) {
        // Each case starts with row 2 selected, so a fallback to row 0 shows as a changed index.
        rates.setListIndex(1);
        rates.setListIndex(2);
        rates.SelectItem(test.value);
        EXPECT_EQ(rates.ListIndex(), test.expected) << test.value.toString().toStdString();
    }
}

// With no rows there is no first row to fall back to, so both indexes stay at -1.
TEST_F(PopupControllerTest, SelectingInAnEmptyPopupChangesNothing) {
    actions.SelectAction(QString());
    rates.SelectItem(Variant());

    EXPECT_EQ(actions.ListIndex(), -1);
    EXPECT_EQ(rates.ListIndex(), -1);
}

// Load runs inside the Open handler, and the row still appears. So the rates popup already has its
// item type "time" when Open is raised.
TEST_F(PopupControllerTest, TheRatesPopupHasItsItemTypeBeforeItsHolderHearsOpen) {
    PopupLogRates popup;
    const FolderItemPtr file = catalogue(item("time", "3600", {"Every hour"}));
    QObject::connect(&popup, &PopupMenu::Open, [&] { popup.Load(file); });

    popup.open();

    EXPECT_EQ(rows(popup), QStringList{"Every hour"});
}

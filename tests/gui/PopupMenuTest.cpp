/*
 * Tests the popup menu control through a fixture that parents it in an unshown window and records
 * the selected index each time Change is raised, so each test can compare the whole sequence of
 * notifications. The tests check rows, separators and per-row tags, and that selection by code
 * raises Change only on a real move to an existing row. They also check that a keyboard choice
 * skips separators and that removing rows shifts or clears the selection silently. Finally, a text
 * too wide for the closed control is elided with a tool tip while the open list widens to show it.
 */
#include "gui/PopupMenu.h"

#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        popup = new PopupMenu(&window);
        popup->resize(200, 22);
        // The lambda reads ListIndex when the signal arrives, so changes holds the index after
        // each change rather than a count.
        QObject::connect(popup, &PopupMenu::Change, [this] { changes.append(popup->ListIndex()); });
    }

    // Rows "One", separator, "Two", "Three" tagged 1, -, "two", 3.5.
    void fill() {
        popup->AddRow(QStringLiteral("One"));
        popup->AddSeparator();
        popup->AddRow(QStringLiteral("Two"));
        popup->AddRow(QStringLiteral("Three"));
        popup->setRowTag(0, Variant(1));
        popup->setRowTag(2, Variant("two"));
        popup->setRowTag(3, Variant(3.5));
    }

    QWidget window;
    PopupMenu* popup = nullptr;
    QList<int> changes;
};

TEST_F(PopupMenuTest, RowsSeparatorsAndTags) {
    fill();
    // A row whose text is "-" counts as a separator just like one added with AddSeparator, so the
    // count becomes 5.
    popup->AddRow(QStringLiteral("-")); // a separator too

    EXPECT_EQ(popup->ListCount(), 5);
    EXPECT_EQ(popup->List(0), QStringLiteral("One"));
    EXPECT_EQ(popup->List(1), QStringLiteral("-"));
    EXPECT_EQ(popup->List(4), QStringLiteral("-"));
    EXPECT_TRUE(popup->isSeparator(1));
    EXPECT_TRUE(popup->isSeparator(4));
    EXPECT_FALSE(popup->isSeparator(2));
    EXPECT_EQ(popup->RowTag(0), Variant(1));
    EXPECT_TRUE(popup->RowTag(1).isNil());
    EXPECT_EQ(popup->RowTag(2).toString(), QStringLiteral("two"));
    EXPECT_EQ(popup->RowTag(3), Variant(3.5));
    EXPECT_EQ(popup->RowTag(3).kind(), VariantKind::Double);
    // Index 5 lies past the last row (rows are 0 to 4), and it gives a nil tag and an empty string
    // instead of failing.
    EXPECT_TRUE(popup->RowTag(5).isNil());
    EXPECT_EQ(popup->List(5), QString());

    // Removing the separator at 1 moves "Two" and its tag down together, so tags follow their
    // rows.
    popup->RemoveRow(1);
    EXPECT_EQ(popup->List(1), QStringLiteral("Two"));
    EXPECT_EQ(popup->RowTag(1).toString(), QStringLiteral("two"));

    popup->DeleteAllRows();
    EXPECT_EQ(popup->ListCount(), 0);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(PopupMenuTest, AddingRowsSelectsNothingAndMinusOneRaisesNoChange) {
    fill();
    EXPECT_EQ(popup->ListIndex(), -1);

    // Only two of the five calls raise Change: the first move to 2 and the move to 0. Re-selecting
    // 2, clearing to -1 and asking for the missing row 7 are all silent, which gives {2, 0}.
    popup->setListIndex(2);
    popup->setListIndex(2); // already selected
    popup->setListIndex(-1);
    popup->setListIndex(7); // no such row
    popup->setListIndex(0);

    EXPECT_EQ(changes, (QList<int>{2, 0}));
    EXPECT_EQ(popup->ListIndex(), 0);
    EXPECT_EQ(popup->Text(), QStringLiteral("One"));
}

TEST_F(PopupMenuTest, TheUsersChoiceRaisesChangeAndPassesOverSeparators) {
    fill();
    window.show();
    popup->setListIndex(0);
    changes.clear();
    popup->setFocus();

    // From row 0, Down passes over the separator at row 1 and lands on "Two" at index 2, and this
    // user choice raises Change once.
    QTest::keyClick(popup, Qt::Key_Down);

    EXPECT_EQ(popup->ListIndex(), 2);
    EXPECT_EQ(changes, (QList<int>{2}));
}

TEST_F(PopupMenuTest, RemovingRowsKeepsTheSelectedRowOrLeavesNoneWithoutChange) {
    fill();
    popup->setListIndex(3);
    changes.clear();

    // Removing row 0 ahead of the selected row 3 shifts the selection to 2, which is still
    // "Three", without raising Change.
    popup->RemoveRow(0); // a row before the selected one
    EXPECT_EQ(popup->ListIndex(), 2);
    EXPECT_EQ(popup->Text(), QStringLiteral("Three"));

    // Removing the selected row leaves no selection (-1), again with no Change.
    popup->RemoveRow(2); // the selected row
    EXPECT_EQ(popup->ListIndex(), -1);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(PopupMenuTest, ALongRowEndsInAnEllipsisWithItsWholeTextInTheToolTipAndTheOpenListShowsItWhole) {
    const QString longText = QStringLiteral("alarm-clock-elapsed-and-then-some");
    // A width of 116 pixels lets "bell" fit but not the long text.
    popup->resize(116, 20);
    popup->AddRow(QStringLiteral("bell"));
    popup->AddRow(longText);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    popup->setListIndex(0);
    // grab paints the control, and the tool tip is set while painting, so each tool tip check
    // follows a grab.
    popup->grab();
    EXPECT_TRUE(popup->toolTip().isEmpty());

    popup->setListIndex(1);
    popup->grab();
    EXPECT_EQ(popup->toolTip(), longText);

    popup->showPopup();
    // The open list must be at least as wide as the long text and as the closed control.
    EXPECT_GE(popup->view()->width(), popup->fontMetrics().horizontalAdvance(longText));
    EXPECT_GE(popup->view()->width(), popup->width());
    popup->hidePopup();

    popup->setListIndex(0); // short again: no tool tip left over
    popup->grab();
    EXPECT_TRUE(popup->toolTip().isEmpty());
}

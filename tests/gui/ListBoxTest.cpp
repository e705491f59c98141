/*
 * Tests ListBox, a list of rows and columns, mostly through a fixture that shows a 240 by 120 list
 * with the columns "60,100,*" and three rows 20 pixels high, and counts its Change signals. Clicks
 * go to the viewport at points taken from CellRect, and render grabs the widget so that the paint
 * hooks run and their pixels can be read. One test covers the column-width rule on its own. The
 * others cover row and cell editing, selection by code, mouse and keys, and the hook callbacks,
 * including whether a true return stops the default behaviour. They also cover focus and
 * double-click signals, the disabled state, Open, scroll bars, fonts and cell painting.
 */
#include "gui/ListBox.h"
#include "gui/Graphics.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// A shown window holding one list box of three columns and three rows, without border, so that
// viewport and widget coordinates agree.
class ListBoxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        list = new ListBox(window.get());
        list->setGeometry(10, 10, 240, 120);
        // With no border and no vertical scroll bar the "*" column gets the whole rest of the
        // width: 240 - 60 - 100 = 80 pixels.
        list->HasBorder(false);
        list->ScrollBarVertical(false);
        list->ColumnCount(3);
        list->ColumnWidths(QStringLiteral("60,100,*"));
        list->DefaultRowHeight(20);
        for (const char* text : {"alpha", "beta", "gamma"})
            list->AddRow(QString::fromUtf8(text));
        // The lambda captures this, so the count is the fixture's own and starts at 0 for each
        // test.
        QObject::connect(list, &ListBox::Change, [this] { ++changes; });
        window->show();
    }

    void click(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        // Mouse events are sent to the viewport, and the centre of the cell's rectangle picks both
        // the row and the column.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->CellRect(row, column).center());
    }

    // grab paints the list into a pixmap, running any paint hooks that are set, and the image form
    // allows pixels to be read.
    QImage render() { return list->grab().toImage(); }

    std::unique_ptr<QWidget> window;
    // The window is the list's parent and owns it, so the list goes with the window and is not
    // deleted here.
    ListBox* list = nullptr;
    int changes = 0;
};

} // namespace

// Example from the cases: "22%,9%,22%,9%,*" over 91 pixels gives 20.02 and 8.19, rounded down to
// 20 and 8, and the star takes 91 - 56 = 35. "2*,*" over 90 splits by weight 2 to 1, giving 60 and
// 30.
TEST(ListBoxColumnWidthsTest, PixelsPercentagesAndStarsFillTheWidth) {
    struct Case {
        const char* widths;
        int columns;
        int available;
        QList<int> expected;
    };
    // Other cases: with no entries, 100 over three columns is 33 each and the last takes 100 - 66
    // = 34. Spaces around entries are ignored, so " 10 , 20% , * " over 50 gives 10, then 10, then
    // 30.
    const Case cases[] = {
        {"27%,10%,27%,10%,*", 5, 100, {27, 10, 27, 10, 26}},
        {"30,8,30,8,*", 5, 111, {30, 8, 30, 8, 35}},
        {"22%,9%,22%,9%,*", 5, 91, {20, 8, 20, 8, 35}},
        // No entries: the columns share the width, the last one takes what dividing leaves.
        {"", 3, 100, {33, 33, 34}},
        // Columns without an entry count as "*".
        {"40", 3, 100, {40, 30, 30}},
        {"2*,*", 2, 90, {60, 30}},
        // Fixed columns wider than the list leave nothing for the rest.
        {"80,50,*", 3, 100, {80, 50, 0}},
        {" 10 , 20% , * ", 3, 50, {10, 10, 30}},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with the width string of its case.
        SCOPED_TRACE(c.widths);
        EXPECT_EQ(ListBox::ComputeColumnWidths(QString::fromUtf8(c.widths), c.columns, c.available),
                  c.expected);
    }
}

TEST_F(ListBoxFixture, ActualColumnWidthsFollowTheListsWidth) {
    EXPECT_EQ(list->ColumnWidthActual(0), 60);
    EXPECT_EQ(list->ColumnWidthActual(1), 100);
    // 240 - 60 - 100.
    EXPECT_EQ(list->ColumnWidthActual(2), 80);
    list->resize(200, 120);
    // After the resize the star column shrinks to 200 - 160 = 40, while the fixed columns keep
    // their widths.
    EXPECT_EQ(list->ColumnWidthActual(2), 40);
    list->ColumnCount(5);
    list->ColumnWidths(QStringLiteral("30,8,30,8,*"));
    list->resize(111, 22);
    // 111 - (30 + 8 + 30 + 8) = 35.
    EXPECT_EQ(list->ColumnWidthActual(4), 35);
    // Index 5 lies past the five columns and reads as 0.
    EXPECT_EQ(list->ColumnWidthActual(5), 0);
}

TEST_F(ListBoxFixture, RowsCellsTagsAndHeadings) {
    list->InsertRow(1, QStringLiteral("inserted"));
    EXPECT_EQ(list->ListCount(), 4);
    // LastIndex gives the row of the last insertion, 1 here, not the last row of the list.
    EXPECT_EQ(list->LastIndex(), 1);
    EXPECT_EQ(list->Cell(1, 0), QStringLiteral("inserted"));
    EXPECT_EQ(list->Cell(2, 0), QStringLiteral("beta"));
    // A cell that was never set reads as an empty string.
    EXPECT_EQ(list->Cell(2, 2), QString());
    list->Cell(2, 2, QStringLiteral("third"));
    EXPECT_EQ(list->Cell(2, 2), QStringLiteral("third"));
    list->RowTag(2, Variant(42));
    EXPECT_EQ(list->RowTag(2).toInt32(), 42);
    EXPECT_TRUE(list->RowTag(0).isNil());
    list->RemoveRow(1);
    EXPECT_EQ(list->Cell(1, 0), QStringLiteral("beta"));
    // The tag moves with its row: once row 1 is removed, the tagged row 2 becomes row 1.
    EXPECT_EQ(list->RowTag(1).toInt32(), 42);
    // Outside the list: nothing to read, nothing written.
    list->Cell(9, 0, QStringLiteral("x"));
    EXPECT_EQ(list->Cell(9, 0), QString());
    EXPECT_EQ(list->ListCount(), 3);

    // The heading string is split at each tab, one part per column.
    list->Headings(QStringLiteral("One\tTwo\tThree"));
    EXPECT_EQ(list->Heading(0), QStringLiteral("One"));
    EXPECT_EQ(list->Heading(2), QStringLiteral("Three"));
    list->Heading(1, QStringLiteral("Middle"));
    EXPECT_EQ(list->Heading(1), QStringLiteral("Middle"));

    list->DeleteAllRows();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->LastIndex(), -1);
}

// Change is raised only when the selected row actually changes.
TEST_F(ListBoxFixture, ListIndexSetByCodeRaisesChangeOnlyWhenItChanges) {
    EXPECT_EQ(list->ListIndex(), -1);
    list->ListIndex(1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(list->Selected(1));
    list->ListIndex(1);
    EXPECT_EQ(changes, 1);
    // A row outside the list selects none.
    list->ListIndex(7);
    EXPECT_EQ(list->ListIndex(), -1);
    // Moving from row 1 to no row is a change, and setting -1 again afterwards is not.
    EXPECT_EQ(changes, 2);
    list->ListIndex(-1);
    EXPECT_EQ(changes, 2);
}

TEST_F(ListBoxFixture, RowChangesKeepTheSelectedRowOrEndTheSelection) {
    list->ListIndex(1);
    changes = 0;
    list->InsertRow(0, QStringLiteral("first"));
    // Inserting above the selection moves it from row 1 to row 2, and removing row 0 moves it
    // back, neither raising Change.
    EXPECT_EQ(list->ListIndex(), 2);
    list->RemoveRow(0);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(changes, 0);
    list->RemoveRow(1);
    // Removing the selected row ends the selection and raises Change.
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(changes, 1);
    list->ListIndex(0);
    list->DeleteAllRows();
    EXPECT_EQ(list->ListIndex(), -1);
    // One Change comes from selecting row 0 and one from DeleteAllRows ending that selection.
    EXPECT_EQ(changes, 3);
}

TEST_F(ListBoxFixture, ClickSelectsTheRowAndBelowTheRowsSelectsNone) {
    click(2, 1);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(changes, 1);
    click(2, 0);
    // A click in another column of the row already selected does not raise Change.
    EXPECT_EQ(changes, 1);
    // y 110 is below the three rows, which cover y 0 to 59, so the click selects nothing and ends
    // the selection.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 110));
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(changes, 2);
}

TEST_F(ListBoxFixture, CellClickGetsPositionInTheCellAndCanStopTheSelection) {
    int row = -1, column = -1, x = -1, y = -1;
    bool handled = true;
    // The hook gets the row, the column and the click's position relative to the cell's top-left
    // corner; returning true stops the click from selecting.
    list->onCellClick = [&](int r, int c, int cx, int cy) {
        row = r;
        column = c;
        x = cx;
        y = cy;
        return handled;
    };
    const QRect cell = list->CellRect(1, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(7, 5));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 5);
    // The hook returned true, so the row stayed unselected.
    EXPECT_EQ(list->ListIndex(), -1);
    handled = false;
    click(1, 1);
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(ListBoxFixture, HeadingPressIsReportedAndSelectsNothing) {
    // A shown heading moves every row down by HeadingHeight.
    list->HasHeading(true);
    int pressed = -1;
    list->onHeaderPressed = [&](int column) {
        pressed = column;
        return true;
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->HeadingRect(2).center());
    EXPECT_EQ(pressed, 2);
    // The heading hook returned true, and a press on a heading selects no row in any case.
    EXPECT_EQ(list->ListIndex(), -1);
    // The rows lie below the heading.
    EXPECT_EQ(list->CellRect(0, 0).top(), list->HeadingHeight());
    click(0, 0);
    EXPECT_EQ(list->ListIndex(), 0);
}

TEST_F(ListBoxFixture, CheckBoxColumnTogglesOnClickAndOnlyTheUserRaisesCellAction) {
    list->ColumnType(0, ListBox::kTypeCheckBox);
    std::vector<std::pair<int, int>> actions;
    QObject::connect(list, &ListBox::CellAction,
                     [&](int row, int column) { actions.emplace_back(row, column); });
    click(1, 0);
    EXPECT_TRUE(list->CellCheck(1, 0));
    click(1, 0);
    EXPECT_FALSE(list->CellCheck(1, 0));
    // Each user click toggles the check and raises one CellAction.
    EXPECT_EQ(actions, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));
    list->CellCheck(2, 0, true);
    EXPECT_TRUE(list->CellCheck(2, 0));
    click(1, 1);
    // Setting a check by code (388) and clicking a column that is not a check box raise no
    // CellAction.
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(ListBoxFixture, KeyDownSeesTextKeyAndModifiersAndCanStopTheDefault) {
    QString text;
    bool returnDown = false;
    bool commandDown = false;
    bool handled = true;
    list->onKeyDown = [&](const QString& key) {
        text = key;
        // Key state is read inside the hook; the checks below expect code 36 to read as down only
        // during the Return press.
        returnDown = list->AsyncKeyDown(36);
        commandDown = list->AsyncCommandKey();
        return handled;
    };
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(commandDown);
    EXPECT_FALSE(returnDown);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(returnDown);
    // Return reaches the hook as a carriage-return character.
    EXPECT_EQ(text, QStringLiteral("\r"));
    QTest::keyClick(list, 'x');
    EXPECT_EQ(text, QStringLiteral("x"));
    // Outside an event no key is down.
    EXPECT_FALSE(list->AsyncKeyDown(36));

    QTest::keyClick(list, Qt::Key_Down);
    // While the hook returns true, Down leaves the selection where it was.
    EXPECT_EQ(list->ListIndex(), -1);
    handled = false;
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // With the default allowed, two Downs move from no row to row 0 and then to row 1.
    EXPECT_EQ(list->ListIndex(), 1);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->ListIndex(), 0);
}

TEST_F(ListBoxFixture, TabLeftToTheFrameworkMovesTheFocusOn) {
    auto* next = new QLineEdit(window.get());
    next->setGeometry(10, 150, 100, 22);
    next->show();
    QApplication::setActiveWindow(window.get());
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    int offered = 0;
    bool handled = true;
    list->onKeyDown = [&](const QString&) {
        ++offered;
        return handled;
    };
    QTest::keyClick(list, Qt::Key_Tab);
    // The hook took the Tab, so the focus stayed on the list.
    EXPECT_TRUE(list->hasFocus());
    handled = false;
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(offered, 2);
    // Both presses went to the hook, and only the one it did not handle moved the focus to the
    // next field.
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(ListBoxFixture, FocusAndDoubleClickAreRaised) {
    auto* other = new QLineEdit(window.get());
    other->setGeometry(10, 150, 100, 22);
    other->show();
    QApplication::setActiveWindow(window.get());
    int got = 0, lost = 0, doubles = 0;
    QObject::connect(list, &ListBox::GotFocus, [&] { ++got; });
    QObject::connect(list, &ListBox::LostFocus, [&] { ++lost; });
    QObject::connect(list, &ListBox::DoubleClick, [&] { ++doubles; });
    other->setFocus();
    // The counters are reset after the first focus change, so only the list's one gain and one
    // loss below are counted.
    got = lost = 0;
    list->setFocus();
    other->setFocus();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(0, 0).center());
    EXPECT_EQ(doubles, 1);
}

TEST_F(ListBoxFixture, DisabledListTakesNoClicksOrKeys) {
    int keys = 0;
    list->onKeyDown = [&](const QString&) {
        ++keys;
        return false;
    };
    list->setEnabled(false);
    click(1, 0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Tab);
    // A disabled list runs no key hook, selects no row and raises no Change.
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(changes, 0);
}

TEST_F(ListBoxFixture, OpensOnceWhenShown) {
    ListBox other;
    int opens = 0;
    QObject::connect(&other, &ListBox::Open, [&] { ++opens; });
    other.show();
    other.hide();
    other.show();
    // Show, hide and show again raise Open once, and isOpen stays true afterwards.
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(other.isOpen());
}

TEST_F(ListBoxFixture, ScrollBarsFollowTheirSettings) {
    // The fixture switched the vertical bar off; switching it on gives the as-needed policy.
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    list->ScrollBarVertical(true);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(list->ScrollBarVertical());
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    list->ScrollBarHorizontal(true);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(ListBoxFixture, TextFontSizeAndBoldSetTheRowsFont) {
    list->TextSize(12);
    list->Bold(true);
    EXPECT_EQ(list->font().pixelSize(), 12);
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->TextSize(), 12.0);
    list->TextSize(0);
    // A size of 0 makes the list fall back to a 13-pixel font.
    EXPECT_EQ(list->font().pixelSize(), 13);
    list->DefaultRowHeight(-1);
    // A row height of -1 makes the rows follow the font, taller than its line height.
    EXPECT_GT(list->RowHeight(), QFontMetrics(list->font()).height());
}

TEST_F(ListBoxFixture, CellPaintHooksDrawClippedToTheCellFromItsTopLeft) {
    const QColor red(220, 0, 0);
    const QColor blue(0, 0, 220);
    list->onCellBackgroundPaint = [&](Graphics& g, int row, int column) {
        if (row != 1 || column != 1)
            return false;
        g.setForeColor(red);
        // This fill starts far outside the cell, yet only the cell turns red, since the hook's
        // drawing is clipped to it.
        g.fillRect(-50, -50, 1000, 1000);
        g.setForeColor(blue);
        g.fillRect(0, 0, 3, 2);
        return true;
    };
    const QImage image = render();
    const QRect cell = list->CellRect(1, 1);
    // Point (0,0) of the hook is the cell's top-left corner, so the 3 by 2 blue block starts there
    // and (3,0) is red.
    EXPECT_EQ(image.pixelColor(cell.topLeft()), blue);
    EXPECT_EQ(image.pixelColor(cell.topLeft() + QPoint(3, 0)), red);
    EXPECT_EQ(image.pixelColor(cell.bottomRight()), red);
    EXPECT_NE(image.pixelColor(cell.topLeft() - QPoint(1, 0)), red);
    EXPECT_NE(image.pixelColor(cell.bottomRight() + QPoint(1, 0)), red);
    // The pixels just left of, right of and below the cell stay free of the red.
    EXPECT_NE(image.pixelColor(cell.bottomRight() + QPoint(0, 1)), red);
}

TEST_F(ListBoxFixture, TextPositionFollowsTheColumnsAlignment) {
    list->ColumnAlignment(0, ListBox::kAlignLeft);
    list->ColumnAlignment(1, ListBox::kAlignCenter);
    list->Cell(0, 1, QStringLiteral("mid"));
    list->ColumnAlignment(2, ListBox::kAlignRight);
    list->Cell(0, 2, QStringLiteral("end"));
    QMap<int, QPoint> positions;
    QMap<int, double> widths;
    // x and y are relative to the cell, and y is the baseline; returning false leaves the default
    // text drawing in place.
    list->onCellTextPaint = [&](Graphics& g, int row, int column, int x, int y) {
        if (row == 0) {
            positions[column] = QPoint(x, y);
            widths[column] = g.stringWidth(list->Cell(row, column));
        }
        return false;
    };
    render();
    ASSERT_EQ(positions.size(), 3);
    EXPECT_EQ(positions[0].x(), ListBox::kTextInset);
    // Column 1 is 100 pixels wide, and centred text starts half of what is left over.
    EXPECT_NEAR(positions[1].x(), (100 - widths[1]) / 2, 1.0);
    // Column 2 is 80 pixels wide, and right-aligned text ends kTextInset before its right edge.
    EXPECT_NEAR(positions[2].x(), 80 - ListBox::kTextInset - widths[2], 1.0);
    const QFontMetrics metrics(list->font());
    // The line is centred in the 20-pixel row, and the baseline lies ascent pixels below its top.
    EXPECT_EQ(positions[0].y(), (20 - metrics.height()) / 2 + metrics.ascent());
}

TEST_F(ListBoxFixture, SelectedRowIsHighlightedUnlessTheBackgroundHookPaints) {
    // The cell is emptied so that no text covers the pixel sampled at its centre.
    list->Cell(1, 2, QString());
    list->ListIndex(1);
    const QPoint inside = list->CellRect(1, 2).center();
    EXPECT_EQ(render().pixelColor(inside), list->HighlightColor());
    EXPECT_NE(render().pixelColor(list->CellRect(0, 2).center()), list->HighlightColor());
    list->onCellBackgroundPaint = [](Graphics& g, int, int) {
        g.setForeColor(QColor(10, 200, 10));
        g.fillRect(0, 0, g.width(), g.height());
        return true;
    };
    // A background hook that returns true paints in place of the highlight.
    EXPECT_EQ(render().pixelColor(inside), QColor(10, 200, 10));
}

TEST_F(ListBoxFixture, RowsPastTheLastItemAreOfferedForTheirBackgroundOnly) {
    std::set<int> backgrounds;
    std::set<int> texts;
    list->onCellBackgroundPaint = [&](Graphics&, int row, int) {
        backgrounds.insert(row);
        return false;
    };
    list->onCellTextPaint = [&](Graphics&, int row, int, int, int) {
        texts.insert(row);
        return false;
    };
    render();
    // 120 pixels of rows 20 high: six rows, three of them items.
    EXPECT_EQ(backgrounds, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // The text hook runs only for rows that hold items.
    EXPECT_EQ(texts, (std::set<int>{0, 1, 2}));
}

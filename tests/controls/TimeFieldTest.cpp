/*
 * Tests a duration field drawn as one list row of five cells: hours, colon, minutes, colon,
 * seconds. One value cell at a time is the target that steps, typing and Delete act on. The
 * fixture lays the field out in a window with a line edit to its right, used to check where Tab
 * sends the focus, and records every Open and DataChange. The tests cover: assigning and reading
 * whole seconds without raising DataChange; stepping with wrap and no carry; a lowest value; typed
 * digits; keys and clicks that move the target; how the target is drawn; and a disabled field
 * ignoring input.
 */
#include "controls/TimeField.h"
#include "controls/FieldTestSupport.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// A duration field as the timer window lays it out (91 × 22, system font 12), open and shown.
class TimeFieldFixture : public ::testing::Test {
protected:
    // The signals are connected before show(), so the single Open the field raises when shown is
    // counted.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 100);
        next = new QLineEdit(window.get());
        next->setGeometry(150, 10, 80, 22);
        field = new TimeField(window.get());
        field->TextSize(12);
        field->setGeometry(10, 10, 91, 22);
        QObject::connect(field, &TimeField::Open, [this] { ++opens; });
        QObject::connect(field, &TimeField::DataChange,
                         [this](double seconds) { changes.push_back(seconds); });
        window->show();
    }

    // Reads all five cells of row 0, colons included, so a whole display can be compared at once.
    QStringList cells() const {
        QStringList texts;
        for (int column = 0; column < 5; ++column)
            texts.append(field->Cell(0, column));
        return texts;
    }

    // Sends one key click per character until the terminating NUL.
    void type(const char* keys) {
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(field, *key);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* next = nullptr;
    TimeField* field = nullptr;
    int opens = 0;
    std::vector<double> changes;
};

} // namespace

// Before any Data call the field shows zero with the hours as target. The value cells take 27% of
// the width each, the colons 10% each, and the last cell takes what remains.
TEST_F(TimeFieldFixture, OpensAtZeroOnTheHoursWithoutDataChange) {
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(cells(), (QStringList{"00", ":", "00", ":", "00"}));
    EXPECT_EQ(field->Selection(), 0);
    EXPECT_EQ(field->ColumnWidths(), QStringLiteral("27%,10%,27%,10%,*"));
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(field->ColumnAlignment(column), ListBox::kAlignCenter);
    EXPECT_EQ(field->RowHeight(), 22);
}

// Trace: 3725 = 1 × 3600 + 2 × 60 + 5 gives 01:02:05. 59.7 shows 59 and reads back 59, so the
// fraction is dropped. 360000 gives "100": the hours are neither wrapped at 24 nor limited to two
// digits.
TEST_F(TimeFieldFixture, DataShowsWholeHoursMinutesAndSecondsAndRaisesNothing) {
    struct Case {
        double seconds;
        QStringList shown;
        double read;
    };
    const Case cases[] = {
        {3725, {"01", ":", "02", ":", "05"}, 3725},   {86400, {"24", ":", "00", ":", "00"}, 86400},
        {0, {"00", ":", "00", ":", "00"}, 0},         {59.7, {"00", ":", "00", ":", "59"}, 59},
        {90061, {"25", ":", "01", ":", "01"}, 90061}, {360000, {"100", ":", "00", ":", "00"}, 360000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        field->Data(c.seconds);
        EXPECT_EQ(cells(), c.shown);
        EXPECT_EQ(field->Data(), c.read);
    }
    // None of the assignments raised DataChange. Only InvokeDataChange raises it, carrying the
    // current value.
    EXPECT_TRUE(changes.empty());
    field->Data(3725);
    field->InvokeDataChange();
    EXPECT_EQ(changes, std::vector<double>{3725});
}

// While disabled, an assignment is ignored and both steps leave 3725. InvokeDataChange still
// raises DataChange with the kept value.
TEST_F(TimeFieldFixture, DataIsIgnoredWhileDisabledButInvokeDataChangeStillRaises) {
    field->Data(3725);
    field->setEnabled(false);
    field->Data(60);
    EXPECT_EQ(field->Data(), 3725);
    field->Increment();
    field->Decrement();
    EXPECT_EQ(field->Data(), 3725);
    EXPECT_TRUE(changes.empty());
    field->InvokeDataChange();
    EXPECT_EQ(changes, std::vector<double>{3725});
}

TEST_F(TimeFieldFixture, StepsWrapWithoutCarry) {
    struct Case {
        double start;
        int column;
        bool up;
        double expected; // -1: nothing happens at all
    };
    // Hours step from 23 up to 24 and from 24 wrap to 0, yet from 25 they keep rising. Minutes and
    // seconds wrap between 59 and 0 without carrying. Example: 1:59:00 with minutes up gives
    // 1:00:00 = 3600. At 0 hours a step down does nothing.
    const Case cases[] = {
        {23 * 3600, 0, true, 24 * 3600},
        {24 * 3600, 0, true, 0},
        {25 * 3600 + 61, 0, true, 26 * 3600 + 61},
        {61, 0, false, -1},
        {3600 + 59 * 60, 2, true, 3600},
        {3600 + 5, 2, false, 3600 + 59 * 60 + 5},
        {59, 4, true, 0},
        {120, 4, false, 179},
        {3 * 3600, 0, false, 2 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " column " + std::to_string(c.column));
        field->Data(c.start);
        field->Selection(c.column);
        // Cleared per case, so an expected -1 can check that the step raised no DataChange and
        // left the value as it was.
        changes.clear();
        if (c.up)
            field->Increment();
        else
            field->Decrement();
        if (c.expected < 0) {
            EXPECT_TRUE(changes.empty());
            EXPECT_EQ(field->Data(), c.start);
        } else {
            EXPECT_EQ(changes, std::vector<double>{c.expected});
            EXPECT_EQ(field->Data(), c.expected);
        }
    }
}

// With Lowest(1), any step, Delete or typed digit whose result would fall below 1 gives 1. Every
// case still raises exactly one DataChange, even 1 down on seconds, which ends at the same 1.
// Example: 89999 is 24:59:59, and hours up wraps to 0:59:59 = 3599, which is above the lowest and
// is kept.
TEST_F(TimeFieldFixture, ChangesThatWouldGoBelowTheLowestValueShowTheLowestValue) {
    enum class Change { Up, Down, Delete, TypeZero };
    struct Case {
        double start;
        int column;
        Change change;
        double expected;
    };
    const Case cases[] = {
        {1, 4, Change::Down, 1},    {2, 4, Change::Down, 1},      {60, 2, Change::Down, 1},
        {61, 2, Change::Down, 1},   {59, 4, Change::Up, 1},       {24 * 3600, 0, Change::Up, 1},
        {5, 4, Change::Delete, 1},  {3605, 0, Change::Delete, 5}, {0, 4, Change::TypeZero, 1},
        {3600, 0, Change::Down, 1}, {1, 4, Change::Up, 2},        {89999, 0, Change::Up, 3599},
    };
    field->Lowest(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " column " + std::to_string(c.column));
        field->Data(c.start);
        field->Selection(c.column);
        changes.clear();
        switch (c.change) {
        case Change::Up:
            field->Increment();
            break;
        case Change::Down:
            field->Decrement();
            break;
        case Change::Delete:
            QTest::keyClick(field, Qt::Key_Delete);
            break;
        case Change::TypeZero:
            type("0");
            break;
        }
        EXPECT_EQ(changes, std::vector<double>{c.expected});
        EXPECT_EQ(field->Data(), c.expected);
    }
    // An assignment by the owner is shown as it is.
    field->Data(0);
    EXPECT_EQ(field->Data(), 0);
}

// Each digit shifts into the cell from the right. When the result passes the cell's limit (59 for
// minutes, 23 for hours), the cell takes the digit alone. Every digit raises one DataChange.
// Minutes 07 gives 420 and 05 gives 300. Hours 02 gives 7500, then 05 gives 18300, then 09 gives 9
// × 3600 + 300 = 32700.
TEST_F(TimeFieldFixture, TypedDigitsShiftIntoTheCellAndOutOfRangeTakesTheDigit) {
    field->Selection(2);
    type("7");
    EXPECT_EQ(field->Cell(0, 2), QStringLiteral("07"));
    type("5"); // 75 is past 59
    EXPECT_EQ(field->Cell(0, 2), QStringLiteral("05"));
    field->Selection(0);
    type("2");
    EXPECT_EQ(field->Cell(0, 0), QStringLiteral("02"));
    type("5"); // 25 is past 23
    EXPECT_EQ(field->Cell(0, 0), QStringLiteral("05"));
    type("9"); // 59 is past 23
    EXPECT_EQ(field->Cell(0, 0), QStringLiteral("09"));
    EXPECT_EQ(changes, (std::vector<double>{420, 300, 7500, 18300, 32700}));
}

// A column handed from outside (a document's stored selection) that is no value cell: the target
// is the nearest value cell, so typing never writes over a separator or grows the row to reach a
// column past the last cell.
TEST_F(TimeFieldFixture, AHandedColumnThatIsNoValueCellTargetsTheNearestValueCell) {
    struct Case {
        int handed;
        int target;
    };
    // Colon columns go to a value cell next to them, and where both sides are equally near, the
    // lower column is chosen (1 to 0, 3 to 2). Columns past the end go to 4, and negative ones go
    // to 0.
    const Case cases[] = {{1, 0},  {3, 2},  {5, 4}, {40, 4}, {std::numeric_limits<int>::max(), 4},
                          {-1, 0}, {-7, 0}, {0, 0}, {2, 2},  {4, 4}};
    field->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handed);
        field->Data(0);
        field->Selection(c.handed);
        EXPECT_EQ(field->Selection(), c.target);
        QTest::keyClick(field, Qt::Key_7);
        QStringList typed{"00", ":", "00", ":", "00"};
        typed[c.target] = "07";
        EXPECT_EQ(cells(), typed);
        // Typing into a handed column past the last cell does not create that cell.
        if (c.handed > 4) {
            EXPECT_EQ(field->Cell(0, c.handed), QString());
        }
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_EQ(cells(), (QStringList{"00", ":", "00", ":", "00"}));
        // Handed again so that the Up key starts from the same out-of-range column. The step lands
        // on the target: 3600 for hours, 60 for minutes, 1 for seconds.
        field->Selection(c.handed);
        QTest::keyClick(field, Qt::Key_Up);
        EXPECT_EQ(field->Data(), c.target == 0 ? 3600 : c.target == 2 ? 60 : 1);
    }
}

// Backspace clears like Delete: minutes 30 become 00, which leaves 3600 + 15 = 3615. Delete on the
// hours then leaves 15.
TEST_F(TimeFieldFixture, DeleteClearsTheTargetCell) {
    field->Data(3600 + 30 * 60 + 15);
    field->Selection(2);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(cells(), (QStringList{"01", ":", "00", ":", "15"}));
    EXPECT_EQ(changes, std::vector<double>{3615});
    field->Selection(0);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->Data(), 15);
}

// The window is made active so that hasFocus reports focus, including the move made by Tab.
// KeyArrivals counts the keys passed on past the field.
TEST_F(TimeFieldFixture, KeysMoveAndStepAndLeaveTheRestToTheFramework) {
    KeyArrivals arrivals(window.get());
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    field->Data(3600);

    QTest::keyClick(field, Qt::Key_Left); // at the hours: handled, nothing moves
    EXPECT_EQ(field->Selection(), 0);
    // Up and '+' each step the hours (1 to 2 to 3), and Down and '-' step them back to 1. Together
    // with Tab and Right this makes four changes and no keys passed on.
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, '+');
    EXPECT_EQ(field->Cell(0, 0), QStringLiteral("03"));
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, '-');
    EXPECT_EQ(field->Cell(0, 0), QStringLiteral("01"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->Selection(), 2);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(field->Selection(), 4);
    EXPECT_EQ(arrivals.count, 0);
    EXPECT_EQ(changes.size(), 4u);

    // Right at the last value cell has nowhere to move, so the key is passed on and the target
    // stays.
    QTest::keyClick(field, Qt::Key_Right); // at the seconds: left to the framework
    EXPECT_EQ(arrivals.count, 1);
    EXPECT_EQ(field->Selection(), 4);
    ASSERT_TRUE(field->hasFocus());
    // Tab from the seconds is not handled by the field, so the focus moves to the line edit. No
    // further DataChange comes.
    QTest::keyClick(field, Qt::Key_Tab); // from the seconds: the focus moves on
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(changes.size(), 4u);
}

// Clicks on colon cells 1 and 3 leave the target where it was. Clicks on value cells move the
// target, and no click raises DataChange.
TEST_F(TimeFieldFixture, ClicksOnColonsChangeNothingAndOnValuesMoveTheTarget) {
    ClickCell(field, 0, 1);
    EXPECT_EQ(field->Selection(), 0);
    ClickCell(field, 0, 4);
    EXPECT_EQ(field->Selection(), 4);
    ClickCell(field, 0, 3);
    EXPECT_EQ(field->Selection(), 4);
    ClickCell(field, 0, 2);
    EXPECT_EQ(field->Selection(), 2);
    EXPECT_TRUE(changes.empty());
}

TEST_F(TimeFieldFixture, TargetCellIsBoxedAndADisabledFieldIsGrey) {
    field->Data(3725);
    field->Selection(2);
    const QImage image = RenderViewport(field);
    const QRect cell = field->CellRect(0, 2);
    const QFontMetricsF metrics(field->font());
    const double textWidth = metrics.horizontalAdvance(QStringLiteral("02"));
    // The box is centred on the text with 3 pixels to spare on each side. For example, a 24-pixel
    // cell holding text 14 pixels wide gives a box starting (24 − 14) / 2 − 3 = 2 pixels into the
    // cell and textWidth + 6 = 20 columns wide.
    const int boxLeft = cell.x() + (cell.width() - static_cast<int>(std::ceil(textWidth))) / 2 - 3;
    const std::vector<int> boxed = ColumnsOfColour(image, 1, field->HighlightColor());
    ASSERT_FALSE(boxed.empty());
    EXPECT_EQ(boxed.front(), boxLeft);
    EXPECT_EQ(static_cast<int>(boxed.size()), static_cast<int>(textWidth + 6));
    // Enabled text is drawn dark, below level 60.
    EXPECT_LT(DarkestLevel(image, QRect(QPoint(0, 0), image.size())), 60);

    // When disabled, no box is drawn and the darkest pixel lies between 100 and 180, so the text
    // is grey.
    field->setEnabled(false);
    const QImage disabled = RenderViewport(field);
    EXPECT_TRUE(ColumnsOfColour(disabled, 1, field->HighlightColor()).empty());
    const int darkest = DarkestLevel(disabled, QRect(QPoint(0, 0), disabled.size()));
    EXPECT_GE(darkest, 100);
    EXPECT_LT(darkest, 180);
}

// Digits, Delete, Backspace, Up, Left, Tab and a click on the seconds all leave the cells as they
// were, the target on the minutes and no DataChange raised.
TEST_F(TimeFieldFixture, DisabledFieldIgnoresDigitsDeleteArrowsAndClicks) {
    field->Data(3600 + 30 * 60 + 15);
    field->Selection(2);
    field->setEnabled(false);
    type("45");
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Up, Qt::Key_Left, Qt::Key_Tab})
        QTest::keyClick(field, key);
    ClickCell(field, 0, 4);
    EXPECT_EQ(cells(), (QStringList{"01", ":", "30", ":", "15"}));
    EXPECT_EQ(field->Selection(), 2);
    EXPECT_TRUE(changes.empty());
}

/*
 * Tests a field that shows a date or a time of day as cells in a single list row, or a month as a
 * calendar grid. In the date and time forms, columns 0, 2 and 4 hold values and columns 1 and 3
 * hold separators. The fixture fixes the clock and records beeps. makeField lays fields out in a
 * window and records every DataChange value together with the field that raised it. Tests drive a
 * field through Data, Selection, Increment and Decrement, typed keys and clicks, then read back
 * its cells, its stored date and the recorded changes. Year digits typed into any date field are
 * kept in static state shared by all fields, which SetUp and TearDown clear so digits from one
 * test do not reach the next.
 */
#include "controls/DateTimeField.h"
#include "controls/FieldTestSupport.h"
#include "platform/ManualClock.h"
#include "platform/RecordingSystemBeep.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Calendar part of a date only, so expectations ignore the time of day that date steps take from
// the clock.
struct Ymd {
    int year, month, day;
    friend bool operator==(const Ymd&, const Ymd&) = default;
};

// Lets gtest print a Ymd in failure messages as year-month-day, for example 2007-3-3.
void PrintTo(const Ymd& d, std::ostream* os) {
    *os << d.year << "-" << d.month << "-" << d.day;
}

Ymd ymd(const Date& date) {
    return {date.year(), date.month(), date.day()};
}

// The clock stands at Thursday 31 January 2008, 14:15:16 local time; the locale is en_US unless a
// test switches it; the beep records; the year digits start empty.
class DateTimeFieldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the current moment at 14:15:16 on 31 January 2008, so a field that opens on "now",
        // and date steps that take the time of day from the clock, give known values.
        Clock::setCurrent(std::make_shared<ManualClock>(0, Date(2008, 1, 31, 14, 15, 16).totalSeconds()));
        beep = std::make_shared<RecordingSystemBeep>();
        SystemBeep::setCurrent(beep);
        // Year digits are static and survive between fields, so they are cleared before each test
        // as well as after it.
        DateTimeField::ClearYearDigits();
        window = std::make_unique<QWidget>();
        window->resize(400, 200);
        window->show();
    }

    void TearDown() override {
        window.reset();
        DateTimeField::ClearYearDigits();
        Clock::setCurrent(nullptr);
        // A fresh recorder rather than null is installed, so code that beeps after the test still
        // has a beep to call.
        SystemBeep::setCurrent(std::make_shared<RecordingSystemBeep>());
    }

    // A field as the timer window lays it out: 111 × 22 (date) or 101 × 22 (time), system font 12.
    DateTimeField* makeField(int type, int width = 0, int height = 22) {
        // The window is the Qt parent, so every field made here is deleted when window is reset in
        // TearDown.
        auto* field = new DateTimeField(window.get());
        field->fieldType(type);
        field->TextSize(12);
        // Each new field sits 40 pixels below the previous one, so the third field of a test is
        // placed at y = 90 and fields never overlap.
        field->setGeometry(10, 10 + 40 * static_cast<int>(fields.size()),
                           width > 0 ? width : (type == DateTimeField::kTimeOfDay ? 101 : 111), height);
        fields.push_back(field);
        // The lambda captures the field so that tests with several fields can tell which one
        // raised the change.
        QObject::connect(field, &DateTimeField::DataChange, [this, field](const Date& value) {
            changes.push_back(value);
            changedFields.push_back(field);
        });
        field->show();
        // Showing a field raises DataChange, so the recordings are cleared after show and start
        // empty for the test body.
        changes.clear();
        changedFields.clear();
        return field;
    }

    // Text of every cell in row 0, which is the whole display of a date or time field.
    static QStringList cells(const ListBox* field) {
        QStringList texts;
        for (int column = 0; column < field->ColumnCount(); ++column)
            texts.append(field->Cell(0, column));
        return texts;
    }

    static void setDate(DateTimeField* field, int year, int month, int day, int hour = 12, int minute = 0,
                        int second = 0) {
        // Data takes a count of seconds; the time of day defaults to noon.
        field->Data(Date(year, month, day, hour, minute, second).totalSeconds());
    }

    // One key click per character, so "200" sends three separate digits.
    static void type(DateTimeField* field, const char* keys) {
        for (const char* key = keys; *key; ++key)
            QTest::keyClick(field, *key);
    }

    std::shared_ptr<RecordingSystemBeep> beep;
    std::unique_ptr<QWidget> window;
    std::vector<DateTimeField*> fields;
    std::vector<Date> changes;
    std::vector<DateTimeField*> changedFields;
};

} // namespace

TEST_F(DateTimeFieldFixture, OpeningShowsTheCurrentMomentAndRaisesDataChangeBeforeOpen) {
    // Made without makeField so that both signals are connected before show; the expected order is
    // DataChange and then Open.
    auto* field = new DateTimeField(window.get());
    field->setGeometry(10, 10, 111, 22);
    QStringList order;
    QObject::connect(field, &DateTimeField::DataChange,
                     [&](const Date&) { order.append(QStringLiteral("DataChange")); });
    QObject::connect(field, &DateTimeField::Open, [&] { order.append(QStringLiteral("Open")); });
    field->show();
    EXPECT_EQ(order, (QStringList{QStringLiteral("DataChange"), QStringLiteral("Open")}));
    ASSERT_TRUE(field->Data().has_value());
    EXPECT_EQ(field->Data()->totalSeconds(), Clock::current().nowSeconds());
    // An opened date field selects the year cell, column 4.
    EXPECT_EQ(field->Selection(), 4);
    // en_US short date with the month unpadded and a two-digit year: 1/31/08.
    EXPECT_EQ(cells(field), (QStringList{"1", "/", "31", "/", "08"}));
    EXPECT_EQ(field->ColumnAlignment(0), ListBox::kAlignCenter);
    EXPECT_EQ(field->ColumnAlignment(1), ListBox::kAlignDefault);
    EXPECT_EQ(field->ColumnAlignment(4), ListBox::kAlignCenter);
    EXPECT_FALSE(field->ScrollBarVertical());
    EXPECT_EQ(field->RowHeight(), 22);
}

TEST_F(DateTimeFieldFixture, CellsFollowTheSystemsShortDateAndLongTimeForms) {
    struct Case {
        const char* locale;
        int type;
        QStringList expected;
    };
    // All cases show 22:05:09 on 28 December 2007: en_GB keeps a four-digit year, and an en_US
    // time puts the seconds and the AM/PM marker together in column 4.
    const Case cases[] = {
        {"en_US", DateTimeField::kDate, {"12", "/", "28", "/", "07"}},
        {"en_GB", DateTimeField::kDate, {"28", "/", "12", "/", "2007"}},
        {"de_DE", DateTimeField::kDate, {"28", ".", "12", ".", "07"}},
        {"en_US", DateTimeField::kTimeOfDay, {"10", ":", "05", ":", "09 PM"}},
        {"de_DE", DateTimeField::kTimeOfDay, {"22", ":", "05", ":", "09"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // The locale object is scoped to one loop pass, so each case makes its field under its own
        // locale.
        const DefaultLocale locale(c.locale);
        DateTimeField* field = makeField(c.type);
        setDate(field, 2007, 12, 28, 22, 5, 9);
        EXPECT_EQ(cells(field), c.expected);
    }
}

TEST_F(DateTimeFieldFixture, DayFirstAndMonthFirstFormsStepTheMatchingFields) {
    {
        const DefaultLocale locale("en_GB");
        DateTimeField* field = makeField(DateTimeField::kDate);
        setDate(field, 2007, 5, 10);
        // In en_GB, column 0 is the day and column 2 the month: 10 May goes to 11 May, then to 11
        // June.
        field->Selection(0);
        field->Increment();
        EXPECT_EQ(ymd(*field->Data()), (Ymd{2007, 5, 11}));
        field->Selection(2);
        field->Increment();
        EXPECT_EQ(ymd(*field->Data()), (Ymd{2007, 6, 11}));
    }
    {
        const DefaultLocale locale("en_US");
        DateTimeField* field = makeField(DateTimeField::kDate);
        setDate(field, 2007, 5, 10);
        // In en_US, column 0 is the month, column 2 the day and column 4 the year: 2007-5-10 goes
        // to 2007-6-10, then 2007-6-11, then 2008-6-11.
        field->Selection(0);
        field->Increment();
        EXPECT_EQ(ymd(*field->Data()), (Ymd{2007, 6, 10}));
        field->Selection(2);
        field->Increment();
        EXPECT_EQ(ymd(*field->Data()), (Ymd{2007, 6, 11}));
        field->Selection(4);
        field->Increment();
        EXPECT_EQ(ymd(*field->Data()), (Ymd{2008, 6, 11}));
    }
}

TEST_F(DateTimeFieldFixture, DateStepsWithoutCarryAtTheCurrentTimeOfDay) {
    const DefaultLocale locale("en_GB"); // day, month, year
    struct Case {
        Ymd start;
        int column;
        bool up;
        Ymd expected;
    };
    // Only the selected part moves and never carries: 31 January with the month stepped up gives
    // 31 February, which runs on into March (3 March in 2007, 2 March in leap 2008). Days wrap
    // inside their month, for example 31 March up gives 1 March. 2100 is not a leap year but 2000
    // is. The year stops at 1 and reaches 9999.
    const Case cases[] = {
        {{2007, 1, 31}, 2, true, {2007, 3, 3}},   // 31 February runs on into March
        {{2008, 1, 31}, 2, true, {2008, 3, 2}},   // leap year
        {{2007, 1, 1}, 2, false, {2007, 12, 1}},  // the year stays
        {{2007, 12, 15}, 2, true, {2007, 1, 15}}, // the year stays
        {{2007, 3, 31}, 0, true, {2007, 3, 1}},   // the month stays
        {{2007, 3, 1}, 0, false, {2007, 3, 31}},  {{2008, 2, 28}, 0, true, {2008, 2, 29}},
        {{2000, 2, 28}, 0, true, {2000, 2, 29}},  {{2007, 2, 28}, 0, true, {2007, 2, 1}},
        {{2100, 2, 28}, 0, true, {2100, 2, 1}},   {{2100, 2, 1}, 0, false, {2100, 2, 28}},
        {{2008, 2, 1}, 0, false, {2008, 2, 29}},  {{2008, 2, 29}, 4, true, {2009, 3, 1}},
        {{2, 6, 15}, 4, false, {1, 6, 15}},       {{1, 6, 15}, 4, false, {1, 6, 15}}, // not below year 1
        {{9998, 6, 15}, 4, true, {9999, 6, 15}},
    };
    DateTimeField* field = makeField(DateTimeField::kDate);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.start) + " column " + std::to_string(c.column) +
                     (c.up ? " up" : " down"));
        // The time given here (03:04:05) is not kept: the checks below expect the clock's 14:15:16
        // after every step.
        setDate(field, c.start.year, c.start.month, c.start.day, 3, 4, 5);
        field->Selection(c.column);
        changes.clear();
        if (c.up)
            field->Increment();
        else
            field->Decrement();
        // One step raises exactly one DataChange.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(ymd(changes[0]), c.expected);
        EXPECT_EQ(ymd(*field->Data()), c.expected);
        EXPECT_EQ(field->Data()->hour(), 14);
        EXPECT_EQ(field->Data()->minute(), 15);
        EXPECT_EQ(field->Data()->second(), 16);
    }
}

TEST_F(DateTimeFieldFixture, TimeStepsWithoutCarryOnTodaysDate) {
    const DefaultLocale locale("de_DE");
    struct Case {
        int hour, minute, second, column;
        bool up;
        int expectedHour, expectedMinute, expectedSecond;
    };
    // Each part wraps on its own: 23 hours up gives 0 with 59:59 kept, 59 minutes up gives 0 with
    // the hour kept.
    const Case cases[] = {
        {23, 59, 59, 0, true, 0, 59, 59}, {0, 30, 30, 0, false, 23, 30, 30},
        {10, 59, 0, 2, true, 10, 0, 0},   {10, 0, 0, 2, false, 10, 59, 0},
        {10, 20, 59, 4, true, 10, 20, 0}, {10, 20, 0, 4, false, 10, 20, 59},
    };
    DateTimeField* field = makeField(DateTimeField::kTimeOfDay);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                     std::to_string(c.second));
        // The date given here is replaced by the clock's date, 31 January 2008, after the step.
        setDate(field, 2001, 5, 6, c.hour, c.minute, c.second);
        field->Selection(c.column);
        if (c.up)
            field->Increment();
        else
            field->Decrement();
        const Date value = *field->Data();
        EXPECT_EQ(value.hour(), c.expectedHour);
        EXPECT_EQ(value.minute(), c.expectedMinute);
        EXPECT_EQ(value.second(), c.expectedSecond);
        EXPECT_EQ(ymd(value), (Ymd{2008, 1, 31}));
    }
}

TEST_F(DateTimeFieldFixture, TypedDigitsBuildTheCellsNumber) {
    const DefaultLocale locale("en_GB");
    DateTimeField* field = makeField(DateTimeField::kDate);
    setDate(field, 2007, 1, 12);
    field->Selection(0);
    changes.clear();
    // A typed digit joins the last digit of the cell: day 12 with 3 typed gives 23.
    type(field, "3");
    EXPECT_EQ(field->Data()->day(), 23);
    // 23 and 5 make 35, past January's 31 days, so only the 5 is kept.
    type(field, "5"); // 35 is past January's end: the digit alone
    EXPECT_EQ(field->Data()->day(), 5);
    type(field, "0"); // 50, then 0, which becomes 1
    EXPECT_EQ(field->Data()->day(), 1);
    // One DataChange for each of the three digits.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(DateTimeFieldFixture, TypedMonthOutOfRangeTakesTheDigitAndZeroBecomesOne) {
    const DefaultLocale locale("en_US");
    DateTimeField* field = makeField(DateTimeField::kDate);
    setDate(field, 2007, 5, 10);
    field->Selection(0);
    ASSERT_EQ(field->Cell(0, 0), QStringLiteral("5"));
    // Month 5 with 0 typed gives 50, past 12, so only the 0 is kept, and 0 becomes 1.
    type(field, "0");
    EXPECT_EQ(field->Data()->month(), 1);
    type(field, "1"); // "1" then 1 → 11
    EXPECT_EQ(field->Data()->month(), 11);
}

TEST_F(DateTimeFieldFixture, TypedHoursAreHoursOfTheDayInATwelveHourForm) {
    const DefaultLocale locale("en_US");
    DateTimeField* field = makeField(DateTimeField::kTimeOfDay);
    setDate(field, 2008, 1, 31, 22, 5, 9);
    field->Selection(0);
    // Hour 22 shows as 10 in the twelve-hour form.
    ASSERT_EQ(field->Cell(0, 0), QStringLiteral("10"));
    // 10 and 5 give 05, taken as hour 5 of the day, so the marker turns to AM and the hour does
    // not stay in the afternoon.
    type(field, "5");
    EXPECT_EQ(field->Data()->hour(), 5);
    EXPECT_EQ(cells(field), (QStringList{"5", ":", "05", ":", "09 AM"}));
    // The seconds are typed without their marker: "09 AM" counts as 9, so 9 then 3 gives 93, past
    // 59: the digit alone.
    field->Selection(4);
    type(field, "3");
    EXPECT_EQ(field->Data()->second(), 3);
    type(field, "4");
    EXPECT_EQ(field->Data()->second(), 34);
}

TEST_F(DateTimeFieldFixture, YearDigitsMakeAYearOnTheFourthDigit) {
    DateTimeField* field = makeField(DateTimeField::kDate);
    setDate(field, 2008, 3, 4);
    changes.clear();
    // The year cell is selected on open; the first three digits are only held, so the year stays
    // 2008 while "200" waits.
    type(field, "200");
    EXPECT_EQ(field->Data()->year(), 2008);
    EXPECT_EQ(DateTimeField::YearDigits(), QStringLiteral("200"));
    // The fourth digit completes 2007, applies it and empties the held digits.
    type(field, "7");
    EXPECT_EQ(field->Data()->year(), 2007);
    EXPECT_EQ(DateTimeField::YearDigits(), QString());
    // Every digit raises DataChange, also while the digits are collected.
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(beep->count, 0);
}

TEST_F(DateTimeFieldFixture, YearNotAfter1900BeepsAndKeepsTheYear) {
    DateTimeField* field = makeField(DateTimeField::kDate);
    setDate(field, 2008, 3, 4);
    changes.clear();
    // 1899 is refused with one beep; the year stays 2008 and the held digits are cleared, yet each
    // of the four digits still raised DataChange.
    type(field, "1899");
    EXPECT_EQ(beep->count, 1);
    EXPECT_EQ(field->Data()->year(), 2008);
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(DateTimeField::YearDigits(), QString());
    // 1900 is refused too (a second beep); 1901 is the first year accepted.
    type(field, "1900");
    EXPECT_EQ(beep->count, 2);
    type(field, "1901");
    EXPECT_EQ(field->Data()->year(), 1901);
}

TEST_F(DateTimeFieldFixture, YearDigitsAreSharedByEveryDateField) {
    DateTimeField* first = makeField(DateTimeField::kDate);
    DateTimeField* second = makeField(DateTimeField::kDate);
    setDate(first, 2008, 3, 4);
    setDate(second, 2008, 3, 4);
    // Two digits held from the first field, kept through the arrow keys, are completed by the
    // second field's "15" into 2015, which applies only to the second field.
    type(first, "20");
    // Moving between cells keeps them too.
    QTest::keyClick(first, Qt::Key_Left);
    QTest::keyClick(first, Qt::Key_Right);
    type(second, "15");
    EXPECT_EQ(first->Data()->year(), 2008);
    EXPECT_EQ(second->Data()->year(), 2015);
}

TEST_F(DateTimeFieldFixture, KeysMoveStepAndTypeAndLeaveTheRestToTheFramework) {
    const DefaultLocale locale("en_GB");
    auto* next = new QLineEdit(window.get());
    next->setGeometry(200, 10, 80, 22);
    next->show();
    DateTimeField* field = makeField(DateTimeField::kDate);
    // Counts the key presses that pass through the field to the window.
    KeyArrivals arrivals(window.get());
    QApplication::setActiveWindow(window.get());
    field->setFocus();
    setDate(field, 2008, 5, 10);

    // From the year cell, Left moves to column 2 and then 0; a third Left is taken by the field,
    // so no key reaches the window.
    QTest::keyClick(field, Qt::Key_Left);
    EXPECT_EQ(field->Selection(), 2);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left); // at column 0: handled, nothing moves
    EXPECT_EQ(field->Selection(), 0);
    EXPECT_EQ(arrivals.count, 0);
    // Up, Down, '-' and '+' step the selected day: 10 → 11 → 10 → 9 → 10.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->Data()->day(), 11);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, '-');
    EXPECT_EQ(field->Data()->day(), 9);
    QTest::keyClick(field, '+');
    EXPECT_EQ(field->Data()->day(), 10);
    // Tab moves to the next value cell while one remains.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->Selection(), 2);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(field->Selection(), 4);
    EXPECT_TRUE(field->hasFocus());

    changes.clear();
    // Right at the last cell and an unused 'x' are passed on to the window, and neither changes
    // the value or the selection.
    QTest::keyClick(field, Qt::Key_Right); // at column 4: left to the framework
    EXPECT_EQ(arrivals.count, 1);
    QTest::keyClick(field, 'x');
    EXPECT_EQ(arrivals.count, 2);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(field->Selection(), 4);
    // Tab at the last cell moves the focus to the next widget.
    QTest::keyClick(field, Qt::Key_Tab); // at column 4: the focus moves on
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(DateTimeFieldFixture, DataIgnoresZeroAndADisabledField) {
    DateTimeField* field = makeField(DateTimeField::kDate);
    const Date before = *field->Data();
    // A value of 0 is ignored: no change is raised and the date stays.
    field->Data(0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(*field->Data(), before);
    field->setEnabled(false);
    // A disabled field ignores both Data and Increment.
    setDate(field, 2001, 2, 3);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(*field->Data(), before);
    field->Increment();
    EXPECT_TRUE(changes.empty());
    field->setEnabled(true);
    setDate(field, 2001, 2, 3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(ymd(changes[0]), (Ymd{2001, 2, 3}));
    // InvokeDataChange raises the signal again with the value the field already holds.
    field->InvokeDataChange();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], *field->Data());
}

TEST_F(DateTimeFieldFixture, ClicksOnSeparatorsChangeNothingAndOnValuesMoveTheTarget) {
    DateTimeField* field = makeField(DateTimeField::kDate);
    // Clicks on separator columns 1 and 3 keep the selection at 4; clicks on value columns move it
    // there; none of them changes the date.
    ClickCell(field, 0, 3);
    EXPECT_EQ(field->Selection(), 4);
    ClickCell(field, 0, 1);
    EXPECT_EQ(field->Selection(), 4);
    ClickCell(field, 0, 2);
    EXPECT_EQ(field->Selection(), 2);
    ClickCell(field, 0, 0);
    EXPECT_EQ(field->Selection(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DateTimeFieldFixture, ColumnWidthsComeFromTheMeasuredSamples) {
    // Each separator column is twice the separator width (4 gives 8), and ComputeColumnWidths
    // gives "*" the rest: 111 − 30 − 8 − 30 − 8 = 35.
    EXPECT_EQ(DateTimeField::ColumnWidthsFor(111, 4, 14, 28), QStringLiteral("30,8,30,8,*"));
    EXPECT_EQ(ListBox::ComputeColumnWidths(QStringLiteral("30,8,30,8,*"), 5, 111),
              (QList<int>{30, 8, 30, 8, 35}));
    // Samples of one width share the rest in three.
    EXPECT_EQ(DateTimeField::ColumnWidthsFor(111, 4, 14, 14), QStringLiteral("31,8,31,8,*"));
    // A separator width of 3 gives separator columns of 6.
    EXPECT_EQ(DateTimeField::ColumnWidthsFor(101, 3, 14, 40), QStringLiteral("19,6,19,6,*"));
}

TEST_F(DateTimeFieldFixture, TwelveHourFieldsLeaveRoomForTheMarker) {
    {
        const DefaultLocale locale("de_DE");
        DateTimeField* field = makeField(DateTimeField::kTimeOfDay);
        const QFontMetricsF metrics(field->font());
        const int separator = static_cast<int>(metrics.horizontalAdvance(QStringLiteral(":")));
        const int sample = static_cast<int>(metrics.horizontalAdvance(QStringLiteral("60")));
        // A 24-hour field measures its value cells with the sample "60" for both samples.
        EXPECT_EQ(field->ColumnWidths(), DateTimeField::ColumnWidthsFor(101, separator, sample, sample));
    }
    {
        const DefaultLocale locale("en_US");
        DateTimeField* field = makeField(DateTimeField::kTimeOfDay);
        // The last cell of a twelve-hour field must be wider than the hour cell, to hold the
        // seconds and the marker.
        EXPECT_GT(field->ColumnWidthActual(4), field->ColumnWidthActual(0));
    }
}

TEST_F(DateTimeFieldFixture, UnmeasurableFieldsGetFixedShares) {
    struct Case {
        const char* locale;
        int type;
        const char* widths;
    };
    const Case cases[] = {
        {"en_US", DateTimeField::kDate, "21%,11%,21%,11%,*"},
        {"en_US", DateTimeField::kTimeOfDay, "22%,9%,22%,9%,*"},
        {"de_DE", DateTimeField::kTimeOfDay, "27%,9%,27%,9%,*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widths);
        const DefaultLocale locale(c.locale);
        // No width: no picture to measure in.
        auto* fresh = new DateTimeField(window.get());
        fresh->fieldType(c.type);
        // Zero width leaves nothing to measure in, so opening sets fixed percentage shares, which
        // differ between the date and time forms and between locales.
        fresh->setGeometry(0, 0, 0, 22);
        fresh->open();
        EXPECT_EQ(fresh->ColumnWidths(), QString::fromLatin1(c.widths));
    }
}

TEST_F(DateTimeFieldFixture, TargetCellIsBoxedInTheHighlightFromThreePixelsLeftOfItsText) {
    const DefaultLocale locale("en_US");
    DateTimeField* field = makeField(DateTimeField::kTimeOfDay);
    setDate(field, 2008, 1, 31, 22, 5, 9);
    ASSERT_EQ(field->Cell(0, 4), QStringLiteral("09 PM"));
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = RenderViewport(field, ratio);
        const QRect cell = field->CellRect(0, 4);
        const QFontMetricsF metrics(field->font());
        // The cell text is centred, so its left edge is half of the room left over after the
        // text's width.
        const int textX =
            (cell.width() - static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("09 PM"))))) /
            2;
        // The box covers the seconds only, not the marker.
        const int boxWidth = static_cast<int>(metrics.horizontalAdvance(QStringLiteral("09")) + 6);
        const int boxLeft = cell.x() + textX - 3;
        const std::vector<int> boxed =
            ColumnsOfColour(image, static_cast<int>(1 * ratio), field->HighlightColor());
        ASSERT_FALSE(boxed.empty());
        EXPECT_EQ(boxed.front(), static_cast<int>(boxLeft * ratio));
        EXPECT_EQ(boxed.back(), static_cast<int>((boxLeft + boxWidth) * ratio) - 1);
        // Nothing else is highlighted, and the text is black.
        EXPECT_EQ(static_cast<int>(boxed.size()), static_cast<int>(boxWidth * ratio));
        // Some pixel must be darker than level 60, meaning the text is drawn black.
        EXPECT_LT(DarkestLevel(image, QRect(QPoint(0, 0), image.size())), 60);
    }
}

TEST_F(DateTimeFieldFixture, DisabledFieldShowsGreyTextWithoutHighlight) {
    DateTimeField* field = makeField(DateTimeField::kDate);
    field->setEnabled(false);
    const QImage image = RenderViewport(field);
    for (int y = 0; y < image.height(); ++y)
        EXPECT_TRUE(ColumnsOfColour(image, y, field->HighlightColor()).empty());
    const int darkest = DarkestLevel(image, QRect(QPoint(0, 0), image.size()));
    // The darkest pixel between 100 and 180 means grey text, neither black nor blank.
    EXPECT_GE(darkest, 100);
    EXPECT_LT(darkest, 180);
}

TEST_F(DateTimeFieldFixture, DisabledFieldIgnoresKeysAndClicksAndKeepsTheYearDigits) {
    DateTimeField* field = makeField(DateTimeField::kDate);
    DateTimeField* other = makeField(DateTimeField::kDate);
    setDate(field, 2008, 3, 4);
    setDate(other, 2008, 3, 4);
    field->setEnabled(false);
    changes.clear();
    const QStringList before = cells(field);
    // Digits, arrows, Tab, Delete and a click on a disabled field change nothing, and its digits
    // are not collected.
    type(field, "20");
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Tab, Qt::Key_Delete})
        QTest::keyClick(field, key);
    ClickCell(field, 0, 0);
    EXPECT_EQ(cells(field), before);
    EXPECT_EQ(field->Selection(), 4);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(DateTimeField::YearDigits(), QString());
    // The digits a disabled field refused do not complete a year elsewhere.
    type(other, "15");
    EXPECT_EQ(other->Data()->year(), 2008);
}

TEST_F(DateTimeFieldFixture, CalendarShowsTheMonthAndTakesDayClicks) {
    // Asked for a height of 125, the calendar takes 120, six rows of 20, with seven columns.
    DateTimeField* field = makeField(DateTimeField::kCalendar, 140, 125);
    EXPECT_EQ(field->height(), 120);
    EXPECT_EQ(field->RowHeight(), 20);
    EXPECT_EQ(field->ColumnCount(), 7);
    // 1 February 2008 falls in column 5, so weeks start on Sunday in column 0, and the 29th ends
    // row 4 in column 5.
    setDate(field, 2008, 2, 10); // 1 February 2008 is a Friday
    EXPECT_EQ(field->ListCount(), 6);
    EXPECT_EQ(field->Cell(0, 4), QString());
    EXPECT_EQ(field->Cell(0, 5), QStringLiteral("1"));
    EXPECT_EQ(field->Cell(4, 5), QStringLiteral("29"));
    EXPECT_EQ(field->Cell(4, 6), QString());
    EXPECT_EQ(field->Selection(), 0); // day 10 is a Sunday
    changes.clear();
    // The calendar does not step or take typed digits, so neither raises a change.
    field->Increment();
    type(field, "5");
    EXPECT_TRUE(changes.empty());

    // Row 3 runs from the 17th to the 23rd, so column 3 is Wednesday the 20th.
    ClickCell(field, 3, 3); // the 20th
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(ymd(changes[0]), (Ymd{2008, 2, 20}));
    EXPECT_EQ(field->Selection(), 3);
    // An empty cell sets no date, but the selection still moves to its column, 0.
    ClickCell(field, 5, 0); // empty
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(field->Selection(), 0);
}

// A handed column is held to the field's own cells: every day of the calendar's week, the value
// cells of the date and time forms (a separator goes to the cell before it).
TEST_F(DateTimeFieldFixture, AHandedColumnIsOneOfTheFieldsOwnCells) {
    struct Case {
        int type;
        int handed;
        int target;
    };
    // Calendar columns are held to 0 through 6. In the date and time forms, a separator column
    // goes to the value cell before it (1 → 0, 3 → 2), anything past 4 goes to 4, and negatives go
    // to 0.
    const Case cases[] = {
        {DateTimeField::kCalendar, 6, 6},  {DateTimeField::kCalendar, 5, 5},
        {DateTimeField::kCalendar, 9, 6},  {DateTimeField::kCalendar, -1, 0},
        {DateTimeField::kTimeOfDay, 3, 2}, {DateTimeField::kTimeOfDay, 9, 4},
        {DateTimeField::kDate, 1, 0},      {DateTimeField::kDate, -4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " column " + std::to_string(c.handed));
        DateTimeField* field = makeField(c.type, c.type == DateTimeField::kCalendar ? 140 : 0,
                                         c.type == DateTimeField::kCalendar ? 125 : 22);
        setDate(field, 2008, 2, 10, 9, 8, 7);
        field->Selection(c.handed);
        EXPECT_EQ(field->Selection(), c.target);
        // Typing a digit afterwards must leave both separator cells as they were, which shows that
        // the selection landed on a value cell.
        if (c.type != DateTimeField::kCalendar) {
            const QString separator = field->Cell(0, 1);
            field->setFocus();
            type(field, "1");
            EXPECT_EQ(field->Cell(0, 1), separator);
            EXPECT_EQ(field->Cell(0, 3), separator);
        }
    }
}

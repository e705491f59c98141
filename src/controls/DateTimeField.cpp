/*
 * Shows a date, a time of day or a month calendar in CellEntryField's cells and changes the stored
 * value from steps, typed digits and calendar clicks. Event_Open probes the locale's short forms
 * for field order, separator and clock, lays out the columns and shows the current moment through
 * Data. Stepping and digit entry each rebuild a full date and pass it back through Data, which
 * stores it in mLastUsedDate, redraws the cells and raises DataChange. Digits typed into year
 * cells collect in one buffer shared by every field until four are present.
 */
#include "controls/DateTimeField.h"

#include "gui/Graphics.h"
#include "platform/SystemBeep.h"
#include "platform/TextFunctions.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {
QString& yearDigitBuffer() {
    // One buffer for the whole application: year digits typed into one date field can complete a
    // year in another.
    static QString buffer;
    return buffer;
}

const QColor kCalendarLineColor(200, 200, 200);
constexpr int kDaysInWeek = 7;

bool isDecimalDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A stepped field that ran past either end of first … last starts again at the other end.
int wrapped(int value, int first, int last) {
    // Example: month 13 becomes 1 and month 0 becomes 12.
    if (value > last)
        return first;
    if (value < first)
        return last;
    return value;
}
} // namespace

DateTimeField::DateTimeField(QWidget* parent) : CellEntryField(parent) {}

QString DateTimeField::YearDigits() {
    return yearDigitBuffer();
}

void DateTimeField::ClearYearDigits() {
    yearDigitBuffer().clear();
}

// Public operations -----------------------------------------------------------------------------

void DateTimeField::Data(double totalSeconds) {
    if (totalSeconds == 0 || !isEnabled())
        return;
    // Stored before anything is shown, because Display_Calendar reads mLastUsedDate.
    mLastUsedDate = Date(totalSeconds);
    switch (mFieldType) {
    case kTimeOfDay:
        Display_Fields(mLastUsedDate->longTime());
        break;
    case kCalendar:
        Display_Calendar();
        break;
    default:
        Display_Fields(mLastUsedDate->shortDate());
        break;
    }
    Q_EMIT DataChange(*mLastUsedDate);
}

void DateTimeField::Increment() {
    stepTarget(1);
}

void DateTimeField::Decrement() {
    stepTarget(-1);
}

void DateTimeField::InvokeDataChange() {
    if (mLastUsedDate)
        Q_EMIT DataChange(*mLastUsedDate);
}

// Example: field 200, separator 6 and samples 14 and 28 give a separator column of int(6 + 3 + 2)
// = 11 and a rest of 178; the samples differ, so each value column gets int(int(178 - 35) / 2.0) =
// 71, giving "71,11,71,11,*".
QString DateTimeField::ColumnWidthsFor(int fieldWidth, int separatorWidth, int firstSampleWidth,
                                       int lastSampleWidth) {
    const double s = separatorWidth;
    const double a = firstSampleWidth;
    const double b = lastSampleWidth;
    const int separator = static_cast<int>(s + s / 2.0 + 2.0);
    const double rest = fieldWidth - 2.0 * separator;
    // Equal samples split the rest in three; otherwise the first two value columns share what
    // remains after the last sample plus a quarter of it.
    const int value = b == a ? static_cast<int>(rest / 3.0)
                             : static_cast<int>(static_cast<int>(rest - (b + b / 4.0)) / 2.0);
    return QStringLiteral("%1,%2,%1,%2,*").arg(value).arg(separator);
}

int DateTimeField::Calendar_GetDaysInMonth(int month, int year) {
    // Any month other than 2, 4, 6, 9 or 11, out-of-range months included, counts 31 days.
    // Example: month 2 of 2024 gives 29.
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 31;
    }
}

// Opening ---------------------------------------------------------------------------------------

void DateTimeField::Event_Open() {
    // The target starts at column 4. The value is shown before ListBox::Event_Open, so the first
    // DataChange comes before Open.
    openCells(4);
    if (mFieldType == kCalendar)
        PrepareForCalendar();
    else
        PrepareForDateTime();
    for (int column = 0; column < ColumnCount(); column += 2)
        ColumnAlignment(column, kAlignCenter);
    Data(Date().totalSeconds());
    ListBox::Event_Open();
}

void DateTimeField::PrepareForDateTime() {
    // Probe with day 28 and hour 10: a short date that does not start with "28" puts the month
    // first, and "AM" in the short time means a 12-hour clock.
    Date probe;
    probe.setDay(28);
    probe.setHour(10);
    mDateFormatUSA = probe.shortDate().left(2) != QLatin1String("28");
    mTimeFormat12H = probe.shortTime().contains(QLatin1String("AM"));
    const QString form = mFieldType == kTimeOfDay ? probe.shortTime() : probe.shortDate();
    mSeparator.clear();
    // The separator is the first non-digit of the form, such as ":" for a form like "10:00".
    // Without one it stays empty, and Display_Fields puts the whole text in cell 0.
    for (const QChar c : form) {
        if (!isDecimalDigit(c)) {
            mSeparator = c;
            break;
        }
    }
    // One row whose separators are written once into columns 1 and 3; the row is as tall as the
    // field.
    ColumnCount(5);
    DefaultRowHeight(height());
    columnsWidthSetUp();
    AddRow();
    Cell(0, 1, mSeparator);
    Cell(0, 3, mSeparator);
}

void DateTimeField::PrepareForCalendar() {
    ColumnCount(7);
    if (HasHeading()) {
        Headings(QStringLiteral("S\tM\tT\tW\tT\tF\tS"));
        // Six rows hold any month; with headings, 12 pixels are left over for them.
        DefaultRowHeight(static_cast<int>((height() - 12) / 6.0));
    } else {
        // Trimmed to a multiple of 6: a height of 100 becomes 96, with rows of 16.
        resize(width(), height() - height() % 6);
        DefaultRowHeight(height() / 6);
    }
}

void DateTimeField::columnsWidthSetUp() {
    QString first;
    QString last;
    // The samples are the widest texts each cell holds: two digits, two digits with the 12-hour
    // marker, and a four-digit year.
    if (mFieldType == kTimeOfDay) {
        first = QStringLiteral("60");
        last = mTimeFormat12H ? QStringLiteral("60 AM") : QStringLiteral("60");
    } else {
        first = mDateFormatUSA ? QStringLiteral("31") : QStringLiteral("12");
        last = QStringLiteral("2007");
    }
    // Measured with the field's font on an off-screen image the size of the field.
    QImage picture(width(), height(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        // Nothing to measure with: fixed shares of the width.
        if (mFieldType == kTimeOfDay)
            ColumnWidths(mTimeFormat12H ? QStringLiteral("22%,9%,22%,9%,*")
                                        : QStringLiteral("27%,9%,27%,9%,*"));
        else
            ColumnWidths(QStringLiteral("21%,11%,21%,11%,*"));
        return;
    }
    QPainter painter(&picture);
    Graphics g(painter, picture.width(), picture.height());
    g.setFont(font());
    ColumnWidths(ColumnWidthsFor(width(), static_cast<int>(g.stringWidth(mSeparator)),
                                 static_cast<int>(g.stringWidth(first)),
                                 static_cast<int>(g.stringWidth(last))));
}

// Showing the value -----------------------------------------------------------------------------

void DateTimeField::Display_Fields(const QString& text) {
    if (mSeparator.isEmpty()) {
        Cell(0, 0, text);
        return;
    }
    Cell(0, 0, NthField(text, mSeparator, 1));
    Cell(0, 2, NthField(text, mSeparator, 2));
    Cell(0, 4, NthField(text, mSeparator, 3));
}

void DateTimeField::Display_Calendar() {
    const Date& value = *mLastUsedDate;
    const int days = Calendar_GetDaysInMonth(value.month(), value.year());
    // This is the 1st's place in the week; each day goes to index day - 1 + offset. Example:
    // offset 3 and day 10 give index 12, which is row 1, column 5.
    const int firstWeekday = Date(value.year(), value.month(), 1, 12).dayOfWeek() - 1;
    // The rows are rebuilt each time so that no earlier month's days remain; the target follows
    // the value's day.
    DeleteAllRows();
    for (int row = 0; row < 6; ++row)
        AddRow();
    for (int day = 1; day <= days; ++day) {
        const int index = day - 1 + firstWeekday;
        Cell(index / 7, index % 7, QString::number(day));
        if (day == value.day()) {
            mFieldTarget[0] = index / 7;
            mFieldTarget[1] = index % 7;
        }
    }
}

// Stepping --------------------------------------------------------------------------------------

bool DateTimeField::isDayColumn(int column) const {
    // Month-first forms put the day in column 2, others in column 0; the year is column 4 in both.
    return column == (mDateFormatUSA ? 2 : 0);
}

bool DateTimeField::isMonthColumn(int column) const {
    return column == (mDateFormatUSA ? 0 : 2);
}

void DateTimeField::assignDate(int year, int month, int day) {
    // A day past the month's end runs on into the next month, as the date type rolls over.
    const Date now;
    Data(Date(year, month, day, now.hour(), now.minute(), now.second()).totalSeconds());
}

void DateTimeField::assignTime(int hour, int minute, int second) {
    const Date today;
    Data(Date(today.year(), today.month(), today.day(), hour, minute, second).totalSeconds());
}

void DateTimeField::stepTarget(int step) {
    // The calendar mode changes its value only through clicks.
    if (!canEditTarget() || mFieldType == kCalendar || !mLastUsedDate)
        return;
    if (mFieldType == kTimeOfDay)
        stepTime(step);
    else
        stepDate(step);
}

void DateTimeField::stepDate(int step) {
    const Date& value = *mLastUsedDate;
    int year = value.year();
    int month = value.month();
    int day = value.day();
    const int column = mFieldTarget[1];
    // The day wraps within the current month's length. The month wraps while the day is kept, so
    // 31 March stepped back asks for 31 February.
    if (isDayColumn(column))
        day = wrapped(day + step, 1, Calendar_GetDaysInMonth(month, year));
    else if (isMonthColumn(column))
        month = wrapped(month + step, 1, 12);
    else if (column == 4)
        year = step > 0 ? year + step : std::max(year + step, 1); // no end upwards, 1 downwards
    else
        return;
    assignDate(year, month, day);
}

void DateTimeField::stepTime(int step) {
    const Date& value = *mLastUsedDate;
    int hour = value.hour();
    int minute = value.minute();
    int second = value.second();
    switch (mFieldTarget[1]) {
    case 0:
        hour = wrapped(hour + step, 0, 23);
        break;
    case 2:
        minute = wrapped(minute + step, 0, 59);
        break;
    case 4:
        second = wrapped(second + step, 0, 59);
        break;
    default:
        return;
    }
    assignTime(hour, minute, second);
}

// Digit entry -----------------------------------------------------------------------------------

void DateTimeField::KeyNumberPressed(const QString& digit) {
    // A disabled field takes no digits at all, not even into the shared year digits: they would
    // complete a year in another field.
    if (!canEditTarget() || mFieldType == kCalendar || !mLastUsedDate)
        return;
    if (mFieldType == kTimeOfDay)
        EvalNumStringForTime(digit);
    else
        EvalNumStringForDate(digit);
}

void DateTimeField::EvalNumStringForDate(const QString& digit) {
    const Date& value = *mLastUsedDate;
    int year = value.year();
    int month = value.month();
    int day = value.day();
    const int column = mFieldTarget[1];
    const int typed = static_cast<int>(Val(digit));
    if (column == 4) {
        QString& buffer = yearDigitBuffer();
        buffer += digit;
        // Each fourth digit completes a number: above 1900 it becomes the year, otherwise there is
        // a beep, and the buffer empties either way. Example: "2", "0", "2", "4" give 2024. Before
        // four digits, the unchanged date is still reassigned and DataChange is raised again.
        if (buffer.size() >= 4) {
            const int number = static_cast<int>(Val(buffer));
            if (number > 1900)
                year = number;
            else
                Beep();
            buffer.clear();
        }
    } else if (isMonthColumn(column)) {
        // Example: cell "01" and "2" give 12; cell "12" and "5" give 25, over 12, so 5; cell "10"
        // and "0" give 0, raised to 1.
        month = static_cast<int>(typedNumber(Cell(0, column), digit));
        if (month > 12)
            month = typed;
        if (month == 0)
            month = 1;
    } else if (isDayColumn(column)) {
        // Checked against the current month: in February 2023, cell "02" and "9" give 29, over 28,
        // so 9.
        day = static_cast<int>(typedNumber(Cell(0, column), digit));
        if (day > Calendar_GetDaysInMonth(month, year))
            day = typed;
        if (day == 0)
            day = 1;
    } else {
        return;
    }
    assignDate(year, month, day);
}

void DateTimeField::EvalNumStringForTime(const QString& digit) {
    const Date& value = *mLastUsedDate;
    int hour = value.hour();
    int minute = value.minute();
    int second = value.second();
    const int typed = static_cast<int>(Val(digit));
    switch (mFieldTarget[1]) {
    case 0:
        // Example: hour cell "23" and "5" read "35", over 23, so the hour is 5.
        hour = static_cast<int>(typedNumber(Cell(0, 0), digit));
        if (hour > 23)
            hour = typed;
        break;
    case 2:
        minute = static_cast<int>(typedNumber(Cell(0, 2), digit));
        if (minute > 59)
            minute = typed;
        break;
    case 4:
        // The seconds without the AM/PM marker and leading zeros: "09 PM" counts as "9".
        second = static_cast<int>(typedNumber(Str(Val(Cell(0, 4))), digit));
        if (second > 59)
            second = typed;
        break;
    default:
        return;
    }
    assignTime(hour, minute, second);
}

// Clicks, focus ---------------------------------------------------------------------------------

bool DateTimeField::Event_CellClick(int row, int column, int x, int y) {
    if (mFieldType != kCalendar || !isEnabled())
        return CellEntryField::Event_CellClick(row, column, x, y);
    // Every cell of the calendar can be the target; a day's cell also sets the day.
    mFieldTarget[0] = row;
    mFieldTarget[1] = column;
    InvalidateCell(-1, -1);
    const QString text = Cell(row, column);
    if (!text.isEmpty() && mLastUsedDate) {
        mLastUsedDate->setDay(static_cast<int>(Val(text)));
        Q_EMIT DataChange(*mLastUsedDate);
    }
    return false;
}

void DateTimeField::Event_GotFocus() {
    InvalidateCell(mFieldTarget[0], 0);
}

// Painting --------------------------------------------------------------------------------------

bool DateTimeField::Event_CellBackgroundPaint(Graphics& g, int row, int column) {
    CellEntryField::Event_CellBackgroundPaint(g, row, column);
    // Calendar rows get a grey rule 2 pixels above the row's bottom, across the column's width.
    if (mFieldType == kCalendar) {
        const int rowHeight = RowHeight();
        g.setForeColor(kCalendarLineColor);
        g.drawLine(0, rowHeight - 2, ColumnWidthActual(column), rowHeight - 2);
    }
    return true;
}

QString DateTimeField::highlightedText(int column, const QString& text) const {
    // Example: "45 PM" boxes only "45".
    return column == 4 && mTimeFormat12H ? text.section(QLatin1Char(' '), 0, 0) : text;
}

int DateTimeField::nearestValueColumn(int column) const {
    // Every column of the calendar's week is a day's cell.
    if (mFieldType == kCalendar)
        return std::clamp(column, 0, kDaysInWeek - 1);
    return CellEntryField::nearestValueColumn(column);
}

#include "controls/DateTimeField.h"

#include "gui/Graphics.h"
#include "platform/SystemBeep.h"
#include "platform/TextFunctions.h"

#include <QDate>
#include <QImage>
#include <QPainter>

namespace {
QString& yearDigitBuffer() {
    // One buffer for the whole application: year digits typed into one date field can complete a
    // year in another.
    static QString buffer;
    return buffer;
}

const QColor kTextColor(0, 0, 0);
const QColor kDisabledBoxColor(255, 255, 255);
const QColor kDisabledTextColor(100, 100, 100);
const QColor kCalendarLineColor(200, 200, 200);

bool isDecimalDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

DateTimeField::DateTimeField(QWidget* parent) : ListBox(parent) {}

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
    mLastUsedDate = Date(totalSeconds);
    switch (mFieldType) {
    case kTimeOfDay:
        Display_Time();
        break;
    case kCalendar:
        Display_Calendar();
        break;
    default:
        Display_Date();
        break;
    }
    Q_EMIT DataChange(*mLastUsedDate);
}

void DateTimeField::Increment() {
    if (!isEnabled() || mFieldTarget[1] == -1 || mFieldType == kCalendar || !mLastUsedDate)
        return;
    if (mFieldType == kTimeOfDay)
        IncrementTime();
    else
        IncrementDate();
}

void DateTimeField::Decrement() {
    if (!isEnabled() || mFieldTarget[1] == -1 || mFieldType == kCalendar || !mLastUsedDate)
        return;
    if (mFieldType == kTimeOfDay)
        DecrementTime();
    else
        DecrementDate();
}

void DateTimeField::Selection(int column) {
    mFieldTarget[1] = column;
    // The highlight follows at once.
    InvalidateCell(mFieldTarget[0], -1);
}

void DateTimeField::InvokeDataChange() {
    if (mLastUsedDate)
        Q_EMIT DataChange(*mLastUsedDate);
}

QString DateTimeField::ColumnWidthsFor(int fieldWidth, int separatorWidth, int firstSampleWidth,
                                       int lastSampleWidth) {
    const double s = separatorWidth;
    const double a = firstSampleWidth;
    const double b = lastSampleWidth;
    const int separator = static_cast<int>(s + s / 2.0 + 2.0);
    const double rest = fieldWidth - 2.0 * separator;
    const int value = b == a ? static_cast<int>(rest / 3.0)
                             : static_cast<int>(static_cast<int>(rest - (b + b / 4.0)) / 2.0);
    return QStringLiteral("%1,%2,%1,%2,*").arg(value).arg(separator);
}

int DateTimeField::Calendar_GetDaysInMonth(int month, int year) {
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
    ScrollBarVertical(false);
    ScrollBarHorizontal(false);
    mFieldTarget[0] = 0;
    mFieldTarget[1] = 4;
    mNumbers.clear();
    for (int digit = 0; digit <= 9; ++digit)
        mNumbers.append(QString::number(digit));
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
    Date probe;
    probe.setDay(28);
    probe.setHour(10);
    mDateFormatUSA = probe.shortDate().left(2) != QLatin1String("28");
    mTimeFormat12H = probe.shortTime().contains(QLatin1String("AM"));
    const QString form = mFieldType == kTimeOfDay ? probe.shortTime() : probe.shortDate();
    mSeparator.clear();
    for (const QChar c : form) {
        if (!isDecimalDigit(c)) {
            mSeparator = c;
            break;
        }
    }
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
        DefaultRowHeight(static_cast<int>((height() - 12) / 6.0));
    } else {
        resize(width(), height() - height() % 6);
        DefaultRowHeight(height() / 6);
    }
}

void DateTimeField::columnsWidthSetUp() {
    QString first;
    QString last;
    if (mFieldType == kTimeOfDay) {
        first = QStringLiteral("60");
        last = mTimeFormat12H ? QStringLiteral("60 AM") : QStringLiteral("60");
    } else {
        first = mDateFormatUSA ? QStringLiteral("31") : QStringLiteral("12");
        last = QStringLiteral("2007");
    }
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

void DateTimeField::Display_Date() {
    const QString text = mLastUsedDate->shortDate();
    if (mSeparator.isEmpty()) {
        Cell(0, 0, text);
        return;
    }
    Cell(0, 0, NthField(text, mSeparator, 1));
    Cell(0, 2, NthField(text, mSeparator, 2));
    Cell(0, 4, NthField(text, mSeparator, 3));
}

void DateTimeField::Display_Time() {
    const QString text = mLastUsedDate->longTime();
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
    const int firstWeekday = Date(value.year(), value.month(), 1, 12).dayOfWeek() - 1;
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

void DateTimeField::IncrementDate() {
    const Date& value = *mLastUsedDate;
    int year = value.year();
    int month = value.month();
    int day = value.day();
    const int column = mFieldTarget[1];
    if (isDayColumn(column))
        day = day >= Calendar_GetDaysInMonth(month, year) ? 1 : day + 1;
    else if (isMonthColumn(column))
        month = month >= 12 ? 1 : month + 1;
    else if (column == 4)
        ++year;
    else
        return;
    assignDate(year, month, day);
}

void DateTimeField::DecrementDate() {
    const Date& value = *mLastUsedDate;
    int year = value.year();
    int month = value.month();
    int day = value.day();
    const int column = mFieldTarget[1];
    if (isDayColumn(column))
        day = day <= 1 ? Calendar_GetDaysInMonth(month, year) : day - 1;
    else if (isMonthColumn(column))
        month = month <= 1 ? 12 : month - 1;
    else if (column == 4)
        year = year > 1 ? year - 1 : 1;
    else
        return;
    assignDate(year, month, day);
}

void DateTimeField::IncrementTime() {
    const Date& value = *mLastUsedDate;
    int hour = value.hour();
    int minute = value.minute();
    int second = value.second();
    switch (mFieldTarget[1]) {
    case 0:
        hour = hour >= 23 ? 0 : hour + 1;
        break;
    case 2:
        minute = minute >= 59 ? 0 : minute + 1;
        break;
    case 4:
        second = second >= 59 ? 0 : second + 1;
        break;
    default:
        return;
    }
    assignTime(hour, minute, second);
}

void DateTimeField::DecrementTime() {
    const Date& value = *mLastUsedDate;
    int hour = value.hour();
    int minute = value.minute();
    int second = value.second();
    switch (mFieldTarget[1]) {
    case 0:
        hour = hour <= 0 ? 23 : hour - 1;
        break;
    case 2:
        minute = minute <= 0 ? 59 : minute - 1;
        break;
    case 4:
        second = second <= 0 ? 59 : second - 1;
        break;
    default:
        return;
    }
    assignTime(hour, minute, second);
}

// Digit entry -----------------------------------------------------------------------------------

int DateTimeField::typedNumber(const QString& cellText, const QString& digit) {
    const QString text = cellText.size() == 2 ? cellText.right(1) + digit : cellText + digit;
    return static_cast<int>(Val(text));
}

void DateTimeField::KeyNumberPressed(const QString& digit) {
    // A disabled field takes no digits at all, not even into the shared year digits: they would
    // complete a year in another field.
    if (!isEnabled() || mFieldType == kCalendar || mFieldTarget[1] == -1 || !mLastUsedDate)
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
        if (buffer.size() >= 4) {
            const int number = static_cast<int>(Val(buffer));
            if (number > 1900)
                year = number;
            else
                Beep();
            buffer.clear();
        }
    } else if (isMonthColumn(column)) {
        month = typedNumber(Cell(0, column), digit);
        if (month > 12)
            month = typed;
        if (month == 0)
            month = 1;
    } else if (isDayColumn(column)) {
        day = typedNumber(Cell(0, column), digit);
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
        hour = typedNumber(Cell(0, 0), digit);
        if (hour > 23)
            hour = typed;
        break;
    case 2:
        minute = typedNumber(Cell(0, 2), digit);
        if (minute > 59)
            minute = typed;
        break;
    case 4:
        // The seconds without the AM/PM marker and leading zeros: "09 PM" counts as "9".
        second = typedNumber(Str(Val(Cell(0, 4))), digit);
        if (second > 59)
            second = typed;
        break;
    default:
        return;
    }
    assignTime(hour, minute, second);
}

// Keys, clicks, focus ---------------------------------------------------------------------------

void DateTimeField::SelectionMoveLeft() {
    const int previous = mFieldTarget[1];
    if (previous > 0)
        mFieldTarget[1] -= 2;
    InvalidateCell(mFieldTarget[0], previous);
    InvalidateCell(mFieldTarget[0], mFieldTarget[1]);
}

void DateTimeField::SelectionMoveRight() {
    const int previous = mFieldTarget[1];
    if (previous < 4)
        mFieldTarget[1] += 2;
    InvalidateCell(mFieldTarget[0], previous);
    InvalidateCell(mFieldTarget[0], mFieldTarget[1]);
}

bool DateTimeField::Event_KeyDown(const QString& key) {
    if (!isEnabled())
        return false;
    if (AsyncKeyDown(48)) {
        if (mFieldTarget[1] >= 4)
            return false;
        SelectionMoveRight();
        return true;
    }
    if (AsyncKeyDown(123)) {
        SelectionMoveLeft();
        return true;
    }
    if (AsyncKeyDown(124) && mFieldTarget[1] < 4) {
        SelectionMoveRight();
        return true;
    }
    if (AsyncKeyDown(126)) {
        Increment();
        return true;
    }
    if (AsyncKeyDown(125)) {
        Decrement();
        return true;
    }
    if (key == QLatin1String("+")) {
        Increment();
        return true;
    }
    if (key == QLatin1String("-")) {
        Decrement();
        return true;
    }
    if (mNumbers.contains(key) && mFieldType != kCalendar) {
        KeyNumberPressed(key);
        return true;
    }
    return false;
}

bool DateTimeField::Event_HeaderPressed(int) {
    return true;
}

bool DateTimeField::Event_CellClick(int row, int column, int, int) {
    // A disabled field ignores clicks; Qt delivers none, and a call from code changes nothing either.
    if (!isEnabled())
        return true;
    if (mFieldType == kCalendar) {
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
    if (column % 2 != 0)
        return true;
    mFieldTarget[0] = row;
    mFieldTarget[1] = column;
    InvalidateCell(row, -1);
    return false;
}

void DateTimeField::Event_GotFocus() {
    InvalidateCell(mFieldTarget[0], 0);
}

// Painting --------------------------------------------------------------------------------------

bool DateTimeField::Event_CellBackgroundPaint(Graphics& g, int, int column) {
    const int rowHeight = RowHeight();
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, width(), rowHeight);
    if (mFieldType == kCalendar) {
        g.setForeColor(kCalendarLineColor);
        g.drawLine(0, rowHeight - 2, ColumnWidthActual(column), rowHeight - 2);
    }
    return true;
}

bool DateTimeField::Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) {
    const bool enabled = isEnabled();
    const QString text = Cell(row, column);
    // In a 12-hour form the box covers the seconds, not the AM/PM marker after them.
    const QString marked = column == 4 && mTimeFormat12H ? text.section(QLatin1Char(' '), 0, 0) : text;
    if (row == mFieldTarget[0] && column == mFieldTarget[1] && !marked.isEmpty()) {
        g.setForeColor(enabled ? HighlightColor() : kDisabledBoxColor);
        g.fillRect(x - 3, 0, static_cast<int>(g.stringWidth(marked) + 6), RowHeight());
    }
    g.setForeColor(enabled ? kTextColor : kDisabledTextColor);
    g.drawString(text, x, y);
    return true;
}

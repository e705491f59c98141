#pragma once

#include "gui/ListBox.h"
#include "platform/Date.h"

#include <QString>
#include <QStringList>
#include <optional>

// A date or a time of day shown as one row of cells (value, separator, value, separator, value)
// that the user changes cell by cell: arrows, "+" and "-", typed digits, or the owner's little
// arrows through Increment and Decrement. The order of the date's fields, the separator and the
// 12- or 24-hour clock follow the user's short date and time forms (the default QLocale), probed
// when the field opens. fieldType 2 shows a month calendar instead.
//
// Every accepted value raises DataChange with the value; Open follows the first DataChange.
// A disabled field takes no keys, clicks or values.
class DateTimeField : public ListBox {
    Q_OBJECT
    Q_PROPERTY(int fieldType READ fieldType WRITE fieldType)
public:
    static constexpr int kDate = 0;
    static constexpr int kTimeOfDay = 1;
    static constexpr int kCalendar = 2;

    explicit DateTimeField(QWidget* parent = nullptr);

    int fieldType() const { return mFieldType; }
    // Set in the window layout, before the field opens.
    void fieldType(int type) { mFieldType = type; }

    // The value; none until a value has been accepted.
    std::optional<Date> Data() const { return mLastUsedDate; }
    // A moment in seconds: ignored when 0 or when the field is disabled; otherwise shown and
    // raised with DataChange.
    void Data(double totalSeconds);
    // Steps the target cell one up or down, without carry into the other cells.
    void Increment();
    void Decrement();
    // The target column (0, 2 or 4 in the date and time modes).
    int Selection() const { return mFieldTarget[1]; }
    void Selection(int column);
    void InvokeDataChange();

    // The column widths for a field of the given width whose separator and first and last sample
    // texts measure separatorWidth, firstSampleWidth and lastSampleWidth pixels:
    // "V,S,V,S,*", the third value column taking what is left.
    static QString ColumnWidthsFor(int fieldWidth, int separatorWidth, int firstSampleWidth,
                                   int lastSampleWidth);
    // Days in a month of the Gregorian calendar.
    static int Calendar_GetDaysInMonth(int month, int year);

    // The digits typed into year cells, shared by every date field of the application until they
    // make a year.
    static QString YearDigits();
    static void ClearYearDigits();

Q_SIGNALS:
    void DataChange(const Date& value);

protected:
    bool Event_KeyDown(const QString& key) override;
    bool Event_HeaderPressed(int column) override;
    bool Event_CellBackgroundPaint(Graphics& g, int row, int column) override;
    bool Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) override;
    bool Event_CellClick(int row, int column, int x, int y) override;
    void Event_Open() override;
    void Event_GotFocus() override;

private:
    void Display_Calendar();
    void Display_Date();
    void Display_Time();
    void PrepareForCalendar();
    void PrepareForDateTime();
    void IncrementDate();
    void DecrementDate();
    void IncrementTime();
    void DecrementTime();
    void SelectionMoveLeft();
    void SelectionMoveRight();
    void columnsWidthSetUp();
    void KeyNumberPressed(const QString& digit);
    void EvalNumStringForDate(const QString& digit);
    void EvalNumStringForTime(const QString& digit);

    // Which field of the value a column of the date mode holds.
    bool isDayColumn(int column) const;
    bool isMonthColumn(int column) const;
    // The value rebuilt with new fields and assigned: a date at the current time of day, a time of
    // day on today's date.
    void assignDate(int year, int month, int day);
    void assignTime(int hour, int minute, int second);
    // The next value of a digit cell after typing digit: the cell's last character (of two) or its
    // whole text, followed by the digit.
    static int typedNumber(const QString& cellText, const QString& digit);

    int mFieldType = kDate;
    int mFieldTarget[2] = {0, -1};
    std::optional<Date> mLastUsedDate;
    bool mTimeFormat12H = false;
    bool mDateFormatUSA = false;
    QString mSeparator;
    QStringList mNumbers;
};

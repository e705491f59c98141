#pragma once

#include "controls/CellEntryField.h"
#include "platform/Date.h"

#include <QString>
#include <optional>

// A date or a time of day shown as one row of cells (value, separator, value, separator, value)
// that the user changes cell by cell: arrows, "+" and "-", typed digits, or the owner's little
// arrows through Increment and Decrement. The order of the date's fields, the separator and the
// 12- or 24-hour clock follow the user's short date and time forms (the default QLocale), probed
// when the field opens. fieldType 2 shows a month calendar instead.
//
// Every accepted value raises DataChange with the value; Open follows the first DataChange.
// A disabled field takes no keys, clicks or values.
class DateTimeField : public CellEntryField {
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
    // Step the target cell one up or down, without carry into the other cells; nothing in the
    // calendar mode or before a value has been accepted.
    void Increment() override;
    void Decrement() override;
    // Selection is the target column (0, 2 or 4 in the date and time modes).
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
    bool Event_CellBackgroundPaint(Graphics& g, int row, int column) override;
    bool Event_CellClick(int row, int column, int x, int y) override;
    void Event_Open() override;
    void Event_GotFocus() override;
    void KeyNumberPressed(const QString& digit) override;
    bool takesDigits() const override { return mFieldType != kCalendar; }
    // In a 12-hour form the box covers the seconds, not the AM/PM marker after them.
    QString highlightedText(int column, const QString& text) const override;
    int nearestValueColumn(int column) const override;

private:
    void Display_Calendar();
    // The value's text split at the separator into the three value cells.
    void Display_Fields(const QString& text);
    void PrepareForCalendar();
    void PrepareForDateTime();
    // Steps the target cell by step (1 or -1).
    void stepTarget(int step);
    void stepDate(int step);
    void stepTime(int step);
    void columnsWidthSetUp();
    void EvalNumStringForDate(const QString& digit);
    void EvalNumStringForTime(const QString& digit);

    // Which field of the value a column of the date mode holds.
    bool isDayColumn(int column) const;
    bool isMonthColumn(int column) const;
    // The value rebuilt with new fields and assigned: a date at the current time of day, a time of
    // day on today's date.
    void assignDate(int year, int month, int day);
    void assignTime(int hour, int minute, int second);

    int mFieldType = kDate;
    std::optional<Date> mLastUsedDate;
    bool mTimeFormat12H = false;
    bool mDateFormatUSA = false;
    QString mSeparator;
};

#pragma once

#include "controls/CellEntryField.h"

// A duration shown as hours : minutes : seconds, each at least two digits, that the user changes
// cell by cell: arrows, "+" and "-", typed digits, Delete (clears the cell), or the owner's little
// arrows through Increment and Decrement. The value is the three cells, in seconds.
//
// DataChange is raised by the user's changes and by InvokeDataChange, never by assigning Data.
// A disabled field takes no keys, clicks or values.
class TimeField : public CellEntryField {
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent = nullptr);

    void Increment() override;
    void Decrement() override;
    // hours × 3600 + minutes × 60 + seconds.
    double Data() const;
    // Shows a number of seconds (the fraction dropped); ignored while disabled; raises no event.
    void Data(double seconds);
    // Selection is the target column: 0 hours, 2 minutes, 4 seconds.
    void InvokeDataChange();
    // The smallest value a change by the user leaves (0 unless set): a step, a typed digit or
    // Delete that would go below it shows it instead, so the field never offers a duration its
    // owner would not use.
    void Lowest(double seconds);

Q_SIGNALS:
    void DataChange(double seconds);

protected:
    void Event_Open() override;
    void Event_GotFocus() override;
    void KeyNumberPressed(const QString& digit) override;
    // Delete clears the target cell.
    bool fieldKeyDown(const QString& key) override;

private:
    void InitDisplay();
    void EvalNumStringForTime(const QString& digit);
    // Writes a number into the target cell ("00" at least) and raises DataChange.
    void setTargetNumber(long long number);
    // Shows the lowest value when the cells hold less, then raises DataChange.
    void changedByUser();

    double mLowest = 0;
};

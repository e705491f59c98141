#pragma once

#include "gui/ListBox.h"

#include <QStringList>

// A duration shown as hours : minutes : seconds, each at least two digits, that the user changes
// cell by cell: arrows, "+" and "-", typed digits, Delete (clears the cell), or the owner's little
// arrows through Increment and Decrement. The value is the three cells, in seconds.
//
// DataChange is raised by the user's changes and by InvokeDataChange, never by assigning Data.
// A disabled field takes no keys, clicks or values.
class TimeField : public ListBox {
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent = nullptr);

    void Increment();
    void Decrement();
    // hours × 3600 + minutes × 60 + seconds.
    double Data() const;
    // Shows a number of seconds (the fraction dropped); ignored while disabled; raises no event.
    void Data(double seconds);
    // The target column (0 hours, 2 minutes, 4 seconds).
    int Selection() const { return mFieldTarget[1]; }
    void Selection(int column);
    void InvokeDataChange();

Q_SIGNALS:
    void DataChange(double seconds);

protected:
    bool Event_KeyDown(const QString& key) override;
    bool Event_HeaderPressed(int column) override;
    bool Event_CellBackgroundPaint(Graphics& g, int row, int column) override;
    bool Event_CellClick(int row, int column, int x, int y) override;
    bool Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) override;
    void Event_Open() override;
    void Event_GotFocus() override;

private:
    void InitDisplay();
    void SelectionMoveLeft();
    void SelectionMoveRight();
    void KeyNumberPressed(const QString& digit);
    void EvalNumStringForTime(const QString& digit);
    // Writes a number into the target cell ("00" at least) and raises DataChange.
    void setTargetNumber(long long number);

    int mFieldTarget[2] = {0, -1};
    QStringList mNumbers;
};

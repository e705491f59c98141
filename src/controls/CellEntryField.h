#pragma once

#include "gui/ListBox.h"

#include <QString>
#include <QStringList>

// A list box that edits one value as a row of cells, value cells in columns 0, 2 and 4 and
// separators in 1 and 3, one value cell at a time: the target cell, boxed in the highlight colour.
// Tab and the Left and Right arrows move the target between the value cells, the Up and Down arrows
// and "+" and "-" step it, digits are typed into it. Clicking a value cell makes it the target;
// separators and headings take no clicks.
//
// A subclass lays out the cells when it opens (after openCells), steps the target cell and takes
// typed digits. A disabled field takes no keys, clicks or steps, and paints in grey.
class CellEntryField : public ListBox {
    Q_OBJECT
public:
    explicit CellEntryField(QWidget* parent = nullptr);

    // Step the target cell one up or down, without carry into the other cells.
    virtual void Increment() = 0;
    virtual void Decrement() = 0;
    // The target column (0, 2 or 4).
    int Selection() const { return mFieldTarget[1]; }
    // Makes the value cell nearest to column the target: whatever a caller hands (a separator, a
    // column past the last cell, a negative one), the target is one of the field's own value cells,
    // so that typing never writes over a separator or makes the row grow to reach a column.
    void Selection(int column);

protected:
    bool Event_KeyDown(const QString& key) override;
    bool Event_HeaderPressed(int column) override;
    bool Event_CellBackgroundPaint(Graphics& g, int row, int column) override;
    bool Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) override;
    bool Event_CellClick(int row, int column, int x, int y) override;

    // A digit key ("0" to "9") went down while digits are taken.
    virtual void KeyNumberPressed(const QString& digit) = 0;
    // Whether digit keys are taken at all; when not, they are left to the list box.
    virtual bool takesDigits() const { return true; }
    // A key of one kind of field only, asked after the arrows and before "+" and "-"; true when
    // handled.
    virtual bool fieldKeyDown(const QString& key);
    // The part of a target cell's text that the highlight box covers.
    virtual QString highlightedText(int column, const QString& text) const;
    // The value cell's column nearest to column: 0, 2 or 4, the one before a separator.
    virtual int nearestValueColumn(int column) const;

    // The first part of opening: no scroll bars, the target in row 0 at firstTargetColumn, the digit
    // keys taken from now on.
    void openCells(int firstTargetColumn);
    // The field is enabled and has a target cell, so a step or a digit may change it.
    bool canEditTarget() const { return isEnabled() && mFieldTarget[1] != -1; }
    void SelectionMoveLeft();
    void SelectionMoveRight();
    // The number a digit cell reads after typing digit: the cell's last character (of two) or its
    // whole text, followed by the digit.
    static long long typedNumber(const QString& cellText, const QString& digit);

    // The target cell: row, column; -1 as column means none.
    int mFieldTarget[2] = {0, -1};
    QStringList mNumbers;
};

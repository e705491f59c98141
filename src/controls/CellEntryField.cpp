/*
 * Turns a list box into a one-row editor whose target cell is moved by keys and clicks and kept on
 * a value column. Event_KeyDown checks key codes first, then the subclass's fieldKeyDown, then "+"
 * and "-", then digits, which go to KeyNumberPressed. Painting fills each cell white and boxes the
 * target's highlighted text. mFieldTarget is shared with subclasses, and openCells must run before
 * digits are recognised.
 */
#include "controls/CellEntryField.h"

#include "gui/Graphics.h"
#include "platform/TextFunctions.h"

#include <algorithm>

namespace {
// The value cells are the even columns between these two; the separators sit between them.
constexpr int kFirstValueColumn = 0;
constexpr int kLastValueColumn = 4;
const QColor kTextColor(0, 0, 0);
const QColor kDisabledBoxColor(255, 255, 255);
const QColor kDisabledTextColor(100, 100, 100);
} // namespace

CellEntryField::CellEntryField(QWidget* parent) : ListBox(parent) {}

void CellEntryField::Selection(int column) {
    mFieldTarget[1] = nearestValueColumn(column);
    // The highlight follows at once.
    InvalidateCell(mFieldTarget[0], -1);
}

// Fills mNumbers with "0" to "9", the list Event_KeyDown checks typed keys against; before this
// call no digit key is taken.
void CellEntryField::openCells(int firstTargetColumn) {
    ScrollBarVertical(false);
    ScrollBarHorizontal(false);
    mFieldTarget[0] = 0;
    mFieldTarget[1] = firstTargetColumn;
    mNumbers.clear();
    for (int digit = 0; digit <= 9; ++digit)
        mNumbers.append(QString::number(digit));
}

long long CellEntryField::typedNumber(const QString& cellText, const QString& digit) {
    // Example: cell "12" and digit "5" read "25", cell "5" reads "53", and an empty cell reads
    // just "5".
    const QString text = cellText.size() == 2 ? cellText.right(1) + digit : cellText + digit;
    return static_cast<long long>(Val(text));
}

// Keys, clicks ----------------------------------------------------------------------------------

void CellEntryField::SelectionMoveLeft() {
    const int previous = mFieldTarget[1];
    // Steps of two skip the separator; at column 0 the target stays put, but both cells are still
    // repainted.
    if (previous > 0)
        mFieldTarget[1] -= 2;
    InvalidateCell(mFieldTarget[0], previous);
    InvalidateCell(mFieldTarget[0], mFieldTarget[1]);
}

void CellEntryField::SelectionMoveRight() {
    const int previous = mFieldTarget[1];
    if (previous < 4)
        mFieldTarget[1] += 2;
    InvalidateCell(mFieldTarget[0], previous);
    InvalidateCell(mFieldTarget[0], mFieldTarget[1]);
}

bool CellEntryField::fieldKeyDown(const QString&) {
    return false;
}

bool CellEntryField::Event_KeyDown(const QString& key) {
    if (!isEnabled())
        return false;
    // One key per event: at most one of the key codes below is down, so their order does not matter.
    if (AsyncKeyDown(48)) {
        // Tab from the last cell is left to the window, to move the focus on.
        if (mFieldTarget[1] >= 4)
            return false;
        SelectionMoveRight();
        return true;
    }
    if (AsyncKeyDown(123)) {
        SelectionMoveLeft();
        return true;
    }
    // At the last cell this key falls through to the later checks instead of moving the target.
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
    // Subclass keys are asked after the key codes and before "+" and "-".
    if (fieldKeyDown(key))
        return true;
    if (key == QLatin1String("+")) {
        Increment();
        return true;
    }
    if (key == QLatin1String("-")) {
        Decrement();
        return true;
    }
    if (mNumbers.contains(key) && takesDigits()) {
        KeyNumberPressed(key);
        return true;
    }
    return false;
}

bool CellEntryField::Event_HeaderPressed(int) {
    return true;
}

bool CellEntryField::Event_CellClick(int row, int column, int, int) {
    // A disabled field ignores clicks; Qt delivers none, and a call from code changes nothing either.
    if (!isEnabled())
        return true;
    // Separators are answered without changing the target.
    if (column % 2 != 0)
        return true;
    mFieldTarget[0] = row;
    mFieldTarget[1] = column;
    InvalidateCell(row, -1);
    return false;
}

// Painting --------------------------------------------------------------------------------------

QString CellEntryField::highlightedText(int, const QString& text) const {
    return text;
}

int CellEntryField::nearestValueColumn(int column) const {
    // Example: column 3 gives 2, column 7 gives 4, and -2 gives 0.
    const int inRow = std::clamp(column, kFirstValueColumn, kLastValueColumn);
    return inRow - inRow % 2;
}

bool CellEntryField::Event_CellBackgroundPaint(Graphics& g, int, int) {
    // The whole row width is filled, whatever the column.
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, width(), RowHeight());
    return true;
}

bool CellEntryField::Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) {
    const bool enabled = isEnabled();
    const QString text = Cell(row, column);
    const QString marked = highlightedText(column, text);
    // The box starts 3 pixels left of the text and is 6 pixels wider than the highlighted part; an
    // empty part gets no box.
    if (row == mFieldTarget[0] && column == mFieldTarget[1] && !marked.isEmpty()) {
        g.setForeColor(enabled ? HighlightColor() : kDisabledBoxColor);
        g.fillRect(x - 3, 0, static_cast<int>(g.stringWidth(marked) + 6), RowHeight());
    }
    g.setForeColor(enabled ? kTextColor : kDisabledTextColor);
    g.drawString(text, x, y);
    return true;
}

#include "controls/TimeField.h"

#include "gui/Graphics.h"
#include "platform/TextFunctions.h"

namespace {
const QColor kTextColor(0, 0, 0);
const QColor kDisabledBoxColor(255, 255, 255);
const QColor kDisabledTextColor(100, 100, 100);

QString twoDigits(long long number) {
    return ZeroPadded(number, 2);
}
} // namespace

TimeField::TimeField(QWidget* parent) : ListBox(parent) {}

// Public operations -----------------------------------------------------------------------------

void TimeField::Increment() {
    if (!isEnabled() || mFieldTarget[1] == -1)
        return;
    const auto number = static_cast<long long>(Val(Cell(0, mFieldTarget[1])));
    switch (mFieldTarget[1]) {
    case 0:
        // Hours reach 24 (a whole day) by stepping, then start again.
        setTargetNumber(number == 24 ? 0 : number + 1);
        break;
    case 2:
    case 4:
        setTargetNumber(number == 59 ? 0 : number + 1);
        break;
    default:
        break;
    }
}

void TimeField::Decrement() {
    if (!isEnabled() || mFieldTarget[1] == -1)
        return;
    const auto number = static_cast<long long>(Val(Cell(0, mFieldTarget[1])));
    switch (mFieldTarget[1]) {
    case 0:
        // Hours stop at 0.
        if (number != 0)
            setTargetNumber(number - 1);
        break;
    case 2:
    case 4:
        setTargetNumber(number == 0 ? 59 : number - 1);
        break;
    default:
        break;
    }
}

double TimeField::Data() const {
    return Val(Cell(0, 0)) * 3600 + Val(Cell(0, 2)) * 60 + Val(Cell(0, 4));
}

void TimeField::Data(double seconds) {
    if (!isEnabled())
        return;
    const auto hours = static_cast<long long>(seconds / 3600);
    const auto minutes = static_cast<long long>((static_cast<long long>(seconds) % 3600) / 60);
    const auto rest = static_cast<long long>(seconds - static_cast<double>(hours * 3600 + minutes * 60));
    Cell(0, 0, twoDigits(hours));
    Cell(0, 2, twoDigits(minutes));
    Cell(0, 4, twoDigits(rest));
}

void TimeField::Selection(int column) {
    mFieldTarget[1] = column;
    // The highlight follows at once.
    InvalidateCell(mFieldTarget[0], -1);
}

void TimeField::InvokeDataChange() {
    Q_EMIT DataChange(Data());
}

void TimeField::setTargetNumber(long long number) {
    Cell(0, mFieldTarget[1], twoDigits(number));
    Q_EMIT DataChange(Data());
}

// Opening ---------------------------------------------------------------------------------------

void TimeField::Event_Open() {
    ScrollBarVertical(false);
    ScrollBarHorizontal(false);
    mFieldTarget[0] = 0;
    mFieldTarget[1] = 0;
    mNumbers.clear();
    for (int digit = 0; digit <= 9; ++digit)
        mNumbers.append(QString::number(digit));
    InitDisplay();
    for (int column = 0; column < ColumnCount(); ++column)
        ColumnAlignment(column, kAlignCenter);
    ListBox::Event_Open();
}

void TimeField::InitDisplay() {
    ColumnCount(5);
    DefaultRowHeight(height());
    ColumnWidths(QStringLiteral("27%,10%,27%,10%,*"));
    AddRow(QStringLiteral("00"));
    Cell(0, 1, QStringLiteral(":"));
    Cell(0, 2, QStringLiteral("00"));
    Cell(0, 3, QStringLiteral(":"));
    Cell(0, 4, QStringLiteral("00"));
}

// Digit entry -----------------------------------------------------------------------------------

void TimeField::KeyNumberPressed(const QString& digit) {
    // A disabled field keeps its cells: typed digits would bypass the lock that disabled it.
    if (!isEnabled() || mFieldTarget[1] == -1)
        return;
    EvalNumStringForTime(digit);
}

void TimeField::EvalNumStringForTime(const QString& digit) {
    const QString text = Cell(0, mFieldTarget[1]);
    const QString typed = text.size() == 2 ? text.right(1) + digit : text + digit;
    auto number = static_cast<long long>(Val(typed));
    const long long limit = mFieldTarget[1] == 0 ? 23 : 59;
    if (number > limit)
        number = static_cast<long long>(Val(digit));
    setTargetNumber(number);
}

// Keys, clicks, focus ---------------------------------------------------------------------------

void TimeField::SelectionMoveLeft() {
    const int previous = mFieldTarget[1];
    if (previous > 0)
        mFieldTarget[1] -= 2;
    InvalidateCell(mFieldTarget[0], previous);
    InvalidateCell(mFieldTarget[0], mFieldTarget[1]);
}

void TimeField::SelectionMoveRight() {
    const int previous = mFieldTarget[1];
    if (previous < 4)
        mFieldTarget[1] += 2;
    InvalidateCell(mFieldTarget[0], previous);
    InvalidateCell(mFieldTarget[0], mFieldTarget[1]);
}

bool TimeField::Event_KeyDown(const QString& key) {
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
    if (AsyncKeyDown(126)) {
        Increment();
        return true;
    }
    if (AsyncKeyDown(125)) {
        Decrement();
        return true;
    }
    if (AsyncKeyDown(124) && mFieldTarget[1] < 4) {
        SelectionMoveRight();
        return true;
    }
    if (AsyncKeyDown(51)) {
        if (mFieldTarget[1] >= 0)
            Cell(0, mFieldTarget[1], QStringLiteral("00"));
        Q_EMIT DataChange(Data());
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
    if (mNumbers.contains(key)) {
        KeyNumberPressed(key);
        return true;
    }
    return false;
}

bool TimeField::Event_HeaderPressed(int) {
    return true;
}

bool TimeField::Event_CellClick(int row, int column, int, int) {
    // A disabled field ignores clicks; Qt delivers none, and a call from code changes nothing either.
    if (!isEnabled())
        return true;
    if (column % 2 != 0)
        return true;
    mFieldTarget[0] = row;
    mFieldTarget[1] = column;
    InvalidateCell(row, -1);
    return false;
}

void TimeField::Event_GotFocus() {}

// Painting --------------------------------------------------------------------------------------

bool TimeField::Event_CellBackgroundPaint(Graphics& g, int, int) {
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, width(), RowHeight());
    return true;
}

bool TimeField::Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) {
    const bool enabled = isEnabled();
    const QString text = Cell(row, column);
    if (row == mFieldTarget[0] && column == mFieldTarget[1] && !text.isEmpty()) {
        g.setForeColor(enabled ? HighlightColor() : kDisabledBoxColor);
        g.fillRect(x - 3, 0, static_cast<int>(g.stringWidth(text) + 6), RowHeight());
    }
    g.setForeColor(enabled ? kTextColor : kDisabledTextColor);
    g.drawString(text, x, y);
    return true;
}

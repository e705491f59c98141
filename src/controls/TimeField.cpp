/*
 * Edits a duration on a one-row, five-column cell grid: columns 0, 2 and 4 hold the zero-padded
 * hours, minutes and seconds, and columns 1 and 3 hold colons. Steps, typed digits and the clear
 * key each write one number into the target column (mFieldTarget[1]) through setTargetNumber. That
 * write passes to changedByUser, which raises the value to mLowest when it is below it and then
 * emits DataChange. Data reads and writes the three cells as seconds, and writing emits nothing.
 */
#include "controls/TimeField.h"

#include "platform/TextFunctions.h"

namespace {
QString twoDigits(long long number) {
    return ZeroPadded(number, 2);
}
} // namespace

TimeField::TimeField(QWidget* parent) : CellEntryField(parent) {}

// Public operations -----------------------------------------------------------------------------

void TimeField::Increment() {
    if (!canEditTarget())
        return;
    // This is the target column's number; the switch picks the step rule by column, and the colon
    // columns fall to default and change nothing.
    const auto number = static_cast<long long>(Val(Cell(0, mFieldTarget[1])));
    switch (mFieldTarget[1]) {
    case 0:
        // Hours reach 24 (a whole day) by stepping, then start again.
        setTargetNumber(number == 24 ? 0 : number + 1);
        break;
    case 2:
    case 4:
        // Minutes and seconds wrap from 59 to 0 without carrying into the unit above.
        setTargetNumber(number == 59 ? 0 : number + 1);
        break;
    default:
        break;
    }
}

void TimeField::Decrement() {
    if (!canEditTarget())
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
    // Example: cells "01", "02" and "05" give 3600 + 120 + 5 = 3725.
    return Val(Cell(0, 0)) * 3600 + Val(Cell(0, 2)) * 60 + Val(Cell(0, 4));
}

void TimeField::Data(double seconds) {
    if (!isEnabled())
        return;
    const auto hours = static_cast<long long>(seconds / 3600);
    // Example: 3725.7 gives hours 1, minutes (3725 % 3600) / 60 = 2, and rest 3725.7 − 3720
    // truncated to 5, shown as 01:02:05.
    const auto minutes = static_cast<long long>((static_cast<long long>(seconds) % 3600) / 60);
    const auto rest = static_cast<long long>(seconds - static_cast<double>(hours * 3600 + minutes * 60));
    Cell(0, 0, twoDigits(hours));
    Cell(0, 2, twoDigits(minutes));
    Cell(0, 4, twoDigits(rest));
}

void TimeField::InvokeDataChange() {
    Q_EMIT DataChange(Data());
}

void TimeField::Lowest(double seconds) {
    mLowest = seconds;
}

void TimeField::setTargetNumber(long long number) {
    Cell(0, mFieldTarget[1], twoDigits(number));
    changedByUser();
}

void TimeField::changedByUser() {
    // Data(mLowest) rewrites all three cells, so the value emitted is the raised one.
    if (Data() < mLowest)
        Data(mLowest);
    Q_EMIT DataChange(Data());
}

// Opening ---------------------------------------------------------------------------------------

void TimeField::Event_Open() {
    openCells(0);
    InitDisplay();
    // This runs after InitDisplay, so ColumnCount already reads 5 and every column, colons
    // included, is centred.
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
    if (!canEditTarget())
        return;
    EvalNumStringForTime(digit);
}

void TimeField::EvalNumStringForTime(const QString& digit) {
    auto number = typedNumber(Cell(0, mFieldTarget[1]), digit);
    // A number beyond its column's limit (23 for hours, 59 for minutes and seconds) is dropped,
    // and the typed digit alone becomes the cell's value.
    const long long limit = mFieldTarget[1] == 0 ? 23 : 59;
    if (number > limit)
        number = static_cast<long long>(Val(digit));
    setTargetNumber(number);
}

// Keys, focus ----------------------------------------------------------------------------------

bool TimeField::fieldKeyDown(const QString&) {
    // The key argument is not read; the AsyncKeyDown check alone decides whether anything happens.
    if (!AsyncKeyDown(51))
        return false;
    // With no target column nothing is cleared, yet changedByUser still runs and DataChange is
    // still emitted.
    if (mFieldTarget[1] >= 0)
        Cell(0, mFieldTarget[1], QStringLiteral("00"));
    changedByUser();
    return true;
}

// Nothing painted depends on the focus, and the holder is not told of it.
void TimeField::Event_GotFocus() {}

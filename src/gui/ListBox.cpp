/*
 * Draws a multi-column list of rows itself on a scroll area's viewport, with no item widgets. Each
 * row holds cell strings, per-cell check flags and a tag. The geometry comes from mActualWidths,
 * which relayout recomputes from the width specification, and from a single row height. Setters
 * that change sizes call relayout, which also resets the scroll ranges; setters that only change
 * looks just repaint. Painting, keys and clicks first offer each step to the holder's optional
 * callbacks, and the default work runs only when a callback is absent or answers false.
 */
#include "gui/ListBox.h"

#include "gui/Graphics.h"
#include "platform/TextFunctions.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>

namespace {
// Pixel size used when TextSize gets zero or less.
constexpr int kDefaultTextSize = 13;
const QColor kGridColor(192, 192, 192);

// Makes the key and modifiers of one input event the key state while it is handled, and puts the
// previous state back afterwards (input events can nest, through a local event loop).
class EventKeyState {
public:
    // The old values are saved before they are overwritten, so the destructor restores exactly
    // what an outer event had set; for example, a click handled inside a key handler sets key 0,
    // and the key comes back when the click returns.
    EventKeyState(int& key, Qt::KeyboardModifiers& modifiers, int newKey, Qt::KeyboardModifiers newModifiers)
        : mKey(key), mModifiers(modifiers), mOldKey(key), mOldModifiers(modifiers) {
        key = newKey;
        modifiers = newModifiers;
    }
    ~EventKeyState() {
        mKey = mOldKey;
        mModifiers = mOldModifiers;
    }
    EventKeyState(const EventKeyState&) = delete;
    EventKeyState& operator=(const EventKeyState&) = delete;

private:
    int& mKey;
    Qt::KeyboardModifiers& mModifiers;
    int mOldKey;
    Qt::KeyboardModifiers mOldModifiers;
};

// Only Tab and Backtab without Ctrl or Alt count (Shift may be held); with Ctrl or Alt the key is
// treated as an ordinary key and goes through keyPressEvent.
bool isTabKey(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

ListBox::ListBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Per-column alignment and type start with one default entry; ColumnCount resizes them.
    mAlignments.assign(1, kAlignDefault);
    mTypes.assign(1, kTypeDefault);
    // An empty family and size 0 select the application's font family and the 13-pixel default,
    // and compute the first layout.
    TextFont(QString());
    TextSize(0);
}

ListBox::~ListBox() = default;

// Columns ---------------------------------------------------------------------------------------

void ListBox::ColumnCount(int count) {
    // At least one column is kept: 0 or a negative count gives 1. Growing appends the default
    // alignment and type; shrinking drops the settings of the last columns.
    mColumnCount = std::max(1, count);
    mAlignments.resize(static_cast<std::size_t>(mColumnCount), kAlignDefault);
    mTypes.resize(static_cast<std::size_t>(mColumnCount), kTypeDefault);
    relayout();
}

// The text is parsed on each relayout, not here, so the widths follow the current viewport width.
void ListBox::ColumnWidths(const QString& widths) {
    mColumnWidths = widths;
    relayout();
}

int ListBox::ColumnWidthActual(int column) const {
    // After relayout mActualWidths holds one entry per column; out-of-range columns answer 0.
    if (column < 0 || column >= mActualWidths.size())
        return 0;
    return mActualWidths[column];
}

int ListBox::ColumnAlignment(int column) const {
    // The bounds check against mColumnCount keeps the vector index valid, because ColumnCount
    // resizes mAlignments to that count.
    if (column < 0 || column >= mColumnCount)
        return kAlignDefault;
    return mAlignments[static_cast<std::size_t>(column)];
}

void ListBox::ColumnAlignment(int column, int alignment) {
    if (column < 0 || column >= mColumnCount)
        return;
    mAlignments[static_cast<std::size_t>(column)] = alignment;
    viewport()->update();
}

int ListBox::ColumnType(int column) const {
    if (column < 0 || column >= mColumnCount)
        return kTypeDefault;
    return mTypes[static_cast<std::size_t>(column)];
}

void ListBox::ColumnType(int column, int type) {
    if (column < 0 || column >= mColumnCount)
        return;
    mTypes[static_cast<std::size_t>(column)] = type;
    viewport()->update();
}

// Each comma-separated entry is a fixed pixel count, a percentage of available, or a weight ending
// in '*'; a bare '*' or a missing entry has weight 1. Fixed and percentage columns come first; the
// space left is split among weighted columns in proportion, and the pixels lost to rounding go to
// the last weighted column. Example: "100,25%,*,2*" with 400 available gives 100 and 100, leaving
// 200, which splits into 66 and 133, plus 1 to the last, so 134.
QList<int> ListBox::ComputeColumnWidths(const QString& widths, int columnCount, int available) {
    const QStringList entries = widths.split(QLatin1Char(','));
    QList<int> result(std::max(0, columnCount), 0);
    QList<double> shares(result.size(), 0.0);
    double totalShares = 0;
    int used = 0;
    for (int column = 0; column < result.size(); ++column) {
        QString entry = column < entries.size() ? entries[column].trimmed() : QString();
        if (entry.isEmpty())
            entry = QStringLiteral("*");
        if (entry.endsWith(QLatin1Char('*'))) {
            const QString weight = entry.chopped(1).trimmed();
            // A negative weight counts as 0, so that column gets no share and stays 0 wide.
            shares[column] = weight.isEmpty() ? 1.0 : std::max(0.0, Val(weight));
            totalShares += shares[column];
        } else if (entry.endsWith(QLatin1Char('%'))) {
            result[column] =
                std::max(0, static_cast<int>(std::floor(available * Val(entry.chopped(1)) / 100.0)));
            used += result[column];
        } else {
            result[column] = std::max(0, static_cast<int>(Val(entry)));
            used += result[column];
        }
    }
    // Without any positive weight the fixed widths stand as computed, whether they leave space
    // over or exceed available.
    if (totalShares <= 0)
        return result;
    const int rest = std::max(0, available - used);
    int given = 0;
    int lastShared = -1;
    for (int column = 0; column < result.size(); ++column) {
        if (shares[column] <= 0)
            continue;
        result[column] = static_cast<int>(std::floor(rest * shares[column] / totalShares));
        given += result[column];
        lastShared = column;
    }
    if (lastShared >= 0)
        result[lastShared] += rest - given;
    return result;
}

// Rows ------------------------------------------------------------------------------------------

void ListBox::DefaultRowHeight(int height) {
    mDefaultRowHeight = height;
    relayout();
}

// A DefaultRowHeight of 0 or less means the font's line height plus 4 pixels.
int ListBox::RowHeight() const {
    if (mDefaultRowHeight > 0)
        return mDefaultRowHeight;
    return QFontMetrics(font()).height() + 4;
}

void ListBox::HasHeading(bool on) {
    mHasHeading = on;
    relayout();
}

QString ListBox::Heading(int column) const {
    return column >= 0 && column < mHeadings.size() ? mHeadings[column] : QString();
}

void ListBox::Heading(int column, const QString& text) {
    // Column -1 replaces all headings from a tab-separated string.
    if (column == -1) {
        Headings(text);
        return;
    }
    if (column < 0)
        return;
    // Grows the list with empty headings so that any non-negative column can be set; for example,
    // column 3 on an empty list adds four entries.
    while (mHeadings.size() <= column)
        mHeadings.append(QString());
    mHeadings[column] = text;
    viewport()->update();
}

void ListBox::Headings(const QString& tabSeparated) {
    // Each tab-separated part becomes one heading; columns beyond the parts read as empty through
    // Heading's bounds check.
    mHeadings = tabSeparated.split(QLatin1Char('\t'));
    viewport()->update();
}

int ListBox::HeadingHeight() const {
    // Zero when there is no heading row, so the rows start at the top of the viewport; otherwise
    // the font's height plus 6.
    return mHasHeading ? QFontMetrics(font()).height() + 6 : 0;
}

void ListBox::AddRow(const QString& firstCell) {
    InsertRow(ListCount(), firstCell);
}

void ListBox::InsertRow(int row, const QString& firstCell) {
    // Out-of-range positions are clamped: a row past the end appends, and a negative row inserts
    // at the top.
    row = std::clamp(row, 0, ListCount());
    Row item;
    item.cells.append(firstCell);
    mRows.insert(mRows.begin() + row, std::move(item));
    mLastIndex = row;
    // The selected row stays selected: it only moves down.
    if (mListIndex >= row)
        ++mListIndex;
    updateScrollBars();
    viewport()->update();
}

void ListBox::RemoveRow(int row) {
    // rowAt answers null for an out-of-range row, so invalid indices do nothing.
    if (!rowAt(row))
        return;
    mRows.erase(mRows.begin() + row);
    // mLastIndex is pulled back to the new last row, or to -1 when the list empties.
    mLastIndex = std::min(mLastIndex, ListCount() - 1);
    updateScrollBars();
    viewport()->update();
    // Change fires only when the selected row itself goes; removing a row above it shifts the
    // index without an event. The event comes after the row is gone and the display is updated, so
    // a handler sees the new state.
    if (row < mListIndex) {
        --mListIndex;
    } else if (row == mListIndex) {
        mListIndex = -1;
        Event_Change();
    }
}

void ListBox::DeleteAllRows() {
    mRows.clear();
    mLastIndex = -1;
    updateScrollBars();
    viewport()->update();
    // Change fires only if a row was selected.
    if (mListIndex != -1) {
        mListIndex = -1;
        Event_Change();
    }
}

ListBox::Row* ListBox::rowAt(int row) {
    return row >= 0 && row < ListCount() ? &mRows[static_cast<std::size_t>(row)] : nullptr;
}

const ListBox::Row* ListBox::rowAt(int row) const {
    return row >= 0 && row < ListCount() ? &mRows[static_cast<std::size_t>(row)] : nullptr;
}

// Cells and checks grow separately. A new row has one cell and no checks, and writing column 2
// gives that row check flags for columns 0 to 2.
void ListBox::ensureColumn(Row& row, int column) const {
    while (row.cells.size() <= column)
        row.cells.append(QString());
    if (row.checks.size() <= static_cast<std::size_t>(column))
        row.checks.resize(static_cast<std::size_t>(column) + 1, false);
}

QString ListBox::Cell(int row, int column) const {
    const Row* item = rowAt(row);
    if (!item || column < 0 || column >= item->cells.size())
        return QString();
    return item->cells[column];
}

void ListBox::Cell(int row, int column, const QString& text) {
    Row* item = rowAt(row);
    if (!item || column < 0)
        return;
    ensureColumn(*item, column);
    item->cells[column] = text;
    InvalidateCell(row, column);
}

Variant ListBox::RowTag(int row) const {
    const Row* item = rowAt(row);
    return item ? item->tag : Variant();
}

void ListBox::RowTag(int row, const Variant& tag) {
    if (Row* item = rowAt(row))
        item->tag = tag;
}

bool ListBox::CellCheck(int row, int column) const {
    const Row* item = rowAt(row);
    // A row's checks can be shorter than its cells, so flags never set read as false.
    if (!item || column < 0 || static_cast<std::size_t>(column) >= item->checks.size())
        return false;
    return item->checks[static_cast<std::size_t>(column)];
}

void ListBox::CellCheck(int row, int column, bool checked) {
    Row* item = rowAt(row);
    if (!item || column < 0)
        return;
    ensureColumn(*item, column);
    item->checks[static_cast<std::size_t>(column)] = checked;
    InvalidateCell(row, column);
}

void ListBox::ListIndex(int row) {
    // Any out-of-range row means no selection. Repeating the current index does nothing, so Change
    // fires only on a real change.
    if (row < 0 || row >= ListCount())
        row = -1;
    if (row == mListIndex)
        return;
    mListIndex = row;
    if (row >= 0) {
        // Scroll the selected row into view.
        const int top = row * RowHeight();
        const int visible = viewport()->height() - HeadingHeight();
        QScrollBar* bar = verticalScrollBar();
        // The view scrolls the least amount: a row above it goes to the top, a row below it to the
        // bottom. Example: with row height 20, 100 visible pixels and value 0, row 6 has top 120,
        // so the value becomes 120 + 20 - 100 = 40.
        if (top < bar->value())
            bar->setValue(top);
        else if (top + RowHeight() > bar->value() + visible)
            bar->setValue(top + RowHeight() - visible);
    }
    viewport()->update();
    Event_Change();
}

void ListBox::InvalidateCell(int row, int column) {
    // A negative row or column stands for all of them. Both negative repaint the whole viewport; a
    // negative row repaints the column's strip, and a negative column repaints the row's strip.
    if (row < 0 && column < 0) {
        viewport()->update();
        return;
    }
    if (row < 0) {
        // Row 0 supplies only the column's x and width; the strip then spans the viewport's
        // height.
        const QRect cell = CellRect(0, column);
        viewport()->update(QRect(cell.x(), 0, cell.width(), viewport()->height()));
        return;
    }
    if (column < 0) {
        const QRect cell = CellRect(row, 0);
        viewport()->update(QRect(0, cell.y(), viewport()->width(), cell.height()));
        return;
    }
    viewport()->update(CellRect(row, column));
}

// Appearance ------------------------------------------------------------------------------------

void ListBox::ScrollBarVertical(bool on) {
    // On lets Qt show the bar only when it is needed; off hides it even when rows overflow.
    mScrollBarVertical = on;
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    relayout();
}

void ListBox::ScrollBarHorizontal(bool on) {
    mScrollBarHorizontal = on;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    relayout();
}

bool ListBox::HasBorder() const {
    return frameShape() != QFrame::NoFrame;
}

void ListBox::HasBorder(bool on) {
    // The frame takes space from the viewport, so the column widths are recomputed.
    setFrameShape(on ? QFrame::StyledPanel : QFrame::NoFrame);
    relayout();
}

void ListBox::TextFont(const QString& family) {
    mTextFont = family;
    QFont textFont = font();
    // An empty family, or "System" in any letter case, means the application's default family.
    const bool system = family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
    textFont.setFamily(system ? QApplication::font().family() : family);
    setFont(textFont);
    relayout();
}

void ListBox::TextSize(double pixels) {
    mTextSize = pixels;
    QFont textFont = font();
    // Fractions are cut; zero or less gives kDefaultTextSize.
    textFont.setPixelSize(pixels > 0 ? static_cast<int>(pixels) : kDefaultTextSize);
    // A font change alters RowHeight and HeadingHeight, so the layout and the scroll ranges are
    // recomputed.
    setFont(textFont);
    relayout();
}

void ListBox::Bold(bool on) {
    QFont textFont = font();
    textFont.setBold(on);
    setFont(textFont);
    relayout();
}

void ListBox::GridLinesVertical(int style) {
    mGridLinesVertical = style;
    viewport()->update();
}

QColor ListBox::HighlightColor() const {
    // Always the active group's highlight, so a selected row keeps one colour whether or not the
    // window is active.
    return palette().color(QPalette::Active, QPalette::Highlight);
}

// Key state -------------------------------------------------------------------------------------

bool ListBox::AsyncKeyDown(int virtualKeyCode) const {
    // Reports only the key of the input event being handled, not the keyboard's live state. Each
    // listed code is compared with mEventKey, which EventKeyState sets while keys and clicks are
    // handled and which is 0 during a click. Code 51 matches both Backspace and Delete, and any
    // unlisted code answers false.
    switch (virtualKeyCode) {
    case 36:
        return mEventKey == Qt::Key_Return;
    case 76:
        return mEventKey == Qt::Key_Enter;
    case 48:
        return mEventKey == Qt::Key_Tab || mEventKey == Qt::Key_Backtab;
    case 51:
        return mEventKey == Qt::Key_Backspace || mEventKey == Qt::Key_Delete;
    case 53:
        return mEventKey == Qt::Key_Escape;
    case 49:
        return mEventKey == Qt::Key_Space;
    case 123:
        return mEventKey == Qt::Key_Left;
    case 124:
        return mEventKey == Qt::Key_Right;
    case 125:
        return mEventKey == Qt::Key_Down;
    case 126:
        return mEventKey == Qt::Key_Up;
    default:
        return false;
    }
}

// Geometry --------------------------------------------------------------------------------------

int ListBox::contentWidth() const {
    // This sum of the computed column widths is what the horizontal scroll range is measured
    // against.
    int width = 0;
    for (int w : mActualWidths)
        width += w;
    return width;
}

int ListBox::rowsTop() const {
    // The viewport y of row 0's top: below the heading, moved up by the vertical scroll value. For
    // example, a 20-pixel heading scrolled by 45 gives -25.
    return HeadingHeight() - verticalScrollBar()->value();
}

QRect ListBox::CellRect(int row, int column) const {
    if (column < 0 || column >= mActualWidths.size())
        return {};
    // x starts at minus the horizontal scroll value and adds the widths of the columns to the
    // left.
    int x = -horizontalScrollBar()->value();
    for (int c = 0; c < column; ++c)
        x += mActualWidths[c];
    // Rows past ListCount still get a rectangle; paintEvent relies on that for the empty rows.
    return QRect(x, rowsTop() + row * RowHeight(), mActualWidths[column], RowHeight());
}

QRect ListBox::HeadingRect(int column) const {
    if (!mHasHeading)
        return {};
    const QRect cell = CellRect(0, column);
    // Only x and width come from the cell; the heading spans from the viewport top over
    // HeadingHeight.
    return cell.isNull() ? QRect() : QRect(cell.x(), 0, cell.width(), HeadingHeight());
}

int ListBox::RowAt(int y) const {
    // y is in viewport coordinates, and the heading area and anything below the viewport answer
    // -1. The result is not checked against ListCount, so callers compare it themselves. Example:
    // with a 20-pixel heading, no scrolling and 20-pixel rows, y 65 gives (65 - 20) / 20 = 2.
    if (y < HeadingHeight() || y >= viewport()->height())
        return -1;
    return (y - rowsTop()) / RowHeight();
}

int ListBox::ColumnAt(int x) const {
    // Columns are searched left to right from the scrolled offset; a point right of the last
    // column answers -1.
    int left = -horizontalScrollBar()->value();
    for (int column = 0; column < mActualWidths.size(); ++column) {
        if (x >= left && x < left + mActualWidths[column])
            return column;
        left += mActualWidths[column];
    }
    return -1;
}

void ListBox::relayout() {
    // Column widths depend on the viewport width, so relayout also runs on every resize.
    mActualWidths = ComputeColumnWidths(mColumnWidths, mColumnCount, viewport()->width());
    updateScrollBars();
    viewport()->update();
}

void ListBox::updateScrollBars() {
    // The vertical range is the rows' total height minus the part visible under the heading: 30
    // rows of 20 pixels in 150 visible pixels give 0 to 450. One step scrolls one row, and one
    // page scrolls the visible height.
    const int visibleHeight = std::max(0, viewport()->height() - HeadingHeight());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(RowHeight());
    vertical->setPageStep(std::max(1, visibleHeight));
    vertical->setRange(0, std::max(0, ListCount() * RowHeight() - visibleHeight));
    QScrollBar* horizontal = horizontalScrollBar();
    // The horizontal range follows the summed column widths; when weighted columns fill the
    // viewport exactly, the range stays 0.
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setRange(0, std::max(0, contentWidth() - viewport()->width()));
}

// Events raised to the holder -------------------------------------------------------------------

void ListBox::Event_Open() {
    Q_EMIT Open();
}

bool ListBox::Event_KeyDown(const QString& key) {
    // Each callback is optional; an unset one counts as not handled, so the default action runs.
    return onKeyDown && onKeyDown(key);
}

bool ListBox::Event_CellClick(int row, int column, int x, int y) {
    return onCellClick && onCellClick(row, column, x, y);
}

bool ListBox::Event_CellTextPaint(Graphics& g, int row, int column, int x, int y) {
    return onCellTextPaint && onCellTextPaint(g, row, column, x, y);
}

bool ListBox::Event_CellBackgroundPaint(Graphics& g, int row, int column) {
    return onCellBackgroundPaint && onCellBackgroundPaint(g, row, column);
}

bool ListBox::Event_HeaderPressed(int column) {
    return onHeaderPressed && onHeaderPressed(column);
}

void ListBox::Event_Change() {
    Q_EMIT Change();
}

void ListBox::Event_CellAction(int row, int column) {
    Q_EMIT CellAction(row, column);
}

void ListBox::Event_GotFocus() {
    Q_EMIT GotFocus();
}

void ListBox::Event_LostFocus() {
    Q_EMIT LostFocus();
}

void ListBox::Event_DoubleClick() {
    Q_EMIT DoubleClick();
}

// Qt events -------------------------------------------------------------------------------------

bool ListBox::event(QEvent* event) {
    // Qt moves the focus on Tab before the key reaches keyPressEvent; the list box (and its holder)
    // sees the key first, and only a key it leaves moves the focus on.
    if (event->type() == QEvent::KeyPress && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isTabKey(key)) {
            bool handled = false;
            RunGuarded([&] { handled = handleKey(key); });
            if (handled) {
                key->accept();
                return true;
            }
            // Tab without Shift moves the focus forward, and Backtab or Shift+Tab moves it
            // backward. If nothing takes the focus, the key is ignored, but the event is still
            // reported as processed here.
            if (!focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)))
                key->ignore();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool ListBox::handleKey(QKeyEvent* event) {
    // AsyncKeyDown answers for this key while the holder's KeyDown callback and the arrow handling
    // run.
    const EventKeyState state(mEventKey, mEventModifiers, event->key(), event->modifiers());
    // The holder gets the key's text first; a true answer skips the list's own handling.
    if (Event_KeyDown(event->text()))
        return true;
    // The list's own keys: the arrows move the selection.
    if (event->key() == Qt::Key_Up && ListCount() > 0) {
        // Up with no selection picks the last row and stays at row 0 once there. Down with no
        // selection goes to row 0 (-1 + 1) and stays at the last row once there.
        ListIndex(mListIndex < 0 ? ListCount() - 1 : std::max(0, mListIndex - 1));
        return true;
    }
    if (event->key() == Qt::Key_Down && ListCount() > 0) {
        ListIndex(std::min(ListCount() - 1, mListIndex + 1));
        return true;
    }
    return false;
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    // Tab keys were already dealt with in event(), so here they are passed on untouched.
    if (!isEnabled() || isTabKey(event)) {
        event->ignore();
        return;
    }
    bool handled = false;
    RunGuarded([&] { handled = handleKey(event); });
    // A key the list leaves goes on to its parents, as Qt does with keys a widget ignores.
    if (handled)
        event->accept();
    else
        event->ignore();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    RunGuarded([&] {
        // Key 0 marks a click, so AsyncKeyDown answers false for every code, while the modifiers
        // come from the click.
        const EventKeyState state(mEventKey, mEventModifiers, 0, event->modifiers());
        const QPoint position = event->position().toPoint();
        const int column = ColumnAt(position.x());
        // A click in the heading only reports the column; it never changes the selection.
        if (mHasHeading && position.y() < HeadingHeight()) {
            if (column >= 0)
                Event_HeaderPressed(column);
            return;
        }
        const int row = RowAt(position.y());
        // A click below the last row or right of the last column clears the selection.
        if (row < 0 || row >= ListCount() || column < 0) {
            ListIndex(-1);
            return;
        }
        const QRect cell = CellRect(row, column);
        // The coordinates passed to CellClick are relative to the cell's top-left corner; a true
        // answer leaves the selection and the checks as they were.
        if (Event_CellClick(row, column, position.x() - cell.x(), position.y() - cell.y()))
            return;
        ListIndex(row);
        // In a check-box column any click on the cell flips its check and reports CellAction. This
        // happens after the row is selected, so Change, if the row moved, comes first.
        if (ColumnType(column) == kTypeCheckBox) {
            CellCheck(row, column, !CellCheck(row, column));
            Event_CellAction(row, column);
        }
    });
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!isEnabled() || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    RunGuarded([&] {
        const EventKeyState state(mEventKey, mEventModifiers, 0, event->modifiers());
        // DoubleClick carries neither a row nor a column.
        Event_DoubleClick();
    });
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    RunGuarded([this] { Event_GotFocus(); });
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    RunGuarded([this] { Event_LostFocus(); });
}

void ListBox::showEvent(QShowEvent* event) {
    // A control opens before it is first drawn, whether or not its window opened it explicitly.
    RunGuarded([this] { open(); });
    QAbstractScrollArea::showEvent(event);
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Width-dependent columns and the scroll ranges follow the new viewport size.
    relayout();
}

// Nothing is moved when scrolling: positions are derived from the scroll values on each paint, so
// a full repaint is enough.
void ListBox::scrollContentsBy(int, int) {
    viewport()->update();
}

// Painting --------------------------------------------------------------------------------------

void ListBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    RunGuarded([&] {
        const QRect rowsArea(0, HeadingHeight(), viewport()->width(),
                             std::max(0, viewport()->height() - HeadingHeight()));
        const int rowHeight = RowHeight();
        // Every visible row is offered for painting, also the rows past the last item, so that a
        // holder's background (stripes) fills the whole list.
        int row = std::max(0, verticalScrollBar()->value() / rowHeight);
        // The loop stops at the first row whose top lies past the rows area; bottom() + 1 is the
        // area's exclusive end.
        for (; rowsTop() + row * rowHeight < rowsArea.bottom() + 1; ++row) {
            for (int column = 0; column < mActualWidths.size(); ++column) {
                const QRect cell = CellRect(row, column);
                // Zero-width columns and cells outside the damaged area are skipped.
                if (cell.width() > 0 && cell.intersects(event->rect()))
                    paintCell(painter, row, column, cell, rowsArea);
            }
        }
        // Grid lines and then the heading are drawn last, over the cells.
        paintGridLines(painter, rowsArea);
        if (mHasHeading)
            paintHeading(painter);
    });
}

void ListBox::paintCell(QPainter& painter, int row, int column, const QRect& cell, const QRect& rowsArea) {
    painter.save();
    // Clipping to the rows area keeps a partly scrolled row from drawing over the heading;
    // translating lets the holder's Graphics use cell-relative coordinates.
    painter.setClipRect(cell.intersected(rowsArea));
    painter.translate(cell.topLeft());
    painter.setFont(font());
    Graphics g(painter, cell.width(), cell.height());
    const bool selected = Selected(row);
    // The holder's background callback replaces the highlight: when it answers true, a selected
    // row is not filled.
    if (!Event_CellBackgroundPaint(g, row, column) && selected)
        painter.fillRect(QRect(0, 0, cell.width(), cell.height()), HighlightColor());

    // Rows past the last item get only the background.
    if (row < ListCount()) {
        int textLeft = 0;
        if (ColumnType(column) == kTypeCheckBox) {
            const int size = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
            QStyleOptionButton option;
            option.initFrom(this);
            // The indicator sits 2 pixels from the left and is centred vertically; the text starts
            // 4 pixels after it.
            option.rect = QRect(2, (cell.height() - size) / 2, size, size);
            // Focus and any on/off state taken from initFrom are cleared, so only the cell's own
            // check shows.
            option.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_HasFocus);
            option.state |= CellCheck(row, column) ? QStyle::State_On : QStyle::State_Off;
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
            textLeft = size + 4;
        }
        const QString text = Cell(row, column);
        const QFontMetricsF metrics(font());
        const int textWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
        int x = textLeft + kTextInset;
        // Centring is measured in the space right of the check box, and right alignment keeps
        // kTextInset from the right edge. Example: in a cell 100 wide with no check box, a centred
        // text 40 wide gets x = 30.
        if (ColumnAlignment(column) == kAlignCenter)
            x = textLeft + (cell.width() - textLeft - textWidth) / 2;
        else if (ColumnAlignment(column) == kAlignRight)
            x = cell.width() - kTextInset - textWidth;
        const QFontMetrics whole(font());
        // This baseline centres a full line of the font: with height 16 and ascent 12 in a
        // 20-pixel cell, y = 2 + 12 = 14.
        const int y = (cell.height() - whole.height()) / 2 + whole.ascent();

        g.setFont(font());
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        // The highlighted text colour is used only on a selected row of an enabled list; a
        // disabled list uses the disabled Text colour even on a selected row.
        g.setForeColor(selected && isEnabled() ? palette().color(group, QPalette::HighlightedText)
                                               : palette().color(group, QPalette::Text));
        // The holder may draw the text itself from the already aligned x and y; a true answer
        // suppresses the default drawing.
        if (!Event_CellTextPaint(g, row, column, x, y))
            g.drawString(text, x, y);
    }
    painter.restore();
}

void ListBox::paintGridLines(QPainter& painter, const QRect& rowsArea) {
    // kGridDefault and kGridNone both draw nothing.
    if (mGridLinesVertical == kGridDefault || mGridLinesVertical == kGridNone)
        return;
    painter.save();
    painter.setClipRect(rowsArea);
    QPen pen(kGridColor);
    if (mGridLinesVertical == kGridThinDotted)
        pen.setStyle(Qt::DotLine);
    if (mGridLinesVertical == kGridThickSolid)
        pen.setWidth(2);
    painter.setPen(pen);
    // One line goes at the right edge of each column except the last; x is that column's last
    // pixel.
    for (int column = 0; column + 1 < mActualWidths.size(); ++column) {
        const QRect cell = CellRect(0, column);
        const int x = cell.x() + cell.width() - 1;
        // Double draws two thin lines, one pixel left and one pixel right of that edge.
        if (mGridLinesVertical == kGridDouble) {
            painter.drawLine(x - 1, rowsArea.top(), x - 1, rowsArea.bottom());
            painter.drawLine(x + 1, rowsArea.top(), x + 1, rowsArea.bottom());
        } else {
            painter.drawLine(x, rowsArea.top(), x, rowsArea.bottom());
        }
    }
    painter.restore();
}

void ListBox::paintHeading(QPainter& painter) {
    painter.save();
    painter.setFont(font());
    QStyleOptionHeader option;
    option.initFrom(this);
    // The whole heading strip is first drawn as one empty section, so the space right of the last
    // column still looks like a header.
    option.rect = QRect(0, 0, viewport()->width(), HeadingHeight());
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
    for (int column = 0; column < mActualWidths.size(); ++column) {
        option.rect = HeadingRect(column);
        option.section = column;
        option.text = Heading(column);
        // Heading text follows the column's alignment and is centred vertically.
        option.textAlignment = ColumnAlignment(column) == kAlignCenter  ? Qt::AlignCenter
                               : ColumnAlignment(column) == kAlignRight ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                        : (Qt::AlignLeft | Qt::AlignVCenter);
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
    painter.restore();
}

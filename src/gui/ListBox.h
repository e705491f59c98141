#pragma once

#include "platform/Control.h"
#include "platform/Variant.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Graphics;

// The framework's list box: rows of text cells in columns, painted by the control itself so that
// every cell's background and text can be painted by the holder (or a subclass) instead. Rows can
// carry a tag and check boxes; one row can be selected (ListIndex, -1 for none).
//
// Events that return "handled" are virtual Event_ methods whose default asks the holder through the
// matching public std::function (onKeyDown, onCellClick ...); true stops the list box's own handling.
// Events without a result are Qt signals, raised by virtual Event_ methods so that a subclass can
// take them over.
//
// Mouse positions handed to the holder are relative to the cell; CellRect gives cells in the
// viewport's coordinates, where the list box receives its mouse events.
class ListBox : public QAbstractScrollArea, public Control {
    Q_OBJECT
    Q_PROPERTY(int ColumnCount READ ColumnCount WRITE ColumnCount)
    Q_PROPERTY(QString ColumnWidths READ ColumnWidths WRITE ColumnWidths)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE DefaultRowHeight)
    Q_PROPERTY(bool HasHeading READ HasHeading WRITE HasHeading)
    Q_PROPERTY(bool HasBorder READ HasBorder WRITE HasBorder)
    Q_PROPERTY(bool ScrollBarVertical READ ScrollBarVertical WRITE ScrollBarVertical)
    Q_PROPERTY(bool ScrollBarHorizontal READ ScrollBarHorizontal WRITE ScrollBarHorizontal)
    Q_PROPERTY(QString TextFont READ TextFont WRITE TextFont)
    Q_PROPERTY(double TextSize READ TextSize WRITE TextSize)
    Q_PROPERTY(bool Bold READ Bold WRITE Bold)
    Q_PROPERTY(int GridLinesVertical READ GridLinesVertical WRITE GridLinesVertical)
public:
    // Column types.
    static constexpr int kTypeDefault = 0;
    static constexpr int kTypeCheckBox = 2;
    // Column alignments.
    static constexpr int kAlignDefault = 0;
    static constexpr int kAlignLeft = 1;
    static constexpr int kAlignCenter = 2;
    static constexpr int kAlignRight = 3;
    // Vertical grid-line styles: 0 the default (none), 1 none, 2 thin dotted, 3 thin solid,
    // 4 thick solid, 5 double.
    static constexpr int kGridDefault = 0;
    static constexpr int kGridNone = 1;
    static constexpr int kGridThinDotted = 2;
    static constexpr int kGridThinSolid = 3;
    static constexpr int kGridThickSolid = 4;
    static constexpr int kGridDouble = 5;
    // Inset of left- and right-aligned text from the cell's edge.
    static constexpr int kTextInset = 4;

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // Columns.
    int ColumnCount() const { return mColumnCount; }
    void ColumnCount(int count);
    // Comma-separated widths, one a column: pixels ("30"), percentages of the list's width ("27%"),
    // or "*" (the rest, shared by the "*" columns; "2*" takes two shares). Columns without an entry
    // count as "*".
    QString ColumnWidths() const { return mColumnWidths; }
    void ColumnWidths(const QString& widths);
    // The width the column has now.
    int ColumnWidthActual(int column) const;
    int ColumnAlignment(int column) const;
    void ColumnAlignment(int column, int alignment);
    int ColumnType(int column) const;
    void ColumnType(int column, int type);
    // The pixel widths of columnCount columns described by widths over available pixels. The "*"
    // columns share what the others leave (never less than 0); the last of them takes the pixels
    // that dividing leaves over, so the columns fill the width exactly.
    static QList<int> ComputeColumnWidths(const QString& widths, int columnCount, int available);

    // Rows.
    // -1: automatic (from the text font).
    int DefaultRowHeight() const { return mDefaultRowHeight; }
    void DefaultRowHeight(int height);
    // The height every row has now.
    int RowHeight() const;
    bool HasHeading() const { return mHasHeading; }
    void HasHeading(bool on);
    QString Heading(int column) const;
    void Heading(int column, const QString& text);
    // All headings at once, separated by tabs.
    void Headings(const QString& tabSeparated);
    int HeadingHeight() const;

    void AddRow(const QString& firstCell = QString());
    void InsertRow(int row, const QString& firstCell = QString());
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const { return static_cast<int>(mRows.size()); }
    // The row added or inserted last; -1 when none.
    int LastIndex() const { return mLastIndex; }
    QString Cell(int row, int column) const;
    void Cell(int row, int column, const QString& text);
    Variant RowTag(int row) const;
    void RowTag(int row, const Variant& tag);
    // A cell's check box. Setting it from code raises no CellAction: only the user acts on a cell.
    bool CellCheck(int row, int column) const;
    void CellCheck(int row, int column, bool checked);

    // The selected row, -1 for none. Setting it raises Change when it changes, as a user's choice
    // does; a row outside the list selects none.
    int ListIndex() const { return mListIndex; }
    void ListIndex(int row);
    bool Selected(int row) const { return row >= 0 && row == mListIndex; }

    // Repaints one cell; -1 as row or column repaints every row or column.
    void InvalidateCell(int row, int column);

    bool ScrollBarVertical() const { return mScrollBarVertical; }
    void ScrollBarVertical(bool on);
    bool ScrollBarHorizontal() const { return mScrollBarHorizontal; }
    void ScrollBarHorizontal(bool on);
    bool HasBorder() const;
    void HasBorder(bool on);

    // Text font family ("" or "System": the desktop's UI font), size in pixels (0: 13) and bold.
    QString TextFont() const { return mTextFont; }
    void TextFont(const QString& family);
    double TextSize() const { return mTextSize; }
    void TextSize(double pixels);
    bool Bold() const { return font().bold(); }
    void Bold(bool on);

    int GridLinesVertical() const { return mGridLinesVertical; }
    void GridLinesVertical(int style);

    // The system highlight colour: the selected row's background.
    QColor HighlightColor() const;

    // The key state of the input event being handled (the framework's "asynchronous key state"):
    // whether the key of the given virtual key code is the event's key (36 Return, 76 Enter, 48 Tab,
    // 51 Backspace/Delete, 53 Escape, 49 Space, 123-126 Left, Right, Down, Up), and the modifiers
    // (Command is Ctrl, Option is Alt).
    bool AsyncKeyDown(int virtualKeyCode) const;
    bool AsyncCommandKey() const { return mEventModifiers.testFlag(Qt::ControlModifier); }
    bool AsyncOptionKey() const { return mEventModifiers.testFlag(Qt::AltModifier); }
    bool AsyncShiftKey() const { return mEventModifiers.testFlag(Qt::ShiftModifier); }
    int EventKey() const { return mEventKey; }
    Qt::KeyboardModifiers EventModifiers() const { return mEventModifiers; }

    // Geometry in the viewport's coordinates; an empty rectangle for a column outside the list.
    QRect CellRect(int row, int column) const;
    QRect HeadingRect(int column) const;
    // The row or column at a viewport position; -1 outside. Rows past the last item count.
    int RowAt(int y) const;
    int ColumnAt(int x) const;

    // The holder's answers to the events that return "handled".
    std::function<bool(const QString& key)> onKeyDown;
    std::function<bool(int row, int column, int x, int y)> onCellClick;
    std::function<bool(Graphics& g, int row, int column, int x, int y)> onCellTextPaint;
    std::function<bool(Graphics& g, int row, int column)> onCellBackgroundPaint;
    std::function<bool(int column)> onHeaderPressed;

Q_SIGNALS:
    void Open();
    void Change();
    void CellAction(int row, int column);
    void GotFocus();
    void LostFocus();
    void DoubleClick();

protected:
    void Event_Open() override;
    // A key went down; key is its text. The default asks onKeyDown.
    virtual bool Event_KeyDown(const QString& key);
    // A click on a cell at x, y relative to the cell. The default asks onCellClick.
    virtual bool Event_CellClick(int row, int column, int x, int y);
    // The cell's text is due at x (its left end) and y (its baseline). The default asks onCellTextPaint.
    virtual bool Event_CellTextPaint(Graphics& g, int row, int column, int x, int y);
    // The cell's background is due. The default asks onCellBackgroundPaint.
    virtual bool Event_CellBackgroundPaint(Graphics& g, int row, int column);
    virtual bool Event_HeaderPressed(int column);
    virtual void Event_Change();
    virtual void Event_CellAction(int row, int column);
    virtual void Event_GotFocus();
    virtual void Event_LostFocus();
    virtual void Event_DoubleClick();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Row {
        QStringList cells;
        std::vector<bool> checks;
        Variant tag;
    };

    Row* rowAt(int row);
    const Row* rowAt(int row) const;
    void ensureColumn(Row& row, int column) const;
    void relayout();
    void updateScrollBars();
    int contentWidth() const;
    int rowsTop() const;
    // Handles a key press; true when it was taken (by the hooks or the default handling).
    bool handleKey(QKeyEvent* event);
    void paintCell(QPainter& painter, int row, int column, const QRect& cell, const QRect& rowsArea);
    void paintHeading(QPainter& painter);
    void paintGridLines(QPainter& painter, const QRect& rowsArea);

    int mColumnCount = 1;
    QString mColumnWidths;
    QList<int> mActualWidths;
    std::vector<int> mAlignments;
    std::vector<int> mTypes;
    QStringList mHeadings;
    std::vector<Row> mRows;
    int mDefaultRowHeight = -1;
    bool mHasHeading = false;
    int mListIndex = -1;
    int mLastIndex = -1;
    bool mScrollBarVertical = true;
    bool mScrollBarHorizontal = false;
    QString mTextFont;
    double mTextSize = 0;
    int mGridLinesVertical = kGridDefault;
    int mEventKey = 0;
    Qt::KeyboardModifiers mEventModifiers;
};

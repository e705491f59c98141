#pragma once

#include "gui/ListBox.h"

#include <QColor>

// A list box whose rows are painted in two alternating colours (row 0 in EvenRowColor), that turns
// Return, Enter and Delete on a selected row into events of their own, and in which Ctrl-click
// (Command) or Alt-click (Option) in a check-box column checks or unchecks the whole column.
//
// Layout values left at the framework's defaults are settled when the list opens: automatic row
// height becomes 16, grid style 0 becomes 2, and black (unset) row colours become the stripes.
// The holder answers CellBackgroundPaint (onCellBackgroundPaint, after the stripe) and KeyDown
// (onKeyDown, for keys the list does not take), as with any list box; the list box's CellAction is
// raised only for a plain click action in a check-box column.
class ListBoxiTunesLike : public ListBox {
    Q_OBJECT
    Q_PROPERTY(QColor OddRowColor READ OddRowColor WRITE OddRowColor)
    Q_PROPERTY(QColor EvenRowColor READ EvenRowColor WRITE EvenRowColor)
    Q_PROPERTY(bool CheckEnabled READ CheckEnabled WRITE CheckEnabled)
public:
    static inline const QColor kDefaultOddRowColor{237, 243, 254};
    static inline const QColor kDefaultEvenRowColor{255, 255, 255};

    explicit ListBoxiTunesLike(QWidget* parent = nullptr);

    // Background of rows 1, 3, 5 ...; black stands for unset.
    QColor OddRowColor() const { return mOddRowColor; }
    void OddRowColor(const QColor& color);
    // Background of rows 0, 2, 4 ...; black stands for unset.
    QColor EvenRowColor() const { return mEvenRowColor; }
    void EvenRowColor(const QColor& color);
    // Kept for the layouts; nothing reads it.
    bool CheckEnabled() const { return mCheckEnabled; }
    void CheckEnabled(bool on) { mCheckEnabled = on; }

Q_SIGNALS:
    // Return (36) or Enter (76) on a selected row.
    void KeyAction(int keyCode);
    // Every check box of the column was set to value.
    void CellCheckGlobalStatusChange(int column, bool value);
    // Delete on a selected row.
    void KeyActionDelete();

protected:
    void Event_CellAction(int row, int column) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_Open() override;
    bool Event_CellBackgroundPaint(Graphics& g, int row, int column) override;

    // Sets the check box of the column in every row, then raises CellCheckGlobalStatusChange.
    void CellCheckStatus(int column, bool value);

private:
    QColor mOddRowColor = Qt::black;
    QColor mEvenRowColor = Qt::black;
    bool mCheckEnabled = false;
};

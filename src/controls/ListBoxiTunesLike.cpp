#include "controls/ListBoxiTunesLike.h"

#include "gui/Graphics.h"

ListBoxiTunesLike::ListBoxiTunesLike(QWidget* parent) : ListBox(parent) {}

void ListBoxiTunesLike::OddRowColor(const QColor& color) {
    mOddRowColor = color;
    viewport()->update();
}

void ListBoxiTunesLike::EvenRowColor(const QColor& color) {
    mEvenRowColor = color;
    viewport()->update();
}

void ListBoxiTunesLike::Event_Open() {
    if (DefaultRowHeight() == -1)
        DefaultRowHeight(16);
    if (GridLinesVertical() == kGridDefault)
        GridLinesVertical(kGridThinDotted);
    // Black cannot be a stripe: it stands for a colour the layout left unset.
    if (mOddRowColor == QColor(Qt::black))
        OddRowColor(kDefaultOddRowColor);
    if (mEvenRowColor == QColor(Qt::black))
        EvenRowColor(kDefaultEvenRowColor);
    ListBox::Event_Open();
}

bool ListBoxiTunesLike::Event_CellBackgroundPaint(Graphics& g, int row, int column) {
    // The stripe depends on the row number alone, also below the last item.
    g.setForeColor(row % 2 == 1 ? mOddRowColor : mEvenRowColor);
    g.fillRect(0, 0, width(), RowHeight());
    // The holder may paint over the stripe; without its answer the selection's highlight follows.
    return ListBox::Event_CellBackgroundPaint(g, row, column);
}

bool ListBoxiTunesLike::Event_KeyDown(const QString& key) {
    int actionKey = 0;
    if (AsyncKeyDown(36))
        actionKey = 36;
    else if (AsyncKeyDown(76))
        actionKey = 76;
    else if (AsyncKeyDown(51))
        actionKey = 51;
    if (actionKey != 0 && ListIndex() != -1) {
        if (actionKey == 51)
            Q_EMIT KeyActionDelete();
        else
            Q_EMIT KeyAction(actionKey);
        return true;
    }
    return ListBox::Event_KeyDown(key);
}

void ListBoxiTunesLike::Event_CellAction(int row, int column) {
    if (ColumnType(column) != kTypeCheckBox)
        return;
    if (AsyncCommandKey())
        CellCheckStatus(column, true);
    else if (AsyncOptionKey())
        CellCheckStatus(column, false);
    else
        Q_EMIT CellAction(row, column);
}

void ListBoxiTunesLike::CellCheckStatus(int column, bool value) {
    // Checks set from code raise no cell action, so this cannot run again for every row while
    // the modifier key is still down.
    for (int row = 0; row < ListCount(); ++row)
        CellCheck(row, column, value);
    Q_EMIT CellCheckGlobalStatusChange(column, value);
}

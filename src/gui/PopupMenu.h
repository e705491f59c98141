#pragma once

#include "platform/Control.h"
#include "platform/Variant.h"

#include <QComboBox>
#include <functional>

// The framework's popup menu: rows in order, each with a text and an optional tag (any value), and
// separator rows, whose text reads "-" and which have no tag.
//
// ListIndex is the selected row, -1 when none is. Adding rows never selects one. Change is raised
// whenever another row becomes selected, by the user's choice or by code (setListIndex); setting -1
// shows no selection and raises nothing, as does removing rows.
class PopupMenu : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    // Appends a row; the text "-" appends a separator.
    void AddRow(const QString& text);
    void AddSeparator();
    // Rows outside 0 ... ListCount() - 1 are passed over.
    void RemoveRow(int index);
    void DeleteAllRows();

    int ListCount() const { return count(); }
    // The row's text, "-" for a separator; empty outside the rows.
    QString List(int index) const;
    bool isSeparator(int index) const;

    // The row's tag; nil when it has none or outside the rows.
    Variant RowTag(int index) const;
    // Rows outside 0 ... ListCount() - 1 are passed over.
    void setRowTag(int index, const Variant& tag);

    int ListIndex() const { return currentIndex(); }
    // Selects the row (-1: none); an index outside -1 ... ListCount() - 1 changes nothing.
    void setListIndex(int index);
    // The selected row's text; empty when none is selected.
    QString Text() const { return List(ListIndex()); }

    void showPopup() override;

Q_SIGNALS:
    void Open();
    void Change();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
    // A row text longer than the control ends in an ellipsis (its whole text in the tool tip), and
    // the open list is as wide as its widest row, so that no row is cut off unseen.
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs a change of the rows without any selection event, keeping the selection on its row
    // (none when that row is removed) and never selecting the first row of an empty popup.
    void changeRowsQuietly(const std::function<void()>& change);
};

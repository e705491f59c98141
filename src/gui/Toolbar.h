#pragma once

#include "platform/Control.h"

#include <QWidget>
#include <vector>

class ToolButton;

// The framework's toolbar: a row of items (ToolButton) from left to right, each as high as the
// toolbar and as wide as its caption and icon need; the toolbar grows to hold them.
//
// A click on an item toggles a toggle item first and then raises Action with the item. Toggle items
// are exclusive: when one becomes pushed, by the user or by code, the toolbar releases the others.
class Toolbar : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    // Appends item at the right end; the toolbar owns it.
    void Append(ToolButton* item);
    int Count() const { return static_cast<int>(mItems.size()); }
    // The item at index; nullptr outside the items.
    ToolButton* Item(int index) const;

Q_SIGNALS:
    void Open();
    void Action(ToolButton* item);

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void releaseOthers(const ToolButton* pushed);
    void arrange();

    std::vector<ToolButton*> mItems;
};

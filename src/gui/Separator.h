#pragma once

#include "platform/Control.h"

#include <QFrame>

// The framework's separator: a line along the longer side of its rectangle, horizontal when it is
// wider than high, vertical otherwise.
class Separator : public QFrame, public Control {
    Q_OBJECT
public:
    explicit Separator(QWidget* parent = nullptr);

    Qt::Orientation orientation() const;

Q_SIGNALS:
    void Open();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

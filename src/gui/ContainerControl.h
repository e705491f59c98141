#pragma once

#include "platform/Control.h"

#include <QWidget>

// The framework's container control: a group of controls designed together and placed in a window
// as one control (a pane). It opens like a control, after the controls it holds.
class ContainerControl : public QWidget, public Control {
    Q_OBJECT
public:
    explicit ContainerControl(QWidget* parent = nullptr);

Q_SIGNALS:
    void Open();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
};

#pragma once

#include "platform/Control.h"

#include <QSlider>

// The framework's slider. ValueChanged is raised whenever the value changes, by the user or by
// code; a value outside Minimum ... Maximum is brought within them.
class Slider : public QSlider, public Control {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);

    int Minimum() const { return minimum(); }
    int Maximum() const { return maximum(); }
    int Value() const { return value(); }
    void setMinimum(int value) { QSlider::setMinimum(value); }
    void setMaximum(int value) { QSlider::setMaximum(value); }
    void setValue(int value) { QSlider::setValue(value); }

Q_SIGNALS:
    void Open();
    void ValueChanged();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
};

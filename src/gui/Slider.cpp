/*
 * A horizontal slider that re-raises every valueChanged as ValueChanged and runs the control's
 * open step on each show.
 */
#include "gui/Slider.h"

#include "platform/UnhandledExceptionHandler.h"

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    connect(this, &QSlider::valueChanged, this, [this] { Q_EMIT ValueChanged(); });
}

void Slider::Event_Open() {
    Q_EMIT Open();
}

void Slider::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QSlider::showEvent(event);
}

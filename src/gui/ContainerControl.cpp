#include "gui/ContainerControl.h"

#include "platform/UnhandledExceptionHandler.h"

ContainerControl::ContainerControl(QWidget* parent) : QWidget(parent) {}

void ContainerControl::Event_Open() {
    Q_EMIT Open();
}

void ContainerControl::showEvent(QShowEvent* event) {
    // Shown without its window opening it: its controls still open before it does.
    RunGuarded([this] {
        OpenControls(this);
        open();
    });
    QWidget::showEvent(event);
}

#include "gui/GroupBox.h"

#include "platform/UnhandledExceptionHandler.h"

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {}

void GroupBox::Event_Open() {
    Q_EMIT Open();
}

void GroupBox::showEvent(QShowEvent* event) {
    // The controls on the box open first, as they do when the window opens them all.
    RunGuarded([this] {
        OpenControls(this);
        open();
    });
    QGroupBox::showEvent(event);
}

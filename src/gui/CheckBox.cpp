/*
 * Raises Action on every change of the checked state and runs open() guarded at each show event,
 * before Qt's show handling.
 */
#include "gui/CheckBox.h"

#include "platform/UnhandledExceptionHandler.h"

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::toggled, this, [this] { Q_EMIT Action(); });
}

void CheckBox::Event_Open() {
    Q_EMIT Open();
}

void CheckBox::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QCheckBox::showEvent(event);
}

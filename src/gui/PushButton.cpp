#include "gui/PushButton.h"

#include "platform/UnhandledExceptionHandler.h"

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    // Return belongs to the window's default button, never to whichever button has the focus.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT Action(); });
}

void PushButton::Event_Open() {
    Q_EMIT Open();
}

void PushButton::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QPushButton::showEvent(event);
}

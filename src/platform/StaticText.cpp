#include "platform/StaticText.h"

#include "platform/UnhandledExceptionHandler.h"

StaticText::StaticText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void StaticText::Event_Open() {
    Q_EMIT Open();
}

void StaticText::showEvent(QShowEvent* event) {
    // A control opens before it is first drawn, whether or not its window opened it explicitly.
    // This runs inside the event loop: a failure of the opening goes to the unhandled-exception
    // handler instead of crossing it.
    RunGuarded([this] { open(); });
    QLabel::showEvent(event);
}

#include "platform/StaticText.h"

StaticText::StaticText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void StaticText::open() {
    if (mOpened)
        return;
    mOpened = true;
    Event_Open();
}

void StaticText::Event_Open() {
    Q_EMIT Open();
}

void StaticText::showEvent(QShowEvent* event) {
    // A control opens before it is first drawn, whether or not its window opened it explicitly.
    open();
    QLabel::showEvent(event);
}

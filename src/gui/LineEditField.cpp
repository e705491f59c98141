/*
 * Turns QLineEdit's text signal and the show and focus events into the framework's events, each
 * raised through RunGuarded. GotFocus and LostFocus are raised after the base handler has run, and
 * Open is triggered before the base show handler.
 */
#include "gui/LineEditField.h"

#include "platform/UnhandledExceptionHandler.h"

LineEditField::LineEditField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { Q_EMIT TextChange(); }); });
}

void LineEditField::setPassword(bool password) {
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void LineEditField::Event_Open() {
    Q_EMIT Open();
}

void LineEditField::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QLineEdit::showEvent(event);
}

void LineEditField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    RunGuarded([this] { Q_EMIT GotFocus(); });
}

void LineEditField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    RunGuarded([this] { Q_EMIT LostFocus(); });
}

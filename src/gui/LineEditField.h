#pragma once

#include "platform/Control.h"

#include <QLineEdit>

// The framework's single-line edit field where a password is typed: QLineEdit, which can mask its
// text. Read-only is QLineEdit's own.
//
// Events: TextChange on every change of the text, whether the user or code made it; GotFocus and
// LostFocus; Open once, when the field opens (Control).
class LineEditField : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit LineEditField(QWidget* parent = nullptr);

    // The text shows as bullets.
    bool password() const { return echoMode() == QLineEdit::Password; }
    void setPassword(bool password);

Q_SIGNALS:
    void TextChange();
    void GotFocus();
    void LostFocus();
    void Open();

protected:
    void Event_Open() override;

    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

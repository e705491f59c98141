#pragma once

#include "platform/Control.h"

#include <QPushButton>

// The framework's push button. Action is raised when the user clicks it, when the window presses it
// for Return or Enter (the default button, isDefault) or for Escape (the cancel button, isCancel),
// and when code calls click().
class PushButton : public QPushButton, public Control {
    Q_OBJECT
    Q_PROPERTY(bool cancel READ isCancel WRITE setCancel)
public:
    explicit PushButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // Escape in the button's window presses it.
    bool isCancel() const { return mCancel; }
    void setCancel(bool cancel) { mCancel = cancel; }

Q_SIGNALS:
    void Open();
    void Action();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;

private:
    bool mCancel = false;
};

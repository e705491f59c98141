#pragma once

#include "platform/Control.h"

#include <QCheckBox>

// The framework's check box. Action is raised whenever its value changes, by the user's click or
// by code (setValue); setting the value it already has raises nothing.
class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    bool Value() const { return isChecked(); }
    void setValue(bool checked) { setChecked(checked); }

Q_SIGNALS:
    void Open();
    void Action();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
};

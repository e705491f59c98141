#pragma once

#include "platform/Control.h"

#include <QGroupBox>

// The framework's group box: a captioned frame around controls placed on it. It opens after them.
class GroupBox : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

Q_SIGNALS:
    void Open();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;
};

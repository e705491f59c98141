#pragma once

#include "platform/Control.h"

#include <QToolButton>

// The framework's bevel button: a caption, an icon or both, pushed once (Action) or, as a toggle,
// staying down until pushed again (Value). Action is raised at every click and at click() by code.
class BevelButton : public QToolButton, public Control {
    Q_OBJECT
    Q_PROPERTY(bool toggle READ isToggle WRITE setToggle)
public:
    explicit BevelButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    // The icon shown (centred when there is no caption); a null image removes it.
    void setIconImage(const QImage& image);

    bool isToggle() const { return isCheckable(); }
    void setToggle(bool toggle) { setCheckable(toggle); }
    // Down, for a toggle button.
    bool Value() const { return isChecked(); }
    void setValue(bool down) { setChecked(down); }

Q_SIGNALS:
    void Open();
    void Action();

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;

private:
    void updateStyle();
};

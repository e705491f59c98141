#pragma once

#include "platform/Control.h"

#include <QRadioButton>

// The framework's radio button, a member of a control array: its Index tells it from the other
// members. Action(index) is raised when the button becomes the selected one, by the user's click or
// by code (setValue(true)); selecting it again raises nothing. Members that share a parent exclude
// one another; members on different parents are tied together by a RadioGroup.
class RadioButton : public QRadioButton, public Control {
    Q_OBJECT
    Q_PROPERTY(int index READ Index WRITE setIndex)
public:
    explicit RadioButton(QWidget* parent = nullptr);
    RadioButton(int index, QWidget* parent);

    int Index() const { return mIndex; }
    void setIndex(int index) { mIndex = index; }

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    bool Value() const { return isChecked(); }
    // true selects this member (the others of its group lose the selection); false leaves the
    // group with no member selected when this one was.
    void setValue(bool selected);

Q_SIGNALS:
    void Open();
    void Action(int index);

protected:
    void Event_Open() override;
    void showEvent(QShowEvent* event) override;

private:
    int mIndex = 0;
};

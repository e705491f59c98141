/*
 * A radio button that reports its Index through Action when it becomes checked. It can also be
 * unchecked by code, even under exclusivity.
 */
#include "gui/RadioButton.h"

#include "platform/UnhandledExceptionHandler.h"

#include <QButtonGroup>

RadioButton::RadioButton(QWidget* parent) : RadioButton(0, parent) {}

RadioButton::RadioButton(int index, QWidget* parent) : QRadioButton(parent), mIndex(index) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Only turning on raises Action; losing the selection raises nothing.
        if (on)
            Q_EMIT Action(mIndex);
    });
}

void RadioButton::setValue(bool selected) {
    // Checking, or unchecking a button that is already unchecked, goes straight through.
    if (selected || !isChecked()) {
        setChecked(selected);
        return;
    }
    // Exclusive buttons refuse to be cleared one by one; lift the exclusion for this one change.
    QButtonGroup* buttonGroup = group();
    const bool groupExclusive = buttonGroup && buttonGroup->exclusive();
    const bool exclusive = autoExclusive();
    if (buttonGroup)
        buttonGroup->setExclusive(false);
    setAutoExclusive(false);
    setChecked(false);
    // Both exclusivity settings are restored, so later clicks exclude one another again.
    setAutoExclusive(exclusive);
    if (buttonGroup)
        buttonGroup->setExclusive(groupExclusive);
}

void RadioButton::Event_Open() {
    Q_EMIT Open();
}

void RadioButton::showEvent(QShowEvent* event) {
    RunGuarded([this] { open(); });
    QRadioButton::showEvent(event);
}

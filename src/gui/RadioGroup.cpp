/*
 * Puts radio buttons from any parent into one exclusive QButtonGroup and keeps an index-to-button
 * map for lookup. Each member's Action is forwarded as the group's own, and a destroyed member is
 * dropped from the map.
 */
#include "gui/RadioGroup.h"

#include "gui/RadioButton.h"

#include <QButtonGroup>

RadioGroup::RadioGroup(QObject* parent) : QObject(parent), mGroup(new QButtonGroup(this)) {
    mGroup->setExclusive(true);
}

void RadioGroup::add(RadioButton* button) {
    if (!button)
        return;
    // A different button already under this index leaves the button group and stops forwarding to
    // this group.
    if (RadioButton* previous = member(button->Index()); previous && previous != button) {
        mGroup->removeButton(previous);
        disconnect(previous, nullptr, this, nullptr);
    }
    // The Index is read now; changing a member's Index later does not move it in the map.
    mMembers[button->Index()] = button;
    mGroup->addButton(button);
    connect(button, &RadioButton::Action, this, &RadioGroup::Action);
    connect(button, &QObject::destroyed, this, &RadioGroup::removeMember);
}

RadioButton* RadioGroup::member(int index) const {
    const auto found = mMembers.find(index);
    return found == mMembers.end() ? nullptr : found->second;
}

int RadioGroup::selectedIndex() const {
    // The scan goes in ascending index order, and exclusivity leaves at most one member checked.
    for (const auto& [index, button] : mMembers) {
        if (button->isChecked())
            return index;
    }
    return -1;
}

void RadioGroup::setSelectedIndex(int index) {
    if (index == -1) {
        if (RadioButton* selected = member(selectedIndex()))
            selected->setValue(false);
        return;
    }
    if (RadioButton* button = member(index))
        button->setValue(true);
}

void RadioGroup::removeMember(QObject* button) {
    // The match is by pointer because a destroyed button can no longer report its Index.
    for (auto it = mMembers.begin(); it != mMembers.end(); ++it) {
        if (it->second == button) {
            mMembers.erase(it);
            return;
        }
    }
}

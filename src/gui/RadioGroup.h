#pragma once

#include <QObject>
#include <map>

class QButtonGroup;
class RadioButton;

// The members of one radio-button array, wherever they are placed: at most one of them is selected.
// Action(index) is raised with the member's index when a member becomes selected, by the user's
// click or by code. The group does not own its members; a destroyed member leaves it.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioGroup(QObject* parent = nullptr);

    // Adds the member under its Index (replacing a member of the same index in the group).
    void add(RadioButton* button);
    // The member of that index; nullptr when there is none.
    RadioButton* member(int index) const;
    int count() const { return static_cast<int>(mMembers.size()); }

    // The index of the selected member; -1 when none is selected.
    int selectedIndex() const;
    // Selects the member of that index (raising its Action); -1 clears the selection without an
    // event. An index without a member changes nothing.
    void setSelectedIndex(int index);

Q_SIGNALS:
    void Action(int index);

private:
    void removeMember(QObject* button);

    QButtonGroup* mGroup;
    std::map<int, RadioButton*> mMembers;
};

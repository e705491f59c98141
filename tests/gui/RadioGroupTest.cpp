/*
 * Tests a RadioGroup that ties radio buttons under different parents into one exclusive set. The
 * group raises Action with the member's index when a member becomes selected by click or by code.
 * It stays silent on re-selection and on clearing, and drops members as they are destroyed.
 */
#include "gui/RadioGroup.h"
#include "gui/RadioButton.h"

#include <QTest>
#include <gtest/gtest.h>

// Two members of one array, on different parents so that only the group ties them together.
class RadioGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* left = new QWidget(&window);
        auto* right = new QWidget(&window);
        right->move(100, 0);
        // The numbers passed here match the indices that member() and selectedIndex report for
        // each button.
        after = new RadioButton(0, left);
        every = new RadioButton(1, right);
        after->resize(80, 20);
        every->resize(80, 20);
        group.add(after);
        group.add(every);
        QObject::connect(&group, &RadioGroup::Action, [this](int index) { actions.append(index); });
        window.resize(200, 40);
        window.show();
    }

    QWidget window;
    RadioGroup group;
    RadioButton* after = nullptr;
    RadioButton* every = nullptr;
    QList<int> actions;
};

TEST_F(RadioGroupTest, ClickAndCodeSelectOneMemberAndRaiseItsIndex) {
    EXPECT_EQ(group.selectedIndex(), -1);

    // The click at (8, 10) lands inside the 80x20 button.
    QTest::mouseClick(every, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(group.selectedIndex(), 1);

    group.setSelectedIndex(0);
    EXPECT_TRUE(after->Value());
    EXPECT_FALSE(every->Value());

    group.setSelectedIndex(0); // selected already
    // Neither repeating setSelectedIndex(0) nor setting an already-true value raises Action, so
    // the list stays {1, 0}.
    after->setValue(true);

    EXPECT_EQ(actions, (QList<int>{1, 0}));
}

TEST_F(RadioGroupTest, ClearingTheSelectionRaisesNothing) {
    every->setValue(true);
    // Clearing to -1 unchecks the selected member but raises nothing; only the earlier
    // setValue(true) raised 1.
    group.setSelectedIndex(-1);

    EXPECT_EQ(group.selectedIndex(), -1);
    EXPECT_FALSE(every->Value());
    EXPECT_EQ(actions, (QList<int>{1}));

    // The members still exclude one another afterwards.
    group.setSelectedIndex(0);
    // Selecting 1 after 0 unchecks 0, so exclusivity survives the cleared state.
    group.setSelectedIndex(1);
    EXPECT_FALSE(after->Value());
    EXPECT_EQ(group.member(1), every);
    // An index past the last member gives nullptr.
    EXPECT_EQ(group.member(2), nullptr);
}

TEST_F(RadioGroupTest, ADestroyedMemberLeavesTheGroup) {
    delete every;
    every = nullptr;

    // Deleting a member removes it from the group: the count drops to 1, and selecting its old
    // index selects nothing.
    EXPECT_EQ(group.count(), 1);
    EXPECT_EQ(group.member(1), nullptr);
    group.setSelectedIndex(1);
    EXPECT_EQ(group.selectedIndex(), -1);
}

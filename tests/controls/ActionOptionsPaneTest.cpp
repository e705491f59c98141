/*
 * Drives an ActionOptionsPane inside a shown top-level window with a spare line edit beside it.
 * init copies an action's beep, alert and message into the two check boxes and the alert field,
 * and later clicks and typing write back only into the action most recently given. SetUp shows and
 * activates the window so that mouse clicks and focus changes reach the controls. The spare field
 * exists only so focus has somewhere to go when it leaves the alert field.
 */
#include "controls/ActionOptionsPane.h"

#include "controls/EditTimersEvents.h"
#include "foundation/FoundationFixture.h"
#include "gui/CheckBox.h"
#include "timers/ActionFactory.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets all three alert options through their setters, so each test starts from known values
// whatever the factory's defaults are.
ActionPtr actionWith(bool beep, bool alert, const QString& message) {
    ActionPtr action = ActionFactory::NewAction(QStringLiteral("ActionNone"));
    action->playAlertBeforeExec(beep);
    action->displayAlertBeforeExec(alert);
    action->displayAlertMessage(message);
    return action;
}

class ActionOptionsPaneTest : public FoundationFixture {
protected:
    void SetUp() override {
        FoundationFixture::SetUp();
        // A height of 170 leaves room for the pane at (10, 10) and for the spare field at y 135
        // below it.
        window.resize(320, 170);
        pane = new ActionOptionsPane(&window);
        pane->move(10, 10);
        other = new QLineEdit(&window);
        other->setGeometry(10, 135, 200, 24);
        window.show();
        // Activating the window lets the later setFocus calls produce the focus-in and focus-out
        // events the pane relays.
        QApplication::setActiveWindow(&window);
    }

    void click(QWidget* control) {
        // Every control is clicked at the same spot, 8 pixels in from its left edge at half its
        // height.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    }

    QWidget window;
    ActionOptionsPane* pane = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(ActionOptionsPaneTest, OpensWithLocalisedCaptionsAndADisabledEmptyAlertField) {
    EXPECT_EQ(pane->CheckPlayAlert()->Caption(), QStringLiteral("Play Alert Beep"));
    EXPECT_EQ(pane->CheckDisplayAlert()->Caption(), QStringLiteral("Display an Alert Box"));
    EXPECT_FALSE(pane->EditAlert()->isEnabled());
    EXPECT_TRUE(pane->EditAlert()->text().isEmpty());
    // This is also the size the resize test returns to, where the alert field measures 244 × 46.
    EXPECT_EQ(pane->size(), QSize(272, 115));
}

TEST_F(ActionOptionsPaneTest, InitShowsTheActionsOptionsAndEnablesTheFieldOnlyForAnAlert) {
    const ActionPtr quiet = actionWith(false, false, QString());
    pane->init(quiet);
    EXPECT_FALSE(pane->CheckDisplayAlert()->Value());
    EXPECT_FALSE(pane->EditAlert()->isEnabled());

    const ActionPtr alerting = actionWith(true, true, QStringLiteral("Tea is ready"));
    pane->init(alerting);
    EXPECT_TRUE(pane->CheckPlayAlert()->Value());
    EXPECT_TRUE(pane->CheckDisplayAlert()->Value());
    EXPECT_TRUE(pane->EditAlert()->isEnabled());
    EXPECT_EQ(pane->EditAlert()->text(), QStringLiteral("Tea is ready"));
    // Writing back what was just read changes nothing in the action.
    EXPECT_EQ(alerting->displayAlertMessage(), QStringLiteral("Tea is ready"));
    // The quiet action keeps its unchecked alert even though the second init ticked the box, so
    // init only reads from the action it is given.
    EXPECT_FALSE(quiet->displayAlertBeforeExec());
}

TEST_F(ActionOptionsPaneTest, ASecondActionWithTheSameOptionsRaisesNoControlEventsAndTakesLaterChanges) {
    const ActionPtr first = actionWith(true, true, QStringLiteral("Go"));
    pane->init(first);
    // The spies are connected after the first init, so they count only what the second init
    // raises; zero means values already shown are not set again.
    QSignalSpy beepEvents(pane->CheckPlayAlert(), &CheckBox::Action);
    QSignalSpy alertEvents(pane->CheckDisplayAlert(), &CheckBox::Action);
    QSignalSpy textEvents(pane->EditAlert(), &EditTimersEvents::TextChange);

    const ActionPtr second = actionWith(true, true, QStringLiteral("Go"));
    pane->init(second);
    EXPECT_EQ(beepEvents.count(), 0);
    EXPECT_EQ(alertEvents.count(), 0);
    EXPECT_EQ(textEvents.count(), 0);

    // The click toggles the beep from true to false and reaches only the second action, so init
    // replaces the target rather than adding one.
    click(pane->CheckPlayAlert());
    EXPECT_FALSE(second->playAlertBeforeExec());
    EXPECT_TRUE(first->playAlertBeforeExec());
}

TEST_F(ActionOptionsPaneTest, EveryTypedCharacterSetsTheWholeTextAsTheMessage) {
    const ActionPtr action = actionWith(false, true, QString());
    pane->init(action);
    QStringList messages;
    // The slot reads the action inside each TextChange, so it records the message exactly as the
    // action holds it after that keystroke.
    QObject::connect(pane->EditAlert(), &EditTimersEvents::TextChange,
                     [&] { messages.append(action->displayAlertMessage()); });

    pane->EditAlert()->setFocus();
    QTest::keyClicks(pane->EditAlert(), QStringLiteral("abc"));

    // Three keys give three events, each storing the full text so far rather than only the new
    // character.
    EXPECT_EQ(messages, (QStringList{"a", "ab", "abc"}));
}

TEST_F(ActionOptionsPaneTest, UncheckingTheAlertDisablesTheFieldButKeepsTextAndMessage) {
    const ActionPtr action = actionWith(false, true, QStringLiteral("Stretch"));
    pane->init(action);

    // One click turns the box from checked to unchecked.
    click(pane->CheckDisplayAlert());

    EXPECT_FALSE(action->displayAlertBeforeExec());
    EXPECT_FALSE(pane->EditAlert()->isEnabled());
    EXPECT_EQ(pane->EditAlert()->text(), QStringLiteral("Stretch"));
    EXPECT_EQ(action->displayAlertMessage(), QStringLiteral("Stretch"));
}

TEST_F(ActionOptionsPaneTest, TheBeepBoxChangesOnlyTheBeep) {
    const ActionPtr action = actionWith(false, false, QString());
    pane->init(action);

    click(pane->CheckPlayAlert());

    EXPECT_TRUE(action->playAlertBeforeExec());
    EXPECT_FALSE(action->displayAlertBeforeExec());
    EXPECT_FALSE(pane->EditAlert()->isEnabled());
}

TEST_F(ActionOptionsPaneTest, WithoutAnActionTheBoxesToggleButChangeNothing) {
    const ActionPtr action = actionWith(false, false, QString());
    pane->init(action);
    // init(nullptr) detaches the pane from the earlier action, which must then stay untouched by
    // the clicks below.
    pane->init(nullptr);

    click(pane->CheckPlayAlert());
    click(pane->CheckDisplayAlert());

    EXPECT_TRUE(pane->CheckPlayAlert()->Value());
    EXPECT_TRUE(pane->CheckDisplayAlert()->Value());
    EXPECT_FALSE(action->playAlertBeforeExec());
    EXPECT_FALSE(action->displayAlertBeforeExec());
    EXPECT_FALSE(pane->EditAlert()->isEnabled()); // the field follows the box only with an action
}

TEST_F(ActionOptionsPaneTest, TheAlertFieldReportsItsFocusToTheHolder) {
    pane->init(actionWith(false, true, QString()));
    QList<EditTimersEvents*> reported;
    // The pane forwards the field when it gains focus and nullptr when it loses focus.
    QObject::connect(pane, &ActionOptionsPane::TextEditChanged,
                     [&](EditTimersEvents* field) { reported.append(field); });

    pane->EditAlert()->setFocus();
    // Moving focus to the spare line edit is what makes the alert field lose it.
    other->setFocus();

    EXPECT_EQ(reported, (QList<EditTimersEvents*>{pane->EditAlert(), nullptr}));
}

TEST_F(ActionOptionsPaneTest, TheAlertFieldGrowsAndShrinksWithThePane) {
    pane->resize(372, 165);
    // Growing the pane by 100 × 50 grows the field by the same amount while its corner stays at
    // (21, 62): 244 + 100 = 344 and 46 + 50 = 96.
    EXPECT_EQ(pane->EditAlert()->geometry(), QRect(21, 62, 344, 96));
    pane->resize(272, 115);
    EXPECT_EQ(pane->EditAlert()->geometry(), QRect(21, 62, 244, 46));
}

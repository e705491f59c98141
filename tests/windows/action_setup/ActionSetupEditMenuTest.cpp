/*
 * Drives the application's Edit menu against an action setup sheet opened by the fixture, checking
 * that Copy, Cut, Paste, Select All and Clear act on whichever text field of the sheet holds the
 * focus, and that the action's parameters follow each edit at once. editItemsEnabled refreshes the
 * menu before reading it, and choose runs an item through the menu itself, so each check goes the
 * way a user's menu pick would. Every test does its work inside openSheet's body, while the sheet
 * is up.
 */
#include "ActionSetupFixture.h"
#include "app/Menu.h"
#include "controls/ActionOptionsPane.h"
#include "controls/EditTimersEvents.h"
#include "gui/LineEditField.h"

#include <QClipboard>
#include <QGuiApplication>

// The Edit menu acts on the sheet's text field that has the focus, with its commands enabled
// exactly while there is one.
class ActionSetupEditMenuTest : public ActionSetupFixture {
protected:
    // updateEnabledStates is called first so the items reflect the current focus, not an earlier
    // one; the five states are then folded into all and any, and a mixed result fails the test
    // instead of passing as either value.
    static bool editItemsEnabled() {
        AppMenu::Menu()->updateEnabledStates();
        bool all = true;
        bool any = false;
        for (const MenuItemPtr& item : {AppMenu::EditCopy(), AppMenu::EditCut(), AppMenu::EditPaste(),
                                        AppMenu::EditSelectAll(), AppMenu::EditClear()}) {
            all = all && item->Enabled();
            any = any || item->Enabled();
        }
        EXPECT_EQ(all, any) << "the five items go together";
        return all;
    }
    // Goes through the menu's own dispatch rather than calling the field, so what is tested is the
    // menu reaching the sheet's text target.
    static void choose(const MenuItemPtr& item) { AppMenu::Menu()->choose(*item); }
};

TEST_F(ActionSetupEditMenuTest, CommandsFollowTheFocusedFieldAndWriteThroughItsChangeHandling) {
    const ActionPtr ping = newAction("ActionPing");
    ping->Parameter("URL", "example.org");
    openSheet(ping, [&](ActionSetupWindow& sheet) {
        // Before any click no field has the focus, so all five items start disabled.
        EXPECT_FALSE(editItemsEnabled());
        auto* host = control<EditTimersEvents>(sheet, "EditPingHost");
        // A real mouse click on the viewport gives the field the focus as a user would, which is
        // what makes it the sheet's text target.
        QTest::mouseClick(host->viewport(), Qt::LeftButton);
        ASSERT_TRUE(host->hasFocus());
        EXPECT_EQ(sheet.textTarget(), host);
        EXPECT_TRUE(editItemsEnabled());

        // Clear empties the whole field, whatever is selected, and the action follows.
        host->setSelStart(2);
        host->setSelLength(3);
        choose(AppMenu::EditClear());
        EXPECT_EQ(host->text(), "");
        // The URL parameter follows the field with no Done pressed, so the edit goes through the
        // field's change handling.
        EXPECT_EQ(ping->Parameter("URL").toString(), "");

        QGuiApplication::clipboard()->setText("host.example");
        choose(AppMenu::EditPaste());
        EXPECT_EQ(ping->Parameter("URL").toString(), "host.example");
        choose(AppMenu::EditSelectAll());
        // host.example has 12 characters, so Select All covers the whole field.
        EXPECT_EQ(host->selLength(), 12);
        // Cut puts the selection on the clipboard and empties the field, and the parameter empties
        // with it.
        choose(AppMenu::EditCut());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "host.example");
        EXPECT_EQ(ping->Parameter("URL").toString(), "");

        // A slider takes the focus: no target.
        control<QWidget>(sheet, "SliderPacketsNum")->setFocus();
        EXPECT_EQ(sheet.textTarget(), nullptr);
        EXPECT_FALSE(editItemsEnabled());
        // Chosen while the items are disabled, Paste must leave the field untouched: the menu does
        // not reach a field that has lost the focus.
        choose(AppMenu::EditPaste());
        EXPECT_EQ(host->text(), "");
    });
}

TEST_F(ActionSetupEditMenuTest, TheAlertFieldOfThePaneIsATargetToo) {
    const ActionPtr speech = newAction("ActionSpeak");
    speech->Parameter("MESG", "Tea");
    speech->displayAlertBeforeExec(true);
    // With the alert switched on, the options pane shows its alert field holding Ready.
    speech->displayAlertMessage("Ready");
    openSheet(speech, [&](ActionSetupWindow& sheet) {
        EditTimersEvents* alert = sheet.optionsPane()->EditAlert();
        auto* message = control<EditTimersEvents>(sheet, "EditSpeakMessage");
        message->setFocus();
        EXPECT_EQ(sheet.textTarget(), message);
        // Moving the focus from the message field to the alert field moves the target with it.
        alert->setFocus();
        EXPECT_EQ(sheet.textTarget(), alert);
        choose(AppMenu::EditSelectAll());
        // Ready has 5 characters.
        EXPECT_EQ(alert->selLength(), 5);
        QGuiApplication::clipboard()->setText("Go");
        choose(AppMenu::EditPaste());
        // Pasting into the alert field changes only the alert message; the spoken text stays Tea.
        EXPECT_EQ(speech->displayAlertMessage(), "Go");
        EXPECT_EQ(speech->Parameter("MESG").toString(), "Tea");
    });
}

TEST_F(ActionSetupEditMenuTest, PasswordFieldsTakeTheCommandsAndShowBullets) {
    openSheet(newAction("ShowUrlHTTP"), [&](ActionSetupWindow& sheet) {
        // A password field shows bullets, yet text() still returns the plain characters, so the
        // commands are checked against it.
        auto* password = control<LineEditField>(sheet, "EditHTTPPassword");
        EXPECT_TRUE(password->password());
        password->setFocus();
        EXPECT_EQ(sheet.textTarget(), password);
        QGuiApplication::clipboard()->setText("secret");
        choose(AppMenu::EditPaste());
        EXPECT_EQ(password->text(), "secret");
        choose(AppMenu::EditClear());
        EXPECT_EQ(password->text(), "");
    });
}

TEST_F(ActionSetupEditMenuTest, TabbingIntoTheLogSubjectLeavesNoFocusAndNoTarget) {
    const ActionPtr log = newAction("LogStatus");
    // With e-mail logging switched on, the address field is shown; a Tab from it lands on the log
    // subject and leaves the sheet with no focus widget at all.
    log->Parameter("EMAIL", true);
    openSheet(log, [&](ActionSetupWindow& sheet) {
        auto* address = control<EditTimersEvents>(sheet, "EditEmailLogAddress");
        address->setFocus();
        EXPECT_EQ(sheet.textTarget(), address);
        QTest::keyClick(address, Qt::Key_Tab);
        EXPECT_EQ(sheet.focusWidget(), nullptr);
        EXPECT_EQ(sheet.textTarget(), nullptr);
        EXPECT_FALSE(editItemsEnabled());
    });
}

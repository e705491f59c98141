/*
 * Exercises the speech, ping, log-status and full-screen clock pages of the action setup sheet.
 * Each test opens a sheet for one action kind and drives its controls with key and click events.
 * Every change is expected in the action's parameters at once, while the sheet is still open, and
 * cancelling leaves those writes in place. The ping tests tie the sliders to the ranges ActionPing
 * declares. The log-status tests use the fixture's parent window to see which window a test run
 * reaches.
 */
#include "ActionSetupFixture.h"
#include "actions/ActionFullScreenClock.h"
#include "actions/ActionLogStatus.h"
#include "actions/ActionPing.h"
#include "controls/EditTimersEvents.h"
#include "gui/CheckBox.h"
#include "gui/EditField.h"
#include "gui/PushButton.h"
#include "gui/RadioButton.h"
#include "gui/Slider.h"
#include "platform/StaticText.h"

// ---------------------------------------------------------------------------------------------
// Speech page

TEST_F(ActionSetupFixture, SpeechButtonsFollowWhetherThereIsAText) {
    const ActionPtr speech = newAction("ActionSpeak");
    openSheet(speech, [&](ActionSetupWindow& sheet) {
        auto* done = control<PushButton>(sheet, "BtnApply");
        auto* cancel = control<PushButton>(sheet, "BtnClose");
        auto* test = control<PushButton>(sheet, "BtnTest");
        auto* message = control<EditTimersEvents>(sheet, "EditSpeakMessage");
        // Collects, in order, whether Done and Test are enabled and whether Done or Cancel is the
        // default button, so one comparison covers the whole button state.
        auto state = [&] {
            return std::tuple(done->isEnabled(), test->isEnabled(), done->isDefault(), cancel->isDefault());
        };
        EXPECT_EQ(control<StaticText>(sheet, "StaticText14")->text(), "Type in a message to speak");
        // With an empty message Done and Test are disabled and Cancel is the default.
        EXPECT_EQ(state(), std::tuple(false, false, false, true));
        // Return presses the default button: Cancel.
        message->setFocus();
        QTest::keyClick(message, Qt::Key_A);
        // One character enables both buttons and moves the default to Done; the key A without
        // Shift types a lower-case a, which is stored at once.
        EXPECT_EQ(state(), std::tuple(true, true, true, false));
        EXPECT_EQ(speech->Parameter("MESG").toString(), "a");
        QTest::keyClick(message, Qt::Key_Backspace);
        // Deleting it restores the empty state, so the buttons follow the text at each change.
        EXPECT_EQ(state(), std::tuple(false, false, false, true));
        EXPECT_EQ(speech->Parameter("MESG").toString(), "");
        QTest::keyClicks(message, "  ");
        EXPECT_EQ(state(), std::tuple(true, true, true, false)) << "blanks are a text";
        QTest::keyClick(message, Qt::Key_Return);
        QTest::keyClicks(message, "Tea");
        // Here Return adds a line break to the message, stored as \n.
        EXPECT_EQ(speech->Parameter("MESG").toString(), "  \nTea");
    });
}

TEST_F(ActionSetupFixture, SpeechPageShowsTheStoredText) {
    // ActionSpeakTime uses the same message field as ActionSpeak.
    const ActionPtr speech = newAction("ActionSpeakTime");
    speech->Parameter("MESG", "Line 1\nLine 2");
    openSheet(speech, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(control<EditTimersEvents>(sheet, "EditSpeakMessage")->text(), "Line 1\nLine 2");
        // A stored text makes Done enabled and the default from the start.
        EXPECT_TRUE(control<PushButton>(sheet, "BtnApply")->isEnabled());
        EXPECT_TRUE(control<PushButton>(sheet, "BtnApply")->isDefault());
    });
    // Opening and closing without edits leaves the message as it was.
    EXPECT_EQ(speech->Parameter("MESG").toString(), "Line 1\nLine 2");
}

// ---------------------------------------------------------------------------------------------
// Ping page

TEST_F(ActionSetupFixture, PingPageLoadsAndWritesBackEveryValue) {
    struct Case {
        int packets;
        int interval;
    };
    // Each pair loads into both sliders and their number labels, and the values stay as loaded
    // after the sheet closes.
    for (const Case c : {Case{2, 1}, Case{1, 2}, Case{10, 7}}) {
        SCOPED_TRACE(c.packets);
        const ActionPtr ping = newAction("ActionPing");
        ping->Parameter("PACK", std::int32_t{c.packets});
        ping->Parameter("TRNG", std::int32_t{c.interval});
        openSheet(ping, [&](ActionSetupWindow& sheet) {
            EXPECT_EQ(control<Slider>(sheet, "SliderPacketsNum")->Value(), c.packets);
            EXPECT_EQ(control<StaticText>(sheet, "StaticPacketsNum")->text(), QString::number(c.packets));
            EXPECT_EQ(control<Slider>(sheet, "SliderPacketsInterval")->Value(), c.interval);
            EXPECT_EQ(control<StaticText>(sheet, "StaticPacketsInterval")->text(),
                      QString::number(c.interval));
            // A new action's host is empty.
            EXPECT_EQ(control<EditTimersEvents>(sheet, "EditPingHost")->text(), "");
        });
        EXPECT_EQ(ping->Parameter("PACK").toInt32(), c.packets);
        EXPECT_EQ(ping->Parameter("TRNG").toInt32(), c.interval);
    }
}

TEST_F(ActionSetupFixture, PingSlidersWriteEveryStepAndTheHostIsKeptAsTyped) {
    const ActionPtr ping = newAction("ActionPing");
    openSheet(ping, [&](ActionSetupWindow& sheet) {
        auto* packets = control<Slider>(sheet, "SliderPacketsNum");
        QStringList seen;
        // Runs on each ValueChanged and records the stored PACK with the label text, showing both
        // are already updated when the signal fires.
        QObject::connect(packets, &Slider::ValueChanged, &sheet, [&] {
            seen << ping->Parameter("PACK").toString() + "/" +
                        control<StaticText>(sheet, "StaticPacketsNum")->text();
        });
        packets->setFocus();
        // Home moves to the minimum, 1, and three Right presses give 2, 3 and 4; the four entries
        // show that Home itself changed the value, so a new action does not start at 1.
        QTest::keyClick(packets, Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(packets, Qt::Key_Right);
        EXPECT_EQ(seen, QStringList({"1/1", "2/2", "3/3", "4/4"}));
        auto* interval = control<Slider>(sheet, "SliderPacketsInterval");
        interval->setFocus();
        // End moves the interval to its maximum, 10.
        QTest::keyClick(interval, Qt::Key_End);
        EXPECT_EQ(ping->Parameter("TRNG").toInt32(), 10);
        EXPECT_EQ(control<StaticText>(sheet, "StaticPacketsInterval")->text(), "10");
        QTest::keyClicks(control<QWidget>(sheet, "EditPingHost"), " http://host ");
    });
    EXPECT_EQ(ping->Parameter("URL").toString(), " http://host ");
}

// What a ping action keeps of a file is what these sliders can show and set.
TEST_F(ActionSetupFixture, PingSlidersOfferTheRangesThePingActionReads) {
    openSheet(newAction("ActionPing"), [&](ActionSetupWindow& sheet) {
        const auto* packets = control<Slider>(sheet, "SliderPacketsNum");
        EXPECT_EQ(packets->Minimum(), ActionPing::kFewestRequests);
        EXPECT_EQ(packets->Maximum(), ActionPing::kMostRequests);
        const auto* interval = control<Slider>(sheet, "SliderPacketsInterval");
        EXPECT_EQ(interval->Minimum(), ActionPing::kShortestInterval);
        EXPECT_EQ(interval->Maximum(), ActionPing::kLongestInterval);
    });
}

// ---------------------------------------------------------------------------------------------
// Log-status page

TEST_F(ActionSetupFixture, LogStatusPageLoadsTheActionAndItsChoice) {
    // Each case sets EMAIL, the address and EVTFLG, then names which radio member should be
    // selected.
    struct Case {
        bool email;
        const char* address;
        int flag;
        int selected;
    };
    // Every flag but 0 mails the whole log, so it shows (and is stored as) the whole log.
    for (const Case c : {Case{false, "", 0, 0}, Case{true, "me@example.org", 1, 1}, Case{true, "a@b", 2, 1},
                         Case{false, "", -1, 1}}) {
        SCOPED_TRACE(c.flag);
        const ActionPtr log = newAction("LogStatus");
        log->Parameter("EMAIL", c.email);
        log->Parameter("URL", QString(c.address));
        log->Parameter("EVTFLG", std::int32_t{c.flag});
        openSheet(log, [&](ActionSetupWindow& sheet) {
            EXPECT_EQ(control<CheckBox>(sheet, "CheckEmailLog")->Value(), c.email);
            EXPECT_EQ(control<EditTimersEvents>(sheet, "EditEmailLogAddress")->text(), c.address);
            EXPECT_TRUE(control<RadioButton>(sheet, c.selected == 0 ? "RadioEmailLogOptions_0"
                                                                    : "RadioEmailLogOptions_1")
                            ->Value());
            // The address, the subject and both radio members are enabled only when mailing is on.
            for (const char* name : {"EditEmailLogAddress", "EditEmailLogSubject", "RadioEmailLogOptions_0",
                                     "RadioEmailLogOptions_1"})
                EXPECT_EQ(control<QWidget>(sheet, name)->isEnabled(), c.email) << name;
            // The subject is fixed text.
            EXPECT_EQ(control<EditField>(sheet, "EditEmailLogSubject")->text(),
                      "Tarvex Timer Log Date and Time");
        });
        // The fixture's shown flag must be set for this kind.
        EXPECT_TRUE(shown);
        // Opening rewrites EVTFLG to the selected index, so 2 and -1 come back as 1.
        EXPECT_EQ(log->Parameter("EVTFLG").toInt32(), c.selected);
    }
}

TEST_F(ActionSetupFixture, LogStatusChangesAreWrittenAtOnce) {
    const ActionPtr log = newAction("LogStatus");
    openSheet(log, [&](ActionSetupWindow& sheet) {
        auto* email = control<CheckBox>(sheet, "CheckEmailLog");
        // Ticking the box enables the address field, so the typing below reaches it.
        click(email);
        EXPECT_TRUE(log->Parameter("EMAIL").toBool());
        EXPECT_TRUE(control<QWidget>(sheet, "EditEmailLogAddress")->isEnabled());
        QTest::keyClicks(control<QWidget>(sheet, "EditEmailLogAddress"), "mailto:me ");
        // Member 1 stores 1 and clears member 0.
        click(control<QWidget>(sheet, "RadioEmailLogOptions_1"));
        EXPECT_EQ(log->Parameter("EVTFLG").toInt32(), 1);
        EXPECT_FALSE(control<RadioButton>(sheet, "RadioEmailLogOptions_0")->Value());
        // Off and on again keeps the address and the choice.
        click(email);
        EXPECT_FALSE(log->Parameter("EMAIL").toBool());
        // Unticking disables the choice but leaves EVTFLG and the address as they are.
        EXPECT_FALSE(control<QWidget>(sheet, "RadioEmailLogOptions_1")->isEnabled());
        click(email);
        EXPECT_TRUE(control<RadioButton>(sheet, "RadioEmailLogOptions_1")->Value());
        // The subject cannot be typed into.
        auto* subject = control<EditField>(sheet, "EditEmailLogSubject");
        QTest::keyClicks(subject, "x");
        EXPECT_EQ(subject->text(), "Tarvex Timer Log Date and Time");
    });
    EXPECT_EQ(log->Parameter("URL").toString(), "mailto:me ");
    EXPECT_EQ(log->Parameter("EVTFLG").toInt32(), 1);
}

TEST_F(ActionSetupFixture, LogStatusWorksOnTheSheetsTimerWindowAndNeverOnAGoneOne) {
    const auto log = std::dynamic_pointer_cast<ActionLogStatus>(newAction("LogStatus"));
    openSheet(log, [&](ActionSetupWindow& sheet) {
        // While the sheet is open the action's container is the fixture's parent window, so Test
        // logs its status there.
        EXPECT_EQ(log->container(), parent.get());
        click(control<QWidget>(sheet, "BtnTest"));
    });
    // The Test click left one entry, status, in the parent's log.
    EXPECT_EQ(parent->log, QStringList{"status"});
    parent.reset();
    // Once parent is reset the container reads null, so the action does not keep the window alive.
    EXPECT_EQ(log->container(), nullptr);
    log->Execute(); // reports the missing container instead of reaching the gone window
}

// ---------------------------------------------------------------------------------------------
// Full-screen clock page

TEST_F(ActionSetupFixture, FullScreenClockPageLoadsAndWritesItsTwoOptions) {
    // Both options start at the same value in each case, so the test checks loading and then the
    // opposite value after one click on each.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        const ActionPtr clockAction = newAction("FullScreenClock");
        clockAction->Parameter("SPTM", on);
        // The alert option is set on the action through playAlertBeforeExec, not through its
        // parameters.
        clockAction->playAlertBeforeExec(on);
        openSheet(clockAction, [&](ActionSetupWindow& sheet) {
            auto* announce = control<CheckBox>(sheet, "CheckAnnounceTime");
            auto* beep = control<CheckBox>(sheet, "CheckPlayAlert");
            EXPECT_EQ(announce->Value(), on);
            EXPECT_EQ(beep->Value(), on);
            EXPECT_EQ(beep->Caption(), "Play Alert Beep");
            EXPECT_EQ(beep->window(), &sheet) << "the page's own box, not a pane's";
            click(announce);
            click(beep);
        });
        // Cancelled, but each click was written at once.
        EXPECT_EQ(clockAction->Parameter("SPTM").toBool(), !on);
        EXPECT_EQ(clockAction->playAlertBeforeExec(), !on);
    }
}

/*
 * Tests the action setup sheet through the fixture's openSheet: which page each action kind shows,
 * when the sheet refuses to open, how its height comes from the page and the screen, its tab
 * order, and how Done, Cancel, Escape and Test behave. Most checks run inside openSheet's body
 * while the sheet is up, and the editor dictionary is read afterwards, where an UPDATE key marks a
 * sheet confirmed with Done. Sound, beep and speech services are replaced with recording ones
 * through their setCurrent calls and set back to null when a test ends.
 */
#include "ActionSetupFixture.h"
#include "actions/RecordingSpeechService.h"
#include "actions/SpeechService.h"
#include "controls/ActionOptionsPane.h"
#include "controls/EditTimersEvents.h"
#include "gui/CheckBox.h"
#include "gui/PagePanel.h"
#include "gui/PushButton.h"
#include "gui/RadioGroup.h"
#include "gui/Separator.h"
#include "gui/Slider.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingSoundFilePlayer.h"
#include "platform/RecordingSystemBeep.h"
#include "platform/SoundFilePlayer.h"
#include "platform/SystemBeep.h"
#include "support/LongScript.h"

#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace {
// Tests treat the mere presence of UPDATE as the sign that the sheet was confirmed; its value is
// checked separately where it matters.
bool updated(const DictionaryPtr& editor) {
    return editor->hasKey(QStringLiteral("UPDATE"));
}
} // namespace

// Every kind with settings opens its own page, each kind tested before its base class.
TEST_F(ActionSetupFixture, EachKindOpensItsPage) {
    struct Case {
        const char* kind;
        int page;
    };
    // Kinds that share a page share its number: both speak kinds give 5, both quit kinds 17.
    const Case cases[] = {
        {"PlaySound", 0},
        {"ActionLaunch", 1},
        {"ShowUrlHTTP", 2},
        {"ShowUrlFTP", 3},
        {"ShowUrlMAIL", 4},
        {"ActionSpeak", 5},
        {"ActionSpeakTime", 5},
        {"ActionASExec", 6},
        {"PlaySystemSound", 7},
        {"ActionPing", 8},
        {"iTunesActionPlay", 9},
        {"iTunesActionStop", 10},
        {"ActionLaunchDocument", 11},
        {"LogStatus", 12},
        {"iTunesActionVolume", 13},
        {"ActionShellExec", 14},
        {"FullScreenClock", 15},
        {"ActionAutomatorExec", 16},
        {"ActionQuitApp", 17},
        {"ActionQuitTimer", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        int page = -1;
        int visiblePages = 0;
        openSheet(newAction(c.kind), [&](ActionSetupWindow& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "Action Setting") << "a title bar names the sheet";
            auto* panel = control<PagePanel>(sheet, "PanelAction");
            // Value is the index of the page shown; counting visible pages as well catches a panel
            // that shows its chosen page but leaves another one visible too.
            page = panel->Value();
            for (int i = 0; i < panel->PanelCount(); ++i)
                visiblePages += panel->page(i)->isVisible() ? 1 : 0;
        });
        // shown stays false when the sheet never came up, so a refused opening fails here before
        // the page is compared.
        EXPECT_TRUE(shown);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(visiblePages, 1);
    }
}

// The sheet must refuse to open when ACTION is absent, nil, not an action, or a kind with no page
// or no settings, and then leave the editor as it found it.
TEST_F(ActionSetupFixture, WithoutWhatItNeedsTheSheetClosesUnseen) {
    const ActionPtr ping = newAction("ActionPing");
    struct Case {
        const char* what;
        std::function<void(Dictionary&)> fill;
    };
    const Case cases[] = {
        {"no action", [](Dictionary&) {}},
        {"nil action", [](Dictionary& editor) { editor.setValue(QStringLiteral("ACTION"), Variant()); }},
        {"not an action",
         [](Dictionary& editor) { editor.setValue(QStringLiteral("ACTION"), Variant("ping")); }},
        {"a kind without a page",
         [](Dictionary& editor) {
             editor.setValue(QStringLiteral("ACTION"),
                             Variant(std::static_pointer_cast<Object>(newAction("iTunesActionPause"))));
         }},
        {"a kind without settings",
         [](Dictionary& editor) {
             editor.setValue(QStringLiteral("ACTION"),
                             Variant(std::static_pointer_cast<Object>(newAction("ActionSleep"))));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto editor = std::make_shared<Dictionary>();
        c.fill(*editor);
        // Comparing the key count before and after catches any key written, not only UPDATE.
        const std::size_t keys = editor->count();
        // Reaching the body at all counts as a failure, since it runs only while the sheet is up.
        openSheet(editor, [](ActionSetupWindow&) { ADD_FAILURE() << "shown"; });
        EXPECT_FALSE(shown);
        EXPECT_EQ(editor->count(), keys);
    }
    // Without a container (or a parent) nothing is loaded either.
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(ping)));
    for (int which = 0; which < 2; ++which) {
        // EntryPoint is called directly here, not through openSheet, since the sheet is expected
        // never to appear; which 0 passes no parent, which 1 a parent with a null third argument.
        ActionSetupWindow sheet;
        sheet.EntryPoint(editor, which == 0 ? nullptr : parent.get(), nullptr);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.actionEdited(), nullptr);
        EXPECT_FALSE(updated(editor));
    }
}

// The sheet's height fits the page's lowest visible control plus the bottom row, which follows the
// bottom edge.
TEST_F(ActionSetupFixture, HeightFitsThePageAndTheButtonsFollowTheBottom) {
    struct Case {
        const char* kind;
        int height;
    };
    // Every page, at the height its design gives.
    const Case cases[] = {
        {"PlaySound", 552},        {"ActionLaunch", 359},        {"ShowUrlHTTP", 295},
        {"ShowUrlFTP", 295},       {"ShowUrlMAIL", 464},         {"ActionSpeak", 408},
        {"ActionASExec", 334},     {"PlaySystemSound", 501},     {"ActionPing", 294},
        {"iTunesActionPlay", 391}, {"iTunesActionStop", 163},    {"ActionLaunchDocument", 359},
        {"LogStatus", 315},        {"iTunesActionVolume", 143},  {"ActionShellExec", 447},
        {"FullScreenClock", 198},  {"ActionAutomatorExec", 334}, {"ActionQuitApp", 362}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        int height = 0;
        std::map<QString, int> tops;
        openSheet(newAction(c.kind), [&](ActionSetupWindow& sheet) {
            height = sheet.Height();
            // The width is 399 whatever the page.
            EXPECT_EQ(sheet.Width(), 399);
            for (const char* name : {"BtnApply", "BtnClose", "BtnTest", "Separator1"})
                tops[name] = control<QWidget>(sheet, name)->y();
        });
        EXPECT_EQ(height, c.height);
        // For ActionPing, a height of 294 puts the three buttons' tops at 254 and the separator's
        // at 238: the bottom row keeps fixed offsets of 40 and 56 from the bottom edge.
        EXPECT_EQ(tops["BtnApply"], c.height - 40);
        EXPECT_EQ(tops["BtnClose"], c.height - 40);
        EXPECT_EQ(tops["BtnTest"], c.height - 40);
        EXPECT_EQ(tops["Separator1"], c.height - 56);
    }
}

// On a screen with less free height than a page needs (a small screen, a large scale), the sheet
// takes the free height: its page scrolls, and Done, Test and Cancel stay on the screen.
TEST_F(ActionSetupFixture, TheSheetNeverOutgrowsTheScreensFreeHeight) {
    struct Case {
        const char* kind;
        int pageHeight; // the sheet's height on a screen large enough
    };
    const QScreen* screen = parent->screen();
    ASSERT_NE(screen, nullptr);
    // The screen is the parent's, since the sheet opens over the parent window.
    const QRect free = screen->availableGeometry();
    // The 143-high page is the case expected to fit, where no scroll bar shows.
    for (const Case& c : {Case{"PlaySound", 552}, Case{"PlaySystemSound", 501}, Case{"ShowUrlMAIL", 464},
                          Case{"iTunesActionVolume", 143}}) {
        SCOPED_TRACE(c.kind);
        openSheet(newAction(c.kind), [&](ActionSetupWindow& sheet) {
            // frame is the title bar and border height; the client height is capped at the free
            // height less it, so with 700 free and a 30 frame the sheet is at most 670 and
            // PlaySound's 552 stays uncapped.
            const int frame = sheet.frameGeometry().height() - sheet.geometry().height();
            EXPECT_EQ(sheet.Height(), std::min(c.pageHeight, free.height() - frame));
            for (const char* name : {"BtnApply", "BtnClose", "BtnTest", "Separator1"}) {
                const QWidget* row = control<QWidget>(sheet, name);
                EXPECT_LE(row->geometry().bottom(), sheet.Height()) << name;
            }
            // The page scrolls by what it lacks, down to its lowest control.
            QScrollArea* scroller = sheet.pageScroller();
            // The scroll area ends right above the separator, so the bottom row lies outside what
            // scrolls.
            EXPECT_EQ(scroller->geometry().bottom() + 1, control<QWidget>(sheet, "Separator1")->y());
            QScrollBar* bar = scroller->verticalScrollBar();
            QApplication::processEvents(); // the scroll area shows its bar on a posted event
            // The scroll range is what the sheet lost: a 552 page in a 500 sheet scrolls by 52,
            // and a page that fits gets 0 and no bar.
            EXPECT_EQ(bar->maximum(), c.pageHeight - sheet.Height());
            EXPECT_EQ(bar->isVisible(), c.pageHeight > sheet.Height());
            bar->setValue(bar->maximum());
            // Scrolled to the end, the bottom edge of each visible direct child of the page,
            // mapped into the viewport, must fall within it, so the last control can be reached.
            int lowest = 0;
            auto* panel = control<PagePanel>(sheet, "PanelAction");
            for (const QWidget* widget :
                 panel->page(panel->Value())->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!widget->isHidden())
                    lowest = std::max(lowest,
                                      widget->mapTo(scroller->viewport(), QPoint(0, widget->height())).y());
            EXPECT_LE(lowest, scroller->viewport()->height());
        });
    }
}

// The page's controls come between Cancel and Test in the tab order, as the design has them.
TEST_F(ActionSetupFixture, TabLeadsFromCancelIntoThePage) {
    openSheet(newAction("ActionPing"), [&](ActionSetupWindow& sheet) {
        QWidget* cancel = control<QWidget>(sheet, "BtnClose");
        // The focus is set with a tab reason and then a real Tab key is sent, so the next widget
        // comes from the sheet's tab chain.
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Any widget inside the panel counts, so the check does not hang on which control comes
        // first on the page.
        EXPECT_TRUE(control<QWidget>(sheet, "PanelAction")->isAncestorOf(focused))
            << focused->objectName().toStdString();
    });
}

TEST_F(ActionSetupFixture, HiddenControlsDoNotCountAndAnEmptyPageKeepsTheHeight) {
    openSheet(newAction("iTunesActionVolume"), [&](ActionSetupWindow& sheet) {
        control<QWidget>(sheet, "IconVolumeMin")->hide();
        control<QWidget>(sheet, "IconVolumeMax")->hide();
        // With both icons hidden, only the slider's bottom sets the height; hidden controls do not
        // count.
        EXPECT_EQ(sheet.ManageWindowHeight(), 56 + 80); // the slider's bottom
        control<QWidget>(sheet, "SlideriTunesVolume")->hide();
        // With nothing visible on the page, the height stays as it is instead of shrinking to the
        // bottom row alone.
        EXPECT_EQ(sheet.ManageWindowHeight(), sheet.Height());
    });
}

// ---------------------------------------------------------------------------------------------
// Done, Cancel, Escape

TEST_F(ActionSetupFixture, DoneReportsTheSameActionCancelAndEscapeKeepTheChangesUnreported) {
    // The same action object serves all three openings, so each one starts from what the one
    // before left.
    const ActionPtr action = newAction("ActionPing");
    DictionaryPtr editor = openSheet(action, [](ActionSetupWindow& sheet) {
        QTest::keyClicks(control<QWidget>(sheet, "EditPingHost"), "example.org");
        click(control<QWidget>(sheet, "BtnApply"));
    });
    EXPECT_TRUE(editor->value(QStringLiteral("UPDATE")).toBool());
    // Done puts back the same pointer under ACTION, not another action.
    EXPECT_EQ(editor->value(QStringLiteral("ACTION")).objectAs<Action>(), action);
    EXPECT_EQ(action->Parameter("URL").toString(), "example.org");

    editor = openSheet(action, [](ActionSetupWindow& sheet) {
        QTest::keyClicks(control<QWidget>(sheet, "EditPingHost"), "x");
        click(control<QWidget>(sheet, "BtnClose"));
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_FALSE(updated(editor));
    // Cancel leaves the typed x in the action yet adds no UPDATE: edits write through at once, and
    // cancelling only withholds the report.
    EXPECT_EQ(action->Parameter("URL").toString(), "xexample.org");

    bool closedByEscape = false;
    editor = openSheet(action, [&](ActionSetupWindow& sheet) {
        QWidget* host = control<QWidget>(sheet, "EditPingHost");
        host->setFocus();
        // Escape is sent to the focused host field, not the sheet, and still has to close the
        // sheet.
        QTest::keyClick(host, Qt::Key_Escape);
        closedByEscape = !sheet.isVisible();
    });
    EXPECT_TRUE(closedByEscape);
    EXPECT_FALSE(updated(editor));
}

// An alert switched on with an empty message blocks Done on a page with an options pane: one beep,
// the sheet stays up, and the focus and text target move to the alert field.
TEST_F(ActionSetupFixture, DoneWithAnAlertBoxButNoTextKeepsTheSheetOpenOnAPageWithAPane) {
    auto beeps = std::make_shared<RecordingSystemBeep>();
    SystemBeep::setCurrent(beeps);
    const ActionPtr speech = newAction("ActionSpeak");
    speech->Parameter("MESG", "Tea");
    speech->displayAlertBeforeExec(true);
    speech->displayAlertMessage("");
    bool open = false;
    bool alertFocused = false;
    DictionaryPtr editor = openSheet(speech, [&](ActionSetupWindow& sheet) {
        click(control<QWidget>(sheet, "BtnApply"));
        open = sheet.isVisible();
        alertFocused = sheet.optionsPane() && sheet.optionsPane()->EditAlert()->hasFocus();
        EXPECT_EQ(sheet.textTarget(), sheet.optionsPane()->EditAlert());
        // One blank is a text.
        QTest::keyClicks(sheet.optionsPane()->EditAlert(), " ");
        click(control<QWidget>(sheet, "BtnApply"));
    });
    // The count is 1 because only the first Done beeps; the second, with a blank as its text,
    // confirms.
    EXPECT_EQ(beeps->count, 1);
    EXPECT_TRUE(open);
    EXPECT_TRUE(alertFocused);
    EXPECT_TRUE(updated(editor));
    EXPECT_EQ(speech->displayAlertMessage(), " ");

    // A page without a pane switches the alert off and confirms.
    const ActionPtr ping = newAction("ActionPing");
    ping->displayAlertBeforeExec(true);
    ping->displayAlertMessage("");
    editor = openSheet(ping, [&](ActionSetupWindow& sheet) { click(control<QWidget>(sheet, "BtnApply")); });
    // The count reaching 2 shows the ping page beeps too, while it switches the alert off and
    // confirms.
    EXPECT_EQ(beeps->count, 2);
    EXPECT_TRUE(updated(editor));
    EXPECT_FALSE(ping->displayAlertBeforeExec());
    SystemBeep::setCurrent(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Test

// Test on an action that is not set up runs nothing and says so over the sheet, as any other failed
// test does.
TEST_F(ActionSetupFixture, TestOnAnActionNotSetUpSaysWhatIsMissing) {
    struct Case {
        const char* kind;
        const char* explanation;
    };
    // Each explanation names what a fresh action of that kind still lacks.
    const Case cases[] = {
        {"PlaySound", "Play Sound File is not set up: no sound file is chosen, or the file is gone."},
        {"ActionLaunchDocument", "Open Document is not set up: no document is chosen, or it is gone."},
        {"ActionPing", "Ping Host is not set up: no host address is given."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The dialogs are cleared for each case so the count below holds only this case's box.
        dialogs().clear();
        openSheet(newAction(c.kind), [](ActionSetupWindow& sheet) {
            auto* test = control<PushButton>(sheet, "BtnTest");
            click(test);
            EXPECT_EQ(test->Caption(), "Test") << "nothing runs that Stop could end";
            EXPECT_TRUE(sheet.isVisible());
        });
        // Exactly one box: the failure is told once, with the general message and the kind's own
        // explanation.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].message, "The test of the action failed.");
        EXPECT_EQ(dialogs().messages[0].explanation, c.explanation);
    }
}

// Gives each test a PlaySound action whose URL names an empty file created in a temporary folder,
// with the recording player answering for sound output until TearDown sets it back to null.
class ActionSetupSoundTest : public ActionSetupFixture {
protected:
    void SetUp() override {
        ActionSetupFixture::SetUp();
        SoundFilePlayer::setCurrent(player);
        QFile file(folder.filePath("bell.oga"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        sound = newAction("PlaySound");
        sound->Parameter("URL", file.fileName());
    }
    void TearDown() override {
        SoundFilePlayer::setCurrent(nullptr);
        ActionSetupFixture::TearDown();
    }
    // Before the first press lastPlayback is empty, and that counts as not playing.
    bool playing() const { return player->lastPlayback && player->lastPlayback->isPlaying(); }

    QTemporaryDir folder;
    std::shared_ptr<RecordingSoundFilePlayer> player = std::make_shared<RecordingSoundFilePlayer>();
    ActionPtr sound;
};

TEST_F(ActionSetupSoundTest, TestPlaysAndStopsWithItsCaption) {
    openSheet(sound, [&](ActionSetupWindow& sheet) {
        auto* test = control<PushButton>(sheet, "BtnTest");
        EXPECT_EQ(test->Caption(), "Test");
        click(test);
        EXPECT_TRUE(playing());
        EXPECT_EQ(test->Caption(), "Stop");
        click(test);
        EXPECT_FALSE(playing());
        EXPECT_EQ(test->Caption(), "Test");
        // A sound that ended by itself leaves "Stop"; the next press plays it again.
        click(test);
        player->lastPlayback->finish();
        EXPECT_EQ(test->Caption(), "Stop");
        // Nothing is playing any more, so this press plays again instead of stopping.
        click(test);
        EXPECT_TRUE(playing());
    });
}

// Nothing records a test run: a test that cannot play says why over the sheet, once.
TEST_F(ActionSetupSoundTest, ATestThatFailsSaysWhyInOneMessageBox) {
    // With sound output the test plays and turns its button to Stop with no box; without it one
    // box explains why.
    for (const bool soundOutput : {true, false}) {
        SCOPED_TRACE(soundOutput);
        dialogs().clear();
        player->soundOutput = soundOutput;
        openSheet(sound, [&](ActionSetupWindow& sheet) {
            auto* test = control<PushButton>(sheet, "BtnTest");
            click(test);
            EXPECT_EQ(test->Caption(), soundOutput ? "Stop" : "Test");
            EXPECT_TRUE(sheet.isVisible());
        });
        if (soundOutput) {
            EXPECT_TRUE(dialogs().messages.empty());
            continue;
        }
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].message, "The test of the action failed.");
        EXPECT_EQ(dialogs().messages[0].explanation, "There is no sound output on this computer.");
    }
}

TEST_F(ActionSetupSoundTest, DoneCancelAndEscapeStopTheTestSound) {
    // Escape is sent as a key to the sheet; the other two are button names clicked through the
    // fixture.
    for (const char* how : {"BtnApply", "BtnClose", "Escape"}) {
        SCOPED_TRACE(how);
        const DictionaryPtr editor = openSheet(sound, [&](ActionSetupWindow& sheet) {
            click(control<QWidget>(sheet, "BtnTest"));
            ASSERT_TRUE(playing());
            if (QString(how) == "Escape")
                QTest::keyClick(&sheet, Qt::Key_Escape);
            else
                click(control<QWidget>(sheet, how));
        });
        EXPECT_FALSE(playing());
        // All three ways stop the sound; only Done adds UPDATE.
        EXPECT_EQ(updated(editor), QString(how) == "BtnApply");
    }
}

// The sheet as made, before an action is loaded: page 0 at the full height, the controls as
// designed, the captions set by their Open handling.
TEST_F(ActionSetupFixture, ANewSheetShowsItsDesign) {
    // Made without EntryPoint, so no action is loaded and the sheet shows only its built-in state.
    ActionSetupWindow sheet;
    EXPECT_EQ(control<PagePanel>(sheet, "PanelAction")->Value(), 0);
    EXPECT_EQ(control<PagePanel>(sheet, "PanelAction")->PanelCount(), 18);
    EXPECT_EQ(sheet.Width(), 399);
    EXPECT_EQ(sheet.Height(), 555);
    EXPECT_EQ(control<PushButton>(sheet, "BtnApply")->Caption(), "Done");
    EXPECT_EQ(control<PushButton>(sheet, "BtnClose")->Caption(), "Cancel");
    EXPECT_TRUE(control<PushButton>(sheet, "BtnApply")->isDefault());
    EXPECT_FALSE(control<QWidget>(sheet, "ZRKBtnAdd")->isEnabled());
    EXPECT_FALSE(control<QWidget>(sheet, "ZRKBtnRemove")->isEnabled());
    EXPECT_EQ(control<Slider>(sheet, "SliderPacketsNum")->Value(), 1);
    EXPECT_EQ(control<Slider>(sheet, "SliderPacketsInterval")->Value(), 2);
    // selectedIndex -1 means no button of the group is chosen.
    for (const char* group : {"RadioSoundList", "RadioMailSend", "RadioiTunesPlay", "RadioEmailLogOptions"})
        EXPECT_EQ(sheet.radioGroup(group)->selectedIndex(), -1) << group;
    // The page's own beep box is found by name; each pane's box of that name only through its pane.
    auto* ownBeep = control<CheckBox>(sheet, "CheckPlayAlert");
    const auto panes = sheet.findChildren<ActionOptionsPane*>();
    // Ten panes each carry their own CheckPlayAlert, and none of them is the page-level box found
    // by name.
    EXPECT_EQ(panes.size(), 10);
    for (const ActionOptionsPane* pane : panes)
        EXPECT_NE(pane->CheckPlayAlert(), ownBeep);
    // A lookup by the name EditAlert throws NilObjectException instead of returning one of the
    // panes' fields; those are reached through optionsPane.
    EXPECT_THROW(control<QWidget>(sheet, "EditAlert"), NilObjectException);
}

// The user closes the sheet (Cancel, Escape) while its Test waits on the event loop (the rings of a
// system sound, the beep before speech, a script that runs for a minute): the wait ends at once,
// nothing more rings or speaks, the script runs on by itself, and no box tells of the test.
TEST_F(ActionSetupFixture, ClosingTheSheetDuringItsTestEndsTheWait) {
    QTemporaryDir folder;
    QFile bell(folder.filePath("bell.oga"));
    ASSERT_TRUE(bell.open(QIODevice::WriteOnly));
    const auto sounds = std::make_shared<RecordingAlertSoundPlayer>();
    // Recording services take the place of alert sounds, beeps and speech so the test can count
    // what rang or spoke.
    AlertSoundPlayer::setCurrent(sounds);
    const auto beeps = std::make_shared<RecordingSystemBeep>();
    SystemBeep::setCurrent(beeps);
    const auto speech = std::make_shared<RecordingSpeechService>();
    SpeechService::setCurrent(speech);
    struct Case {
        const char* what;
        std::function<ActionPtr()> action;
    };
    // The script of the case under way, with a file and a program of its own, ended by the test.
    std::optional<LongScript> script;
    // Each case builds its action when called, so the script case makes a fresh script on every
    // run.
    const Case cases[] = {
        {"a script that runs long",
         [&] {
             script.emplace();
             ActionPtr shell = newAction("ActionShellExec");
             shell->Parameter("URL", script->path());
             return shell;
         }},
        {"rings",
         [&] {
             ActionPtr rings = newAction("PlaySystemSound");
             rings->Parameter("URL", bell.fileName());
             rings->Parameter("NTMS", 3);
             return rings;
         }},
        {"beep before speech",
         [&] {
             ActionPtr speak = newAction("ActionSpeak");
             speak->Parameter("MESG", "Tea is ready");
             speak->playAlertBeforeExec(true);
             return speak;
         }},
    };
    for (const Case& c : cases) {
        // Key_unknown marks the Cancel case in this loop; only Escape is sent as a key.
        for (const Qt::Key key : {Qt::Key_unknown, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(c.what) + (key == Qt::Key_Escape ? ", Escape" : ", Cancel"));
            sounds->played.clear();
            beeps->count = 0;
            speech->texts.clear();
            dialogs().clear();
            bool testReturned = false;
            openSheet(c.action(), [&](ActionSetupWindow& sheet) {
                // rescue fires after 3 seconds only if Test's wait did not end: it records the
                // failure, advances the manual clock by 1000000 ticks and kills the script, so a
                // stuck wait can still finish.
                QTimer rescue;
                rescue.setSingleShot(true);
                QObject::connect(&rescue, &QTimer::timeout, [this, &script] {
                    ADD_FAILURE() << "the test's wait went on after the sheet closed";
                    clock->advanceTicks(1000000);
                    if (script)
                        script->kill();
                });
                rescue.start(3000);
                // Queued at zero delay, the close runs from inside Test's own wait, since the
                // click on BtnTest below does not return until that wait ends.
                QTimer::singleShot(0, &sheet, [&sheet, key] {
                    if (key == Qt::Key_Escape)
                        QTest::keyClick(&sheet, key);
                    else
                        click(control<PushButton>(sheet, "BtnClose"));
                });
                click(control<PushButton>(sheet, "BtnTest"));
                testReturned = true;
            });
            EXPECT_TRUE(testReturned);
            // At most one sound, since the first ring may have played before the close came.
            EXPECT_LE(sounds->played.size(), 1);
            EXPECT_TRUE(speech->texts.isEmpty());
            EXPECT_TRUE(dialogs().messages.empty());
            if (script) {
                const pid_t pid = script->waitForPid();
                ASSERT_GT(pid, 0) << "the script never ran";
                // kill with signal 0 only checks that the process still exists; success means
                // closing the sheet left the script running.
                EXPECT_EQ(::kill(pid, 0), 0) << "the script was stopped with the sheet";
                // Clearing the optional lets the next cases see no script and skip this check.
                script.reset();
            }
        }
    }
    // Each service is set back to null so later tests get the defaults.
    SpeechService::setCurrent(nullptr);
    SystemBeep::setCurrent(nullptr);
    AlertSoundPlayer::setCurrent(nullptr);
}

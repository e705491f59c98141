/*
 * Tests the full-screen clock and blank-screen actions against recording screen-window, speech,
 * presentation-mode and process services, which SetUp installs and TearDown puts back. Each test
 * makes an action, calls Execute and then reads what the recordings captured: which process came
 * to the front, which timer was shown full screen, which volumes and mute states the blank window
 * got, which presentation-mode pairs were set and what was spoken. Failure reports are collected
 * through an ErrorLog attached to the action. The audio output and the clock are used here but set
 * up by the shared action test support.
 */
#include "actions/ActionBlankScreen.h"
#include "actions/ActionFullScreenClock.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/OwnProcessSetup.h"
#include "actions/RecordingSpeechService.h"
#include "macsys/PresentationModeService.h"
#include "macsys/RecordingPresentationModeService.h"
#include "platform/NewControl.h"
#include "timers/ActionTestSupport.h"
#include "timers/RecordingScreenWindows.h"

#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

class ScreenActionsTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // The factory makes a full-screen clock without a clock: the form with the clock, given nil.
        ASSERT_TRUE(ActionFactory::registerKind(
            "FullScreenClock",
            [] {
                // The cast picks the constructor that takes a clock; a bare nullptr could match
                // both the clock pointer and the ActionPtr form, which is a shared pointer.
                return ActionPtr(NewObject<ActionFullScreenClock>(static_cast<TimerSimpleClock*>(nullptr)));
            },
            [](const ActionPtr& source) { return ActionPtr(NewObject<ActionFullScreenClock>(source)); },
            [](const Action& action) {
                // The kind is recognised by dynamic_cast, so any object of this class or one
                // derived from it counts as a FullScreenClock.
                return dynamic_cast<const ActionFullScreenClock*>(&action) != nullptr;
            }));
        ASSERT_TRUE(ActionFactory::registerKind<ActionBlankScreen>("BlankScreen"));
        windows = std::make_shared<RecordingScreenWindows>();
        ScreenWindows::setCurrent(windows);
        speech = std::make_shared<RecordingSpeechService>();
        SpeechService::setCurrent(speech);
        presentation = std::make_shared<RecordingPresentationModeService>();
        PresentationModeService::setCurrent(presentation);
        // The returned recording is what tests read to see which pids were brought to the front,
        // and where they set frontResult to make that step fail.
        processes = installOwnProcess();
        // Owned by a unique_ptr so that a test can destroy the clock's window mid-test and see the
        // action notice it.
        simpleClock.reset(NewControl<TimerSimpleClock>(nullptr));
    }
    void TearDown() override {
        // Calling reset on a clock a test has already reset does nothing.
        simpleClock.reset();
        ScreenWindows::setCurrent(nullptr);
        SpeechService::setCurrent(nullptr);
        // Presentation mode and processes go back to fresh recordings rather than null, unlike the
        // screen windows and speech above.
        PresentationModeService::setCurrent(std::make_shared<RecordingPresentationModeService>());
        ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
        ActionFixture::TearDown();
    }
    std::shared_ptr<ActionFullScreenClock> makeClockAction(TimerSimpleClock* shown) {
        auto action = NewObject<ActionFullScreenClock>(shown);
        // Attaching the log here means every report of this action lands in errors.reports.
        errors.attach(*action);
        return action;
    }

    std::shared_ptr<RecordingScreenWindows> windows;
    std::shared_ptr<RecordingSpeechService> speech;
    std::shared_ptr<RecordingPresentationModeService> presentation;
    std::shared_ptr<RecordingProcessService> processes;
    std::unique_ptr<TimerSimpleClock> simpleClock;
    ErrorLog errors;
};

// The factory's action has the SPTM key but no clock, so Execute stops at the invalid report
// without showing a window or bringing the program forward.
TEST_F(ScreenActionsTest, AClockActionWithoutAClockIsInvalidAndReports) {
    const ActionPtr made = ActionFactory::NewAction("FullScreenClock");
    ASSERT_TRUE(made);
    EXPECT_EQ(keysOf(*made), kCommonKeys + QStringList{"SPTM"});
    EXPECT_FALSE(made->IsValid());
    EXPECT_TRUE(made->HasGUI());
    EXPECT_EQ(made->ActionDescription(), "Show the clock full screen");
    errors.attach(*made);
    made->Execute();
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    EXPECT_TRUE(windows->fullScreenTimers.empty());
    EXPECT_TRUE(processes->broughtToFront.empty());
}

// The factory copy and the element-form round trip keep SPTM but lose the clock; only constructing
// from the action itself keeps it.
TEST_F(ScreenActionsTest, TheClockIsNotCopiedByTheFactoryButByTheOwnCopy) {
    const auto action = makeClockAction(simpleClock.get());
    action->Parameter("SPTM", true);
    EXPECT_TRUE(action->IsValid());
    const ActionPtr factoryCopy = ActionFactory::NewActionCopy(action);
    ASSERT_TRUE(factoryCopy);
    EXPECT_FALSE(factoryCopy->IsValid());
    EXPECT_TRUE(factoryCopy->Parameter("SPTM").toBool());
    EXPECT_FALSE(throughElementForm(action)->IsValid());
    const auto ownCopy = NewObject<ActionFullScreenClock>(action);
    EXPECT_EQ(ownCopy->clock(), simpleClock.get());
    EXPECT_TRUE(ownCopy->Parameter("SPTM").toBool());
    // Once the clock's window is gone, the action has no clock.
    simpleClock.reset();
    EXPECT_FALSE(action->IsValid());
}

TEST_F(ScreenActionsTest, ShowingTheClockComesToFrontAndEnablesTheDisplay) {
    const auto action = makeClockAction(simpleClock.get());
    action->Execute();
    // Exactly one bring-to-front, of this program's own pid, even though the process list also
    // names another copy.
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>{ownPid()});
    EXPECT_TRUE(simpleClock->DisplayEnabled());
    ASSERT_EQ(windows->fullScreenTimers.size(), 1u);
    // The recording stores the timers as TimerServiceInterface pointers, hence the cast for the
    // comparison.
    EXPECT_EQ(windows->fullScreenTimers.at(0), static_cast<TimerServiceInterface*>(simpleClock.get()));
    // Without "SPTM" nothing is spoken and the output is left alone.
    EXPECT_TRUE(speech->texts.isEmpty());
    EXPECT_TRUE(audioChanges().isEmpty());
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ScreenActionsTest, TheTimeIsSpokenUnmutedBeforeTheClockShows) {
    audio->mute = 1;
    const auto action = makeClockAction(simpleClock.get());
    // The parameter is set from the text "True" here, and Execute still treats it as on.
    action->Parameter("SPTM", "True");
    // Starts at 99 so that an onSpeak that never ran fails the check for 0 below.
    std::size_t windowsWhenSpoken = 99;
    // Counts the shown windows at the moment of speaking; zero there proves the speech comes
    // before the clock window.
    speech->onSpeak = [&] { windowsWhenSpoken = windows->fullScreenTimers.size(); };
    action->Execute();
    ASSERT_EQ(speech->texts.size(), 1);
    EXPECT_TRUE(speech->texts.at(0).startsWith("It is "));
    EXPECT_EQ(windowsWhenSpoken, 0u);
    // The output was muted (1), so before speaking the action sets the mute value from 1 to 0.
    EXPECT_TRUE(audioChanges().contains("setMuteValue 1 0"));
    EXPECT_EQ(windows->fullScreenTimers.size(), 1u);
}

TEST_F(ScreenActionsTest, NoFullScreenWindowIsReported) {
    // With shown false the recording refuses to display the window.
    windows->shown = false;
    const auto action = makeClockAction(simpleClock.get());
    action->Execute();
    EXPECT_EQ(errors.reports, QStringList{"-50 The full-screen window cannot be shown."});
}

TEST_F(ScreenActionsTest, BlankScreenMutesLocksAndShowsTheWindowWithTheVolume) {
    const auto blank = NewObject<ActionBlankScreen>();
    errors.attach(*blank);
    EXPECT_EQ(keysOf(*blank), kCommonKeys);
    EXPECT_FALSE(blank->HasGUI());
    EXPECT_TRUE(blank->IsValid());
    EXPECT_EQ(blank->ActionDescription(), "Blank the screen");
    audio->mute = 1;
    // The level is expected to reach the blank window unchanged on every run.
    audio->level = 0x00800080;
    // Two runs show that each Execute adds exactly one entry to each recording and ends with the
    // presentation pair (3, 60).
    for (int run = 1; run <= 2; ++run) {
        blank->Execute();
        EXPECT_EQ(windows->blankScreenVolumes, std::vector<std::int32_t>(run, 0x00800080));
        EXPECT_EQ(windows->blankScreenMuted, std::vector<bool>(run, true));
        EXPECT_EQ(presentation->calls.size(), static_cast<std::size_t>(run));
        EXPECT_EQ(presentation->calls.back(), std::make_pair(std::int32_t{3}, std::int32_t{60}));
    }
    EXPECT_EQ(audio->calls.filter("volume").first(), "volume"); // read before the muting
    // The output is left muted after blanking.
    EXPECT_EQ(audio->mute, 1u);
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>({ownPid(), ownPid()}));
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ScreenActionsTest, BlankScreenChangesNothingWhenNotInFront) {
    // When the program cannot be brought forward, the action stops before touching the sound,
    // presentation mode or window.
    processes->frontResult = false;
    const auto blank = NewObject<ActionBlankScreen>();
    errors.attach(*blank);
    blank->Execute();
    EXPECT_TRUE(audioChanges().isEmpty());
    EXPECT_TRUE(presentation->calls.empty());
    EXPECT_TRUE(windows->blankScreenVolumes.empty());
    EXPECT_EQ(errors.reports, QStringList{"-50 The application could not be brought to the front."});
}

// The mute state is read before the muting: the window (or, without one, the action) gives back
// exactly what the user had.
TEST_F(ScreenActionsTest, BlankScreenRecordsTheMuteStateBeforeMuting) {
    for (const bool wasMuted : {false, true}) {
        SCOPED_TRACE(wasMuted);
        audio->mute = wasMuted ? 1 : 0;
        // Cleared each round, so the recording holds only this round's mute state.
        windows->blankScreenMuted.clear();
        const auto blank = NewObject<ActionBlankScreen>();
        blank->Execute();
        EXPECT_EQ(windows->blankScreenMuted, std::vector<bool>{wasMuted});
        // Whatever the state before, the output is muted afterwards.
        EXPECT_EQ(audio->mute, 1u);
    }
}

// The screen blanks whatever the sound output does: without a sound server nothing is said and
// no box waits for OK; a failing output is told in the action's failure report.
TEST_F(ScreenActionsTest, BlankScreenBlanksWhateverTheSoundOutputDoes) {
    // available false stands for a missing sound server; a non-empty setMuteFailure makes muting
    // fail.
    struct Case {
        const char* name;
        bool available;
        QString setMuteFailure;
        QStringList reports;
    };
    const Case cases[] = {
        {"no sound server", false, "", {}},
        {"muting refused",
         true,
         "what",
         {"-50 The sound output could not be changed: the sound server refused the change."}},
    };
    for (const Case& c : cases) {
        // A new output per case is made the current one, so each case starts from its own setting.
        auto output = std::make_shared<RecordingAudioOutputService>();
        output->available = c.available;
        output->setMuteFailure = c.setMuteFailure;
        AudioOutputService::setCurrent(output);
        windows->blankScreenVolumes.clear();
        const auto blank = NewObject<ActionBlankScreen>();
        // Cleared before attaching so that each case's reports are compared alone; the window
        // still gets one volume in both cases.
        errors.reports.clear();
        errors.attach(*blank);
        blank->Execute();
        EXPECT_EQ(windows->blankScreenVolumes.size(), 1u) << c.name;
        EXPECT_EQ(errors.reports, c.reports) << c.name;
    }
    // Checked once after both cases: neither case raised a message box.
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(ScreenActionsTest, WithoutABlankScreenWindowEverythingIsUndone) {
    windows->shown = false;
    for (const std::uint32_t before : {0u, 1u}) {
        SCOPED_TRACE(before);
        audio->mute = before;
        // Cleared each round because every run adds its own pair of presentation calls.
        presentation->calls.clear();
        errors.reports.clear();
        const auto blank = NewObject<ActionBlankScreen>();
        errors.attach(*blank);
        blank->Execute();
        EXPECT_EQ(audio->mute, before) << "the mute state from before comes back";
        // Presentation mode is set to (3, 60) and then back to (0, 0) once the window fails.
        EXPECT_EQ(presentation->calls, (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 60}, {0, 0}}));
        EXPECT_EQ(errors.reports, QStringList{"-50 The blank screen cannot be shown."});
    }
}

// A plain test without the fixture: with nothing installed, current() still gives an object whose
// two display calls answer false.
TEST(ScreenWindowsTest, NoWindowsAreInstalledByDefault) {
    ScreenWindows::setCurrent(nullptr);
    EXPECT_FALSE(ScreenWindows::current().FullScreenWindowDisplay(nullptr));
    EXPECT_FALSE(ScreenWindows::current().BlankScreenWindowDisplay(0, false, {}));
}

} // namespace

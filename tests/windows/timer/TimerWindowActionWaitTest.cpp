// What the user may do in a timer window while its action waits on the event loop (rings, the beep
// before speech, a music player that does not answer, the rows of a combined action): the window,
// its timers and the action stay valid until the run returns, the wait ends at once, and nothing is
// written into a window that is gone.

#include "TimerWindowTestSupport.h"

#include "actions/ActionCombo.h"
#include "actions/MediaPlayerService.h"
#include "actions/RecordingMediaPlayerService.h"
#include "actions/RecordingSpeechService.h"
#include "actions/SpeechService.h"
#include "platform/CancellableRun.h"
#include "support/DeferredDeletes.h"
#include "timers/ActionFactory.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Ends a wait that nothing else would end (the manual clock stands still), so that a run that is
// not called off fails its test instead of hanging it.
constexpr int kRescueMs = 3000;

// The kinds of action that wait on the event loop, each set to wait for as long as it can. Each runs
// in a fixture of its own: a quit, or the last window closing (which asks Qt to quit), leaves the
// application ending for the rest of the fixture.
enum class Waiting { Rings, BeepBeforeSpeech, SilentMusicPlayer, CombinedActionRows };

class WaitingKinds : public TimerWindowFixture, public ::testing::WithParamInterface<Waiting> {
protected:
    void SetUp() override {
        TimerWindowFixture::SetUp();
        media = std::make_shared<RecordingMediaPlayerService>();
        MediaPlayerService::setCurrent(media);
        speech = std::make_shared<RecordingSpeechService>();
        SpeechService::setCurrent(speech);
        sounds->soundOutput = true;
    }
    void TearDown() override {
        SpeechService::setCurrent(nullptr);
        MediaPlayerService::setCurrent(nullptr);
        TimerWindowFixture::TearDown();
    }

    QString existingFile(const char* name) {
        QFile file(supportDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
    ActionPtr rings(int count) {
        ActionPtr action = ActionFactory::NewAction("PlaySystemSound");
        action->Parameter("URL", existingFile("glass.oga"));
        action->Parameter("NTMS", count);
        return action;
    }
    ActionPtr speechAfterBeep() {
        ActionPtr action = ActionFactory::NewAction("ActionSpeak");
        action->Parameter("MESG", "Tea is ready");
        action->playAlertBeforeExec(true);
        return action;
    }
    // A player that starts and never comes onto the bus.
    ActionPtr silentPlayer() {
        const QString path = supportDir.filePath("rhythmbox.desktop");
        FolderItem::fromPath(path)->writeAll("[Desktop Entry]\nType=Application\nExec=rhythmbox %U\n");
        ActionPtr action = ActionFactory::NewAction("iTunesActionPlay");
        action->Parameter("URL", path);
        return action;
    }
    ActionPtr combined(std::initializer_list<ActionPtr> steps) {
        ActionPtr action = ActionFactory::NewAction("CombinedAction");
        auto* combo = dynamic_cast<ActionCombo*>(action.get());
        EXPECT_NE(combo, nullptr);
        for (const ActionPtr& step : steps)
            combo->ActionAdd(step);
        return action;
    }

    // The window that the user closes, deleted on close as the application's windows are.
    MainWindow* openClosable() {
        open();
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window.release();
    }
    // Sets the count-down of w to one second with action and starts it.
    static void startCountDown(MainWindow& w, const ActionPtr& action) {
        MouseActions::click(w.findChild<MainBar*>("NavBar"), 62 + 124 * 1, 20);
        w.shownTimer()->ActionToFire(action);
        w.TMCNT_TimerStopTime(1);
        w.TMCNT_Start();
    }
    // The tick that ends the count-down of w and runs its action, from the application's own event
    // loop as the program runs it; meanwhile does what the user does, once the action waits.
    void fireWhileUserDoes(const QPointer<MainWindow>& w, const std::function<void()>& meanwhile) {
        // Again and again: a wait that a broken run starts inside another is rescued too.
        QTimer rescue;
        QObject::connect(&rescue, &QTimer::timeout, [this, told = false]() mutable {
            if (!std::exchange(told, true))
                ADD_FAILURE() << "the wait was not ended by what the user did";
            clock->advanceTicks(1000000);
        });
        // What the user does is dropped with this call when the action never waited.
        QObject userStillThere;
        QTimer::singleShot(0, [&] {
            // The first event that runs is inside the action's wait.
            QTimer::singleShot(0, &userStillThere, meanwhile);
            rescue.start(kRescueMs);
            clock->advanceTicks(61);
            if (w)
                w->timerController()->Event_Action();
            firingReturned = true;
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
    }

    ActionPtr waitingAction() {
        switch (GetParam()) {
        case Waiting::Rings:
            return rings(3);
        case Waiting::BeepBeforeSpeech:
            return speechAfterBeep();
        case Waiting::SilentMusicPlayer:
            return silentPlayer();
        case Waiting::CombinedActionRows:
            return combined({rings(3), speechAfterBeep()});
        }
        return nullptr;
    }
    void clearTraces() {
        sounds->played.clear();
        beeps->count = 0;
        speech->texts.clear();
        media->calls.clear();
        firingReturned = false;
    }

    std::shared_ptr<RecordingMediaPlayerService> media;
    std::shared_ptr<RecordingSpeechService> speech;
    bool firingReturned = false;
};

// What the run did: sounds, beeps, texts spoken, player launches.
std::string trace(const RecordingAlertSoundPlayer& sounds, const RecordingSystemBeep& beeps,
                  const RecordingSpeechService& speech, const RecordingMediaPlayerService& media) {
    return QString("sounds %1, beeps %2, spoken %3, launches %4")
        .arg(sounds.played.size())
        .arg(beeps.count)
        .arg(speech.texts.size())
        .arg(media.calls.filter("launch ").size())
        .toStdString();
}

} // namespace

// The user closes the window while its action waits: beside another window, then alone (the last
// window, whose closing also asks Qt to quit). The run ends at once, the window goes only once the
// run has returned to the window's tick, the action's steps after the wait do not start, and nothing
// is written into the closed window; another window goes on as it was.
TEST_P(WaitingKinds, ClosingTheWindowEndsTheWaitAndTheWindowGoesAfterTheRun) {
    for (const bool besideAnother : {true, false}) {
        SCOPED_TRACE(besideAnother ? "beside another window" : "alone");
        clearTraces();
        std::unique_ptr<MainWindow> other;
        if (besideAnother) {
            other = std::make_unique<MainWindow>(NewObject<AppDocument>(), 2);
            other->show();
        }
        const QPointer<MainWindow> closing = openClosable();
        const ActionPtr action = waitingAction();
        startCountDown(*closing, action);
        std::string traceAtClose;
        QString logAtClose;
        bool stillThereWhenClosed = false;
        fireWhileUserDoes(closing, [&] {
            traceAtClose = trace(*sounds, *beeps, *speech, *media);
            logAtClose = closing->findChild<EditTimersEvents*>("EditStored")->toPlainText();
            closing->close();
            stillThereWhenClosed = !closing.isNull();
        });
        EXPECT_TRUE(firingReturned);
        EXPECT_TRUE(stillThereWhenClosed) << "deleted inside the wait";
        EXPECT_FALSE(closing) << "the window was not deleted once the run had returned";
        EXPECT_FALSE(CancellableRun::underway(action.get()));
        // Nothing of the action happened after the close: no further ring, no speech, no step.
        EXPECT_FALSE(traceAtClose.empty()) << "the action did not wait";
        EXPECT_EQ(trace(*sounds, *beeps, *speech, *media), traceAtClose);
        EXPECT_TRUE(speech->texts.isEmpty());
        EXPECT_FALSE(logAtClose.contains("did not answer")) << logAtClose.toStdString();
        if (other) {
            EXPECT_TRUE(other->isVisible());
            EXPECT_EQ(other->timerController()->List().size(), 4u);
        }
    }
}

// The user confirms an edit of the timer's action (Edit…, Done) while the action waits: the timer
// takes the edited copy, the old run ends at once without going on, and the window stays as it is.
TEST_P(WaitingKinds, ReplacingTheActionThroughTheSheetEndsTheOldRun) {
    companions->confirmEdit = true;
    open();
    const QPointer<MainWindow> w = window.get();
    clearTraces();
    const ActionPtr action = waitingAction();
    startCountDown(*w, action);
    std::string traceAtEdit;
    fireWhileUserDoes(w, [&] {
        traceAtEdit = trace(*sounds, *beeps, *speech, *media);
        QTest::mouseClick(control<BevelButton>("BtnUniEditAction"), Qt::LeftButton);
    });
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    const ActionPtr replacement = w->shownTimer()->ActionToFire();
    EXPECT_NE(replacement, action) << "the edit was not confirmed";
    EXPECT_EQ(replacement->Name(), action->Name());
    EXPECT_FALSE(CancellableRun::underway(action.get()));
    EXPECT_FALSE(traceAtEdit.empty()) << "the action did not wait";
    EXPECT_EQ(trace(*sounds, *beeps, *speech, *media), traceAtEdit);
    EXPECT_FALSE(logText().contains("did not answer")) << logText().toStdString();
}

// The user presses Start again while the action still runs, and the count-down ends again during
// the wait: that end is passed over (the action does not run inside its own run), and the first run
// goes on until the window closes.
TEST_P(WaitingKinds, AnEndWhileTheActionStillRunsDoesNotRunItInsideItself) {
    clearTraces();
    const QPointer<MainWindow> w = openClosable();
    const ActionPtr action = waitingAction();
    startCountDown(*w, action);
    std::string before;
    std::string after;
    fireWhileUserDoes(w, [&] {
        before = trace(*sounds, *beeps, *speech, *media);
        w->TMCNT_Start();
        clock->advanceTicks(61);
        w->timerController()->Event_Action();
        after = trace(*sounds, *beeps, *speech, *media);
        w->close();
    });
    EXPECT_FALSE(before.empty()) << "the action did not wait";
    EXPECT_EQ(after, before);
    EXPECT_TRUE(firingReturned);
    EXPECT_FALSE(w);
}

// A quit during the wait (the application's loop ends) ends it as before: the run returns, and the
// window is left to the quit.
TEST_P(WaitingKinds, AQuitEndsTheWaitAndLeavesTheWindow) {
    open();
    const QPointer<MainWindow> w = window.get();
    clearTraces();
    const ActionPtr action = waitingAction();
    startCountDown(*w, action);
    bool waited = false;
    fireWhileUserDoes(w, [&waited] {
        waited = true;
        QCoreApplication::exit(0);
    });
    EXPECT_TRUE(waited);
    EXPECT_TRUE(firingReturned);
    EXPECT_TRUE(w);
    EXPECT_FALSE(CancellableRun::underway(action.get()));
}

INSTANTIATE_TEST_SUITE_P(, WaitingKinds,
                         ::testing::Values(Waiting::Rings, Waiting::BeepBeforeSpeech,
                                           Waiting::SilentMusicPlayer, Waiting::CombinedActionRows),
                         [](const ::testing::TestParamInfo<Waiting>& info) {
                             switch (info.param) {
                             case Waiting::Rings:
                                 return std::string("Rings");
                             case Waiting::BeepBeforeSpeech:
                                 return std::string("BeepBeforeSpeech");
                             case Waiting::SilentMusicPlayer:
                                 return std::string("SilentMusicPlayer");
                             case Waiting::CombinedActionRows:
                                 break;
                             }
                             return std::string("CombinedActionRows");
                         });

/*
 * Tests the music player actions (play, stop, pause, volume, visualizer on and off, and their
 * base) against a RecordingMediaPlayerService installed as the current service. That service logs
 * each call as text, and its playerBusName, result, launchResult and onRunningTest fields script
 * how the player behaves. The fixture registers the six kinds with ActionFactory, collects reports
 * in an ErrorLog and writes desktop files that stand for a player application. Tests cover keys
 * and defaults, the target chooser, descriptions, the calls each action makes, and the bounded
 * wait after launching a player, which is driven by the test clock, bus changes and application
 * end. They also cover error reports and round trips through element form and copies.
 */
#include "actions/ActioniTunes.h"
#include "actions/ActioniTunesPause.h"
#include "actions/ActioniTunesPlay.h"
#include "actions/ActioniTunesStop.h"
#include "actions/ActioniTunesVisualizerOff.h"
#include "actions/ActioniTunesVisualizerOn.h"
#include "actions/ActioniTunesVolume.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/OwnProcessSetup.h"
#include "actions/RecordingMediaPlayerService.h"
#include "platform/RuntimeException.h"
#include "timers/ActionTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

// Tests that want a running player set this as playerBusName, and the expected calls carry it.
const QString kBus = QStringLiteral("org.mpris.MediaPlayer2.rhythmbox");
const QString kVisualizerReport =
    QStringLiteral("-50 The music player's visualizer cannot be switched on this computer.");
// The player of makePlayerApplication was started and never came onto the bus.
const QString kSilentPlayerReport = QStringLiteral("-50 The music player did not answer: \"rhythmbox\"");

class MusicPlayerTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        media = std::make_shared<RecordingMediaPlayerService>();
        // Installed before any action is made, so every action in the test talks to this recorder;
        // TearDown sets it back to nullptr.
        MediaPlayerService::setCurrent(media);
        // The recording process service lets tests check which processes were brought to the
        // front, compared against ownPid.
        processes = installOwnProcess();
        // ASSERT stops the test if a kind cannot be registered, since the tests that use NewAction
        // would otherwise fail on a null action.
        ASSERT_TRUE(ActionFactory::registerKind<ActioniTunesPlay>("iTunesActionPlay"));
        ASSERT_TRUE(ActionFactory::registerKind<ActioniTunesStop>("iTunesActionStop"));
        ASSERT_TRUE(ActionFactory::registerKind<ActioniTunesPause>("iTunesActionPause"));
        ASSERT_TRUE(ActionFactory::registerKind<ActioniTunesVolume>("iTunesActionVolume"));
        ASSERT_TRUE(ActionFactory::registerKind<ActioniTunesVisualizerOn>("iTunesActionVisualizerOn"));
        ASSERT_TRUE(ActionFactory::registerKind<ActioniTunesVisualizerOff>("iTunesActionVisualizerOff"));
    }
    void TearDown() override {
        MediaPlayerService::setCurrent(nullptr);
        // A fresh recorder replaces the test's one, so brought-to-front entries do not carry into
        // the next test.
        ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
        ActionFixture::TearDown();
    }

    // A player application file (a desktop file) in the test's folder.
    FolderItemPtr makePlayerApplication(const QString& name = "rhythmbox.desktop") {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        // The Exec line names rhythmbox, which is the name the launch test expects runningPlayer
        // to be asked for.
        file->writeAll("[Desktop Entry]\nType=Application\nExec=rhythmbox %U\n");
        return file;
    }
    template <typename Kind> std::shared_ptr<Kind> make() {
        auto action = NewObject<Kind>();
        // Attaching the log makes every report of the action land in errors.reports, which the
        // tests compare.
        errors.attach(*action);
        return action;
    }
    // onTest runs at each test for a running player once the player was launched, with the number of
    // that test after the launch (1 for the first).
    void onTestAfterLaunch(std::function<void(int)> onTest) {
        // tests lives in the mutable lambda and only counts once a "launch " call is in
        // media->calls, so tests made before the launch are not numbered.
        media->onRunningTest = [this, onTest = std::move(onTest), tests = 0]() mutable {
            if (!media->calls.filter("launch ").isEmpty())
                onTest(++tests);
        };
    }
    // The calls other than running tests.
    QStringList playerCommands() const {
        QStringList commands;
        for (const QString& call : media->calls) {
            // runningPlayer calls are left out because their number depends on how long an action
            // waits.
            if (!call.startsWith(QLatin1String("runningPlayer")))
                commands << call;
        }
        return commands;
    }

    // The temporary folder holds the desktop files and songs, and is removed with the fixture.
    QTemporaryDir folder;
    std::shared_ptr<RecordingMediaPlayerService> media;
    std::shared_ptr<RecordingProcessService> processes;
    ErrorLog errors;
};

TEST_F(MusicPlayerTest, NewActionsHoldTheirKeysWithDefaults) {
    // Only play, stop and volume add a key of their own to the common ones.
    EXPECT_EQ(keysOf(*make<ActioniTunesPlay>()), kCommonKeys + QStringList{"FILE"});
    EXPECT_EQ(keysOf(*make<ActioniTunesStop>()), kCommonKeys + QStringList{"QUIT"});
    EXPECT_EQ(keysOf(*make<ActioniTunesVolume>()), kCommonKeys + QStringList{"AVOL"});
    for (const ActionPtr& action : std::initializer_list<ActionPtr>{
             make<ActioniTunes>(), make<ActioniTunesPause>(), make<ActioniTunesVisualizerOn>(),
             make<ActioniTunesVisualizerOff>()})
        EXPECT_EQ(keysOf(*action), kCommonKeys) << action->Name().toStdString();
    // The volume default is stored as a 32-bit integer, while the round trip further down reads it
    // back as a string.
    EXPECT_EQ(make<ActioniTunesVolume>()->Parameter("AVOL").kind(), VariantKind::Int32);
    EXPECT_EQ(make<ActioniTunesVolume>()->Parameter("AVOL").toInt32(), 50);
    EXPECT_FALSE(make<ActioniTunesStop>()->Parameter("QUIT").toBool());

    struct Case {
        const char* kind;
        bool hasGUI;
    };
    // Only play, stop and volume have a dialog; pause and the two visualizer kinds have none.
    for (const Case c : {Case{"iTunesActionPlay", true}, Case{"iTunesActionStop", true},
                         Case{"iTunesActionPause", false}, Case{"iTunesActionVolume", true},
                         Case{"iTunesActionVisualizerOn", false}, Case{"iTunesActionVisualizerOff", false}}) {
        const ActionPtr action = ActionFactory::NewAction(c.kind);
        ASSERT_TRUE(action) << c.kind;
        EXPECT_EQ(action->Name(), c.kind);
        EXPECT_EQ(action->HasGUI(), c.hasGUI) << c.kind;
    }
}

TEST_F(MusicPlayerTest, ABareBaseLocatesNothingAndDoesNothing) {
    const auto base = make<ActioniTunes>();
    // Without a "URL" there is no target, so Execute has nothing to address and neither sends nor
    // reports.
    EXPECT_EQ(base->ActionTarget(), nullptr);
    EXPECT_EQ(base->ActionDescription(), "Control the music player");
    base->Execute();
    EXPECT_TRUE(playerCommands().isEmpty());
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(MusicPlayerTest, TheChooserAcceptsOnlyAnApplication) {
    const auto base = make<ActioniTunes>();
    const FolderItemPtr player = makePlayerApplication();
    const FolderItemPtr song = FolderItem::fromPath(folder.path() + "/song.mp3");
    song->writeAll("ID3");
    const FolderItemPtr bundle = FolderItem::fromPath(folder.path() + "/ITUNES.APP");
    bundle->createAsFolder();

    // The dialog double answers each open request with the next queued item.
    dialogs().fileAnswers = {player};
    base->ActionDialog_SelectTarget();
    EXPECT_EQ(base->Parameter("URL").toString(), player->absolutePath());
    ASSERT_EQ(dialogs().openRequests.size(), 1u);
    EXPECT_EQ(dialogs().openRequests.at(0).title, "Please locate your music player");
    EXPECT_TRUE(dialogs().messages.empty());
    ASSERT_TRUE(base->ActionTarget());
    EXPECT_EQ(*base->ActionTarget(), *player);

    // A cancel, a file that is no application and a folder named like one all show the message and
    // keep "URL": the chooser follows the same rule as the launch and quit choosers.
    for (const FolderItemPtr& answer : {FolderItemPtr(), song, bundle}) {
        dialogs().messages.clear();
        dialogs().fileAnswers = {answer};
        base->ActionDialog_SelectTarget();
        EXPECT_EQ(base->Parameter("URL").toString(), player->absolutePath());
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages.at(0).message, "This is not the right kind of file");
    }
}

TEST_F(MusicPlayerTest, PlayWithoutPlayerIsInvalidAndReportsWhenRunDirectly) {
    const auto play = make<ActioniTunesPlay>();
    EXPECT_FALSE(play->IsValid());
    EXPECT_EQ(play->ActionDescription(), "");
    play->Execute();
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    EXPECT_TRUE(playerCommands().isEmpty());
    EXPECT_TRUE(processes->broughtToFront.empty());

    // A located player that has since gone is no player either.
    play->Parameter("URL", folder.path() + "/gone.desktop");
    EXPECT_FALSE(play->IsValid());
}

TEST_F(MusicPlayerTest, PlayOnARunningPlayerSendsAtOnceAndUnmutes) {
    // With a bus name set, runningPlayer finds the player, so the action sends at once without
    // launching.
    media->playerBusName = kBus;
    // Muted output must be unmuted after the play is sent, which shows as "setMuteValue 1 0".
    audio->mute = 1;
    const auto play = make<ActioniTunesPlay>();
    EXPECT_TRUE(play->IsValid());
    EXPECT_EQ(play->ActionDescription(), "Play the selected song in the music player");
    play->Execute();
    EXPECT_EQ(playerCommands(), QStringList{"send " + kBus + " Play"});
    // No launch, so the front does not change.
    EXPECT_TRUE(processes->broughtToFront.empty());
    EXPECT_TRUE(audioChanges().contains("setMuteValue 1 0"));
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(MusicPlayerTest, PlayOfAFileOpensItAndDescribesItsName) {
    media->playerBusName = kBus;
    const auto play = make<ActioniTunesPlay>();
    // The URI percent-encodes both the spaces and the caret, while the description keeps "^0"
    // literally and shows only the file name.
    play->Parameter("FILE", "/no/such folder/My ^0 Song.mp3");
    EXPECT_EQ(play->ActionDescription(), "Play \"My ^0 Song.mp3\" in the music player");
    play->Execute();
    EXPECT_EQ(playerCommands(),
              QStringList{"openUri " + kBus + " file:///no/such%20folder/My%20%5E0%20Song.mp3"});
}

TEST_F(MusicPlayerTest, ARefusedPlayLeavesTheOutputMutedAndIsNotReported) {
    media->playerBusName = kBus;
    // A refused send leaves no audio change, and the refusal itself is not reported.
    media->result = false;
    audio->mute = 1;
    const auto play = make<ActioniTunesPlay>();
    play->Execute();
    EXPECT_TRUE(audioChanges().isEmpty());
    EXPECT_TRUE(errors.reports.isEmpty());
}

// After the launch the player is tested for, the clock moving `step` ticks at each test that finds
// none; the player is on the bus at the third test.
struct LaunchWaitCase {
    // Ticks the clock moves at each of the first two tests after the launch.
    std::int64_t step;
    // Whether the player is expected to receive Play.
    bool played;
};

class MusicPlayerLaunchTest : public MusicPlayerTest, public ::testing::WithParamInterface<LaunchWaitCase> {};

TEST_P(MusicPlayerLaunchTest, WaitsUpTo6000TicksForTheLaunchedPlayer) {
    const LaunchWaitCase c = GetParam();
    const FolderItemPtr application = makePlayerApplication();
    const auto play = make<ActioniTunesPlay>();
    play->Parameter("URL", application->absolutePath());
    ASSERT_TRUE(play->IsValid());
    int testsAfterLaunch = 0;
    // Worked numbers: with step 3000 the clock stands at 6000 ticks when the third test finds the
    // player, which still counts as in time; with 3001 it is at 6002 after two tests, so the
    // deadline has passed and only the launch is recorded.
    media->onRunningTest = [&] {
        if (media->calls.filter("launch ").isEmpty())
            return;
        if (++testsAfterLaunch == 3)
            media->playerBusName = kBus;
        else
            clock->advanceTicks(c.step);
    };
    play->Execute();

    ASSERT_FALSE(media->calls.filter("launch ").isEmpty());
    EXPECT_EQ(media->calls.filter("launch ").at(0), "launch " + application->absolutePath());
    // The player is looked for under the name its application file gives.
    EXPECT_TRUE(media->calls.contains("runningPlayer rhythmbox"));
    if (c.played) {
        EXPECT_EQ(playerCommands(),
                  QStringList({"launch " + application->absolutePath(), "send " + kBus + " Play"}));
        // Only a launch that led to a play brings this application back to the front.
        EXPECT_EQ(processes->broughtToFront, std::vector<qint64>{ownPid()});
        EXPECT_TRUE(errors.reports.isEmpty());
    } else {
        EXPECT_EQ(playerCommands(), QStringList{"launch " + application->absolutePath()});
        EXPECT_TRUE(processes->broughtToFront.empty());
        EXPECT_EQ(errors.reports, QStringList{kSilentPlayerReport});
    }
}

INSTANTIATE_TEST_SUITE_P(ExactlyTheLimitStillWaits, MusicPlayerLaunchTest,
                         ::testing::Values(LaunchWaitCase{3000, true}, LaunchWaitCase{3001, false}));

// The application told to quit runs no event loop any more: the wait for a player that does not
// come ends there, instead of spinning a core for up to 100 s. The clock stands still here, so a
// wait that went on would test for the player until the bound below. The quit comes while the wait
// sleeps.
TEST_F(MusicPlayerTest, AQuitEndsTheWaitForTheLaunchedPlayerAtOnce) {
    const auto play = make<ActioniTunesPlay>();
    play->Parameter("URL", makePlayerApplication()->absolutePath());
    int testsAfterLaunch = 0;
    // The first test queues an application exit; the test 1000 branch would only be reached by a
    // wait that kept testing for the player.
    onTestAfterLaunch([&](int test) {
        testsAfterLaunch = test;
        if (testsAfterLaunch == 1)
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        if (testsAfterLaunch == 1000)
            media->playerBusName = kBus;
    });
    // Execute runs from the event loop, so the queued exit can be delivered while the wait sleeps;
    // quit then ends exec once Execute returns.
    QTimer::singleShot(0, [&] {
        play->Execute();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    // A bound of four tests shows the wait ended soon after the exit instead of testing on.
    EXPECT_LE(testsAfterLaunch, 4);
    EXPECT_EQ(playerCommands(), QStringList{"launch " + play->Parameter("URL").toString()});
    EXPECT_TRUE(processes->broughtToFront.empty());
    EXPECT_TRUE(app->isEnding());
}

// The wait for a launched player sleeps: the bus is asked again only when a player comes or goes on
// it, when the clock reaches the deadline, or when the application ends; never in a loop.
TEST_F(MusicPlayerTest, TheWaitForTheLaunchedPlayerSleepsUntilSomethingChanges) {
    // Worked cases: playersChanged wakes test 2, which finds no player, and the clock moving past
    // kLaunchWaitTicks then wakes test 3, which reports. A player arriving is found by test 2, and
    // test 3 fetches it to send Play. An ending application leads to one more test, then
    // kInvalidReport.
    const struct {
        const char* what;
        // Each runs from the event loop while the wait sleeps, one after the other.
        std::vector<std::function<void()>> events;
        int testsAfterLaunch;
        QStringList reports;
        bool played;
    } cases[] = {
        {"another player comes, then the deadline passes",
         {[this] { media->playersChanged(); },
          [this] { clock->advanceTicks(ActioniTunes::kLaunchWaitTicks + 1); }},
         3,
         {kSilentPlayerReport},
         false},
        {"the launched player comes",
         {[this] {
             media->playerBusName = kBus;
             media->playersChanged();
         }},
         3, // the third asks for the player to send it the request
         {},
         true},
        {"the application ends (a quit without questions)",
         {[this] { app->markEnding(); }},
         2,
         {kInvalidReport},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the recorders and the log are reset before each case.
        media->calls.clear();
        media->playerBusName.clear();
        errors.reports.clear();
        processes->broughtToFront.clear();
        const auto play = make<ActioniTunesPlay>();
        play->Parameter("URL", makePlayerApplication()->absolutePath());
        int testsAfterLaunch = 0;
        onTestAfterLaunch([&](int test) {
            // Each test lets the next event come, once the wait sleeps again.
            if (static_cast<std::size_t>(test) <= c.events.size())
                QTimer::singleShot(0, c.events[static_cast<std::size_t>(test) - 1]);
            testsAfterLaunch = test;
        });
        play->Execute();
        EXPECT_EQ(testsAfterLaunch, c.testsAfterLaunch);
        EXPECT_EQ(errors.reports, c.reports);
        EXPECT_EQ(playerCommands().filter("send ").size(), c.played ? 1 : 0);
        EXPECT_EQ(processes->broughtToFront.size(), c.played ? 1u : 0u);
        // The hook captures this case's locals, so it is cleared before they go out of scope.
        media->onRunningTest = nullptr;
    }
}

TEST_F(MusicPlayerTest, APlayerThatCannotBeStartedIsReportedAtOnce) {
    const auto play = make<ActioniTunesPlay>();
    play->Parameter("URL", makePlayerApplication()->absolutePath());
    // A failed launch makes the action report at once.
    media->launchResult = false;
    play->Execute();
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    const QString launch = "launch " + play->Parameter("URL").toString();
    EXPECT_EQ(playerCommands(), QStringList{launch});
    // A launch as the last call shows that no runningPlayer test followed the failed launch.
    EXPECT_EQ(media->calls.last(), launch); // no waiting for a player that was not started
}

TEST_F(MusicPlayerTest, StopStopsThenQuitsOnlyARunningPlayer) {
    const auto stop = make<ActioniTunesStop>();
    stop->Parameter("QUIT", true);
    EXPECT_TRUE(stop->IsValid());
    stop->Execute();
    // Stop never launches a player, even when "QUIT" is set.
    EXPECT_TRUE(playerCommands().isEmpty()); // not running: nothing sent, nothing launched

    media->playerBusName = kBus;
    // Quit is sent even though the player refused Stop.
    media->result = false; // a refused stop still quits
    stop->Execute();
    EXPECT_EQ(playerCommands(), QStringList({"send " + kBus + " Stop", "send " + kBus + " Quit"}));

    media->calls.clear();
    // The text "False" is read as false, so only Stop is sent.
    stop->Parameter("QUIT", "False"); // as read back from a timer file
    stop->Execute();
    EXPECT_EQ(playerCommands(), QStringList{"send " + kBus + " Stop"});
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(MusicPlayerTest, StopDescriptions) {
    const auto stop = make<ActioniTunesStop>();
    // The "^0" placeholder for the quit part leaves no trailing blank when "QUIT" is false.
    EXPECT_EQ(stop->ActionDescription(), "Stop the music player"); // no blank left where "^0" was
    stop->Parameter("QUIT", true);
    EXPECT_EQ(stop->ActionDescription(), "Stop the music player then quit the application");
}

TEST_F(MusicPlayerTest, PauseVolumeAndVisualizersDoNothingWithoutAPlayer) {
    for (const ActionPtr& action : std::initializer_list<ActionPtr>{
             make<ActioniTunesPause>(), make<ActioniTunesVolume>(), make<ActioniTunesVisualizerOn>(),
             make<ActioniTunesVisualizerOff>()}) {
        EXPECT_TRUE(action->IsValid()) << action->Name().toStdString();
        action->Execute();
    }
    EXPECT_TRUE(playerCommands().isEmpty());
    EXPECT_TRUE(errors.reports.isEmpty());
    EXPECT_TRUE(processes->broughtToFront.empty());
}

TEST_F(MusicPlayerTest, PauseAndVolumeAddressTheRunningPlayer) {
    media->playerBusName = kBus;
    make<ActioniTunesPause>()->Execute();
    EXPECT_EQ(playerCommands(), QStringList{"send " + kBus + " Pause"});

    struct Case {
        Variant stored;
        const char* sent;
        const char* description;
    };
    // The value sent is the percent divided by 100, so 75 gives 0.75 and 150 gives 1.5.
    const Case cases[] = {
        {Variant(), "0.5", "Set the music player's volume to 50 %"},                   // the default
        {Variant("75"), "0.75", "Set the music player's volume to 75 %"},              // read back as text
        {Variant(std::int32_t{150}), "1.5", "Set the music player's volume to 150 %"}, // not clamped
        {Variant(std::int32_t{-10}), "-0.1", "Set the music player's volume to -10 %"},
    };
    for (const Case& c : cases) {
        media->calls.clear();
        const auto volume = make<ActioniTunesVolume>();
        // A nil case keeps the default of 50.
        if (!c.stored.isNil())
            volume->Parameter("AVOL", c.stored);
        volume->Execute();
        EXPECT_EQ(playerCommands(), QStringList{"setVolume " + kBus + " " + c.sent});
        EXPECT_EQ(volume->ActionDescription(), c.description);
    }
    EXPECT_EQ(make<ActioniTunesPause>()->ActionDescription(), "Pause the music player");
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(MusicPlayerTest, TheVisualizerCannotBeSwitchedAndSaysSo) {
    media->playerBusName = kBus;
    const auto on = make<ActioniTunesVisualizerOn>();
    on->Execute();
    // Visualizer on only reports; it neither sends a call nor brings any application to the front.
    EXPECT_TRUE(playerCommands().isEmpty()); // on changes no frontmost application
    EXPECT_TRUE(processes->broughtToFront.empty());
    EXPECT_EQ(errors.reports, QStringList{kVisualizerReport});

    errors.reports.clear();
    const auto off = make<ActioniTunesVisualizerOff>();
    off->Execute();
    // The player comes up, then this application.
    EXPECT_EQ(playerCommands(), QStringList{"send " + kBus + " Raise"});
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>{ownPid()});
    EXPECT_EQ(errors.reports, QStringList{kVisualizerReport});
    EXPECT_EQ(on->ActionDescription(), "Turn the music player's visualizer on");
    EXPECT_EQ(off->ActionDescription(), "Turn the music player's visualizer off");
}

TEST_F(MusicPlayerTest, CancellingVisualizerOnRunsTheOffStepsEvenWithoutAPlayer) {
    const auto on = make<ActioniTunesVisualizerOn>();
    // Cancelling runs the off steps, which bring this application to the front even with no player
    // present.
    on->ExecuteCancel();
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>{ownPid()});
    EXPECT_TRUE(errors.reports.isEmpty());
    EXPECT_FALSE(on->IsRunning());
}

TEST_F(MusicPlayerTest, RunTimeFailuresAreReportedExceptInCancel) {
    // Throwing from runningPlayer makes every action fail at run time, so each one is expected to
    // report kInvalidReport instead of throwing.
    media->onRunningTest = [] { throw NilObjectException(QStringLiteral("bus gone")); };
    for (const ActionPtr& action : std::initializer_list<ActionPtr>{
             make<ActioniTunesPlay>(), make<ActioniTunesStop>(), make<ActioniTunesPause>(),
             make<ActioniTunesVolume>(), make<ActioniTunesVisualizerOn>(),
             make<ActioniTunesVisualizerOff>()}) {
        errors.reports.clear();
        EXPECT_NO_THROW(action->Execute()) << action->Name().toStdString();
        EXPECT_EQ(errors.reports, QStringList{kInvalidReport}) << action->Name().toStdString();
    }
    // ExecuteCancel does not report; it lets the exception out.
    EXPECT_THROW(make<ActioniTunesVisualizerOn>()->ExecuteCancel(), NilObjectException);
}

TEST_F(MusicPlayerTest, CopiesAndTimerFilesKeepTheKeys) {
    media->playerBusName = kBus;
    const auto volume = make<ActioniTunesVolume>();
    volume->Parameter("AVOL", std::int32_t{75});
    // After the element form round trip, "AVOL" comes back as a string, yet the action still sends
    // 0.75.
    const ActionPtr back = throughElementForm(volume);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Parameter("AVOL").kind(), VariantKind::String);
    back->Execute();
    EXPECT_EQ(playerCommands(), QStringList{"setVolume " + kBus + " 0.75"});

    const auto play = make<ActioniTunesPlay>();
    play->Parameter("FILE", "/music/a.mp3");
    // The copy keeps "FILE", so its description names the same song.
    const ActionPtr copy = ActionFactory::NewActionCopy(play);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parameter("FILE").toString(), "/music/a.mp3");
    EXPECT_EQ(copy->ActionDescription(), "Play \"a.mp3\" in the music player");
}

} // namespace

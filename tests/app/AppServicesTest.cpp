/*
 * Checks how the application object meets the system around it: exceptions that escape a handler,
 * activation and attention requests, the start of sound output, password validation, notices to
 * timer windows, the settings host, page setup, the force-quit lock, file icons and the search for
 * a music player. Each test starts the application through the fixture, whose system services are
 * recording ones, then calls App's methods and compares what the recordings and the dialog log
 * captured. Services that are set globally for one test are replaced again at its end, because the
 * current service outlives the test.
 */
#include "AppShellFixture.h"
#include "app/MusicPlayerLocator.h"
#include "gui/PrinterSetup.h"
#include "macsys/RecordingAudioOutputService.h"
#include "macsys/RecordingPresentationModeService.h"
#include "macsys/ZRK_LibMacProcesses.h"
#include "platform/RuntimeException.h"
#include "windows/host/SettingsWindowHost.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

class AppServicesTest : public AppShellFixture {};

TEST_F(AppServicesTest, AnExceptionThatLeavesAHandlerIsShownLoggedAndTheApplicationGoesOn) {
    start();
    QPushButton button("Throw");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        // The exception carries both a message and code -34: the box shows only the code with a
        // generic explanation, while the log line keeps the message.
        throw RuntimeException(QStringLiteral("The disk is full"), -34);
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "An error of type -34 has occurred");
    EXPECT_EQ(dialogs().messages[0].explanation, "Unknown Error");
    EXPECT_EQ(dialogs().messages[0].icon, DialogService::Stop);
    EXPECT_EQ(logLines, QStringList{"Tarvex Timer: Code=-34;Message=The disk is full"});

    // The application goes on: the same button works again, and a queued call that throws
    // something else is reported with number 0.
    QTest::mouseClick(&button, Qt::LeftButton);
    // The second click shows a second box, so after the queued failure below there are three, the
    // queued one at index 2.
    EXPECT_EQ(clicks, 2);
    QObject receiver;
    // Queued, the lambda runs from processEvents, so the throw leaves event dispatch and not
    // invokeMethod; a std::runtime_error is not a RuntimeException, so it is reported with code 0
    // and its what() text.
    QMetaObject::invokeMethod(
        &receiver, [] { throw std::runtime_error("queued failure"); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs().messages.size(), 3u);
    EXPECT_EQ(dialogs().messages[2].message, "An error of type 0 has occurred");
    EXPECT_EQ(logLines.last(), "Tarvex Timer: Code=0;Message=queued failure");
}

TEST_F(AppServicesTest, ActivationEndsTheBackgroundAndTheAttentionRequest) {
    start();
    // Activate without a Deactivate first: nothing.
    app->Event_Activate();
    EXPECT_EQ(attention->stops, 0);
    EXPECT_FALSE(app->App_IsInBackground());

    // Deactivating sets both background flags checked below.
    app->Event_Deactivate();
    EXPECT_TRUE(app->App_IsInBackground());
    EXPECT_TRUE(app->App_IsRunningInBackground());
    // A timer ends in the background and asks for attention; coming back withdraws it.
    ZRK_LibMacProcesses::NMBounceIconInDock(true);
    EXPECT_EQ(attention->starts, 1);
    app->Event_Activate();
    EXPECT_EQ(attention->stops, 1);
    EXPECT_FALSE(app->App_IsInBackground());
    // A second Activate with no Deactivate between withdraws nothing more.
    app->Event_Activate();
    EXPECT_EQ(attention->stops, 1);
}

// The sound server's connection is begun as the application opens, not at the first sound row
// clicked or the first timer that unmutes; beginning it asks the output nothing yet.
TEST_F(AppServicesTest, TheSoundOutputIsStartedAsTheApplicationOpens) {
    const auto audio = std::make_shared<RecordingAudioOutputService>();
    AudioOutputService::setCurrent(audio);
    // beforeOpen runs after the App is made and before open(), so this proves the constructor does
    // not start the output.
    beforeOpen = [&] { EXPECT_FALSE(audio->started); };
    start();
    EXPECT_TRUE(audio->started);
    EXPECT_TRUE(audio->calls.isEmpty()) << audio->calls.join(", ").toStdString();
    // A fresh recording service becomes current, so this test's one does not stay installed.
    AudioOutputService::setCurrent(std::make_shared<RecordingAudioOutputService>());
}

TEST_F(AppServicesTest, PasswordValidationAndTheLogOfItsFailures) {
    struct Case {
        std::int32_t answer;
        bool logFailures;
        bool granted;
        int logged;
        // Whether the box saying that the password cannot be asked comes up.
        bool told = false;
    };
    // Only a denial or an unknown answer such as -1 counts as a failure, and only while logging is
    // on; a cancel or a request nobody can ask adds nothing.
    const Case cases[] = {
        {AuthorizationService::kGranted, true, true, 0},
        {AuthorizationService::kCancelled, true, false, 0},
        {AuthorizationService::kDenied, true, false, 1},
        {AuthorizationService::kDenied, false, false, 0},
        // Nobody could ask: a refusal, but no password was typed wrong; the user is told why.
        {AuthorizationService::kCannotAsk, true, false, 0, true},
        {-1, true, false, 1},
    };
    start();
    // With two timer windows, each must count the failure, yet a told case still expects exactly
    // one box.
    app->App_CreateTimerWindow();
    Window otherWindow; // not a timer window: never told
    otherWindow.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << " log " << c.logFailures);
        // Counters and rights are reset so that each case sees only its own call: one requested
        // right and its own failures.
        for (const auto& window : windows->created)
            window->passwordFailures = 0;
        authorization->rights.clear();
        authorization->answer = c.answer;
        app->gAppPref->logPasswordInsertFailed(c.logFailures);
        dialogs().messages.clear();
        EXPECT_EQ(app->App_ValidateWithPassword(), c.granted);
        EXPECT_EQ(authorization->rights, QStringList{AuthorizationService::applicationRight()});
        for (const auto& window : windows->created)
            EXPECT_EQ(window->passwordFailures, c.logged);
        ASSERT_EQ(dialogs().messages.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(dialogs().messages[0].message,
                      "The administrator's password cannot be asked on this computer.");
            EXPECT_EQ(
                dialogs().messages[0].explanation,
                "No authentication agent is running on this desktop, or the system bus cannot be reached.");
            EXPECT_EQ(dialogs().messages[0].icon, DialogService::Caution);
        }
    }
    // A request that could not be asked at all is a refusal, never a grant.
    authorization->fails = true;
    EXPECT_FALSE(app->App_ValidateWithPassword());
}

TEST_F(AppServicesTest, TheLogMailNoticeReachesEveryTimerWindow) {
    start();
    app->App_CreateTimerWindow();
    // The first window is closed; the notice must still reach the second window once.
    windows->created[0]->close();
    app->LogMailsendStatusChangedNotification();
    EXPECT_EQ(windows->created[1]->mailNotices, 1);
}

// The preferences window and the setup sheet reach the application's own state while it lives,
// and nothing once it is gone.
TEST_F(AppServicesTest, TheSettingsWindowsReachTheApplicationOnlyWhileItLives) {
    start();
    app->App_CreateTimerWindow();
    // The application installs the host while it lives; its getters hand back the application's
    // own objects.
    SettingsWindowHost* const host = SettingsWindowHost::current();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gAppPref(), app->gAppPref);
    EXPECT_EQ(host->am_FolderSupport(), app->am_FolderSupport);
    EXPECT_EQ(host->menuBar(), app->menuBar());
    EXPECT_TRUE(host->isTimerWindow(windows->created[0].data()));
    host->LogMailsendStatusChangedNotification();
    EXPECT_EQ(windows->created[0]->mailNotices, 1);
    int shownPane = -1;
    // The opener is replaced by a recorder, so showPreferencesWindow(2) shows that pane 2 is
    // passed through unchanged.
    host->setPreferencesWindow([&](std::int32_t pane) { shownPane = pane; });
    app->showPreferencesWindow(2);
    EXPECT_EQ(shownPane, 2);

    // Destroying the application must leave no current host.
    app.reset();
    EXPECT_EQ(SettingsWindowHost::current(), nullptr);
}

TEST_F(AppServicesTest, PageSetupGivesTheConfirmedSetupOrNothing) {
    start();
    auto setup = std::make_shared<PrinterSetup>();
    QPageLayout layout = setup->pageLayout();
    // Landscape tells the given setup apart from the portrait default seen when nullptr is passed.
    layout.setOrientation(QPageLayout::Landscape);
    setup->setPageLayout(layout);
    // Cancelled: nothing, so the caller keeps its own.
    EXPECT_FALSE(app->App_PrintSetup(nullptr, setup));
    EXPECT_FALSE(app->App_PrintSetup(nullptr, nullptr));
    ASSERT_EQ(dialogs().pageSetupRequests.size(), 2u);
    // The dialog starts from the given setup.
    EXPECT_EQ(dialogs().pageSetupRequests[0].pageLayout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(dialogs().pageSetupRequests[1].pageLayout.orientation(), QPageLayout::Portrait);

    // The queued answer turns the printer to portrait and confirms; the same setup object comes
    // back, changed in place.
    dialogs().pageSetupAnswers.push_back([](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Portrait);
        return true;
    });
    const PrinterSetupPtr confirmed = app->App_PrintSetup(windows->created[0].data(), setup);
    EXPECT_EQ(confirmed, setup);
    EXPECT_EQ(setup->pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(dialogs().pageSetupRequests[2].parent, windows->created[0].data());
    dialogs().pageSetupAnswers.push_back([](QPrinter&) { return true; });
    // Confirmed with no setup given, a new one is made, distinct from setup.
    const PrinterSetupPtr fresh = app->App_PrintSetup(nullptr, nullptr);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, setup);
}

TEST_F(AppServicesTest, TheForceQuitLockGoesOnAndOffWithTheSystemsStatus) {
    auto presentation = std::make_shared<RecordingPresentationModeService>();
    PresentationModeService::setCurrent(presentation);
    start();
    // Each lock-on records {1, 48}, even twice in a row, and returns 0; lock-off records {0, 0}
    // and returns the service's status, here kLockRefused.
    EXPECT_EQ(app->handleForceQuit(true), 0);
    EXPECT_EQ(app->handleForceQuit(true), 0);
    presentation->status = PresentationModeService::kLockRefused;
    EXPECT_EQ(app->handleForceQuit(false), PresentationModeService::kLockRefused);
    EXPECT_EQ(presentation->calls,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 48}, {1, 48}, {0, 0}}));
    PresentationModeService::setCurrent(nullptr);
}

TEST_F(AppServicesTest, FileIconsComeInTheAskedSizeWithWhiteTransparent) {
    start();
    const FolderItemPtr file = FolderItem::fromPath(TestEnvironment::homePath() + "/icon-test.txt");
    ASSERT_TRUE(file->writeAll("text"));
    // Size 0 gives a 32-pixel icon; 64 gives 64.
    for (const auto& [size, expected] : {std::pair{0, 32}, std::pair{64, 64}}) {
        const PicturePtr icon = app->App_GetFileIcon(file, size);
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width(), expected);
        EXPECT_EQ(icon->height(), expected);
        EXPECT_TRUE(icon->transparent());
    }
}

namespace {
// The name is used both as the file name and as the Name entry; body follows Exec. An ASSERT here
// stops only this helper.
void writeDesktopFile(const QString& folder, const QString& name, const QString& body) {
    QDir().mkpath(folder);
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + body).toUtf8());
}
} // namespace

TEST_F(AppServicesTest, AMusicPlayerIsADesktopApplicationOfTheAudioPlayerCategories) {
    const QString folder = TestEnvironment::homePath() + "/player-apps";
    QDir(folder).removeRecursively();
    writeDesktopFile(folder, "a-editor.desktop", "Categories=AudioVideo;Audio;AudioEditor;\n");
    writeDesktopFile(folder, "b-hidden.desktop", "Categories=Audio;Player;\nNoDisplay=true\n");
    writeDesktopFile(folder, "c-video.desktop", "Categories=AudioVideo;Video;Player;\n");
    writeDesktopFile(folder, "d-music.desktop", "Categories=AudioVideo;Audio;Player;\n");
    writeDesktopFile(folder, "e-music.desktop", "Categories=Audio;Player;\n");
    // a-editor has no Player category, b-hidden sets NoDisplay and c-video has no Audio, which
    // leaves d-music and e-music; d-music must win. A missing folder is skipped, and a list of
    // only missing folders finds nothing.
    const FolderItemPtr found = MusicPlayerLocator::find({folder + "/missing", folder});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name(), "d-music.desktop");
    EXPECT_FALSE(MusicPlayerLocator::find({folder + "/missing"}));
}

TEST_F(AppServicesTest, TheMusicPlayerIsLocatedOnceAndRemembered) {
    // The user's applications folder is searched first.
    const QString userApplications = UserFolder::applicationData()->absolutePath() + "/applications";
    // Written before start so that opening the application finds it and stores it in the
    // preferences.
    writeDesktopFile(userApplications, "zz-player.desktop", "Categories=Audio;Player;\n");
    start();
    ASSERT_TRUE(app->App_iTunesTarget());
    EXPECT_EQ(app->App_iTunesTarget()->absolutePath(), userApplications + "/zz-player.desktop");
    ASSERT_TRUE(app->gAppPref->iTunesApp());
    EXPECT_EQ(app->gAppPref->iTunesApp()->absolutePath(), userApplications + "/zz-player.desktop");

    // The stored player is used as long as it exists, even when another would be found first.
    writeDesktopFile(userApplications, "aa-player.desktop", "Categories=Audio;Player;\n");
    app->close();
    app.reset();
    start();
    EXPECT_EQ(app->App_iTunesTarget()->name(), "zz-player.desktop");
    // The fixture clears only the support folder and the preference file, so this folder is
    // removed here.
    QDir(userApplications).removeRecursively();
}

#include "AppShellFixture.h"
#include "app/Menu.h"
#include "foundation/TarvexGlobals.h"
#include "gui/WindowList.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "storage/PackageStaging.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <functional>

namespace {
// The start-up action of the tests: it records what the start-up had done when it ran.
class StartupProbe : public Action {
public:
    using Action::Constructor;
    bool IsValid() override { return true; }
    void Execute() override {
        ++runs;
        App* app = App::current();
        soundsFolderExisted = app->am_FolderSupport && app->am_FolderSupport->child("Sounds")->isDirectory();
        documentsWhenRun = app->listOfDocuments().size();
        newTimerCaption = AppMenu::FileNewTimer()->Text();
        preferenceFileExisted = UserFolder::preferences()->child(ApplicationId() + ".plist")->exists();
        for (const QString& message : failures)
            NotifyActionErrorEvent(-50, message);
    }
    static inline int runs = 0;
    static inline bool soundsFolderExisted = false;
    static inline std::size_t documentsWhenRun = 99;
    static inline QString newTimerCaption;
    static inline bool preferenceFileExisted = false;
    // What each run reports failing.
    static inline QStringList failures;

protected:
    QString actionName() const override { return QStringLiteral("ActionShellExec"); }
};

// The probe stands in for the kind of a shell command.
void registerProbe() {
    ASSERT_TRUE(ActionFactory::registerKind<StartupProbe>(QStringLiteral("ActionShellExec")));
}

void storeStartupPreferences(bool passwordRequired, bool withAction, bool onExit = false) {
    // The preferences are written as an earlier run of the application left them.
    App earlierRun;
    registerProbe();
    const auto preferences = NewObject<AppPreferences>();
    preferences->startupPasswordRequired(passwordRequired);
    if (withAction) {
        const ActionPtr action = ActionFactory::NewAction(QStringLiteral("ActionShellExec"));
        ASSERT_TRUE(action);
        if (onExit)
            preferences->actionOnExit(action);
        else
            preferences->actionOnOpen(action);
    }
    preferences->write();
    StartupProbe::runs = 0;
    StartupProbe::documentsWhenRun = 99;
    StartupProbe::failures.clear();
}
} // namespace

class AppDocumentsTest : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        // The application registers the real kinds when it is made: the probe comes back after.
        beforeOpen = registerProbe;
    }
};

TEST_F(AppDocumentsTest, AnEmptySupportFolderOpensOneNewDocument) {
    App& application = start();
    ASSERT_TRUE(application.am_FolderSupport);
    EXPECT_EQ(application.am_FolderSupport->absolutePath(), supportPath());
    EXPECT_TRUE(supportItem("Sounds")->isDirectory());
    EXPECT_EQ(openWindows(), (std::vector<std::pair<QString, int>>{{"Tarvex Timer", 0}}));
    ASSERT_EQ(application.listOfDocuments().size(), 1u);
    EXPECT_FALSE(application.listOfDocuments()[0]->file());
    EXPECT_TRUE(quitter->exitCodes.empty());
}

TEST_F(AppDocumentsTest, TheSupportFoldersDocumentsOpenInOrderAndABrokenOneStillOpens) {
    makePackage(supportPath() + "/B", "Bravo");
    makePackage(supportPath() + "/A", "Alpha");
    QDir().mkpath(supportPath() + "/X.tmr"); // not a timer document
    QDir().mkpath(supportPath() + "/Sub/C"); // sub-folders are not searched
    makePackage(supportPath() + "/Sub/C", "Charlie");
    QFile notes(supportPath() + "/notes.txt");
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    dialogs().clear();

    App& application = start();
    ASSERT_EQ(application.listOfDocuments().size(), 3u);
    EXPECT_EQ(application.listOfDocuments()[0]->file()->name(), "A.tmr");
    EXPECT_EQ(application.listOfDocuments()[1]->file()->name(), "B.tmr");
    // The broken package showed its error and still opened, with a default status so that it can
    // be saved.
    EXPECT_EQ(dialogs().messages.size(), 1u);
    const auto broken = application.listOfDocuments()[2];
    EXPECT_TRUE(broken->data().objectAs<TimerWindowStatus>());
    EXPECT_EQ(openWindows(),
              (std::vector<std::pair<QString, int>>{
                  {"Alpha", 0}, {"Bravo", 1}, {broken->data().objectAs<TimerWindowStatus>()->title(), 2}}));
    EXPECT_EQ(windows->created[2]->document, broken);
}

TEST_F(AppDocumentsTest, TheStartupPasswordDecidesWhetherTheApplicationStarts) {
    struct Case {
        std::int32_t answer;
        bool starts;
        // Messages shown: only the box that says that the password cannot be asked.
        std::size_t messages = 0;
    };
    for (const Case& c :
         {Case{AuthorizationService::kGranted, true}, Case{AuthorizationService::kDenied, false},
          Case{AuthorizationService::kCancelled, false}, Case{AuthorizationService::kCannotAsk, false, 1}}) {
        SCOPED_TRACE(c.answer);
        QDir(supportPath()).removeRecursively();
        storeStartupPreferences(true, true);
        authorization->answer = c.answer;
        authorization->rights.clear();
        quitter->exitCodes.clear();
        windows->created.clear();
        App& application = start();
        EXPECT_EQ(authorization->rights, QStringList{AuthorizationService::applicationRight()});
        EXPECT_EQ(application.startupRefused(), !c.starts);
        EXPECT_EQ(quitter->exitCodes, c.starts ? std::vector<int>{} : std::vector<int>{0});
        EXPECT_EQ(StartupProbe::runs, c.starts ? 1 : 0);
        EXPECT_EQ(windows->created.size(), c.starts ? 1u : 0u);
        EXPECT_EQ(application.listOfDocuments().size(), c.starts ? 1u : 0u);
        EXPECT_EQ(QFileInfo(supportPath() + "/Sounds").isDir(), c.starts);
        // A refused password is no failed validation to log: there is no window yet.
        EXPECT_TRUE(logLines.isEmpty());
        EXPECT_EQ(dialogs().messages.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(dialogs().messages[0].message,
                      "The administrator's password cannot be asked on this computer.");
        }
        dialogs().messages.clear();
        app.reset();
    }
}

TEST_F(AppDocumentsTest, WithoutAPasswordNoneIsAskedAndTheStartupActionRunsBeforeTheDocuments) {
    storeStartupPreferences(false, true);
    start();
    EXPECT_TRUE(authorization->rights.isEmpty());
    EXPECT_EQ(StartupProbe::runs, 1);
    EXPECT_TRUE(StartupProbe::soundsFolderExisted);
    EXPECT_EQ(StartupProbe::documentsWhenRun, 0u);
    // The menu captions are in place by then.
    EXPECT_EQ(StartupProbe::newTimerCaption, "New Timer");
    EXPECT_EQ(windows->created.size(), 1u);
}

TEST_F(AppDocumentsTest, NewTimersAreNumberedByTheListAndIndexesAreNeverRenumbered) {
    makePackage(supportPath() + "/A", "Alpha");
    makePackage(supportPath() + "/B", "Bravo");
    start();
    // File > New Timer through its shortcut in a timer window.
    QTest::keyClick(windows->created[1].data(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(openWindows(),
              (std::vector<std::pair<QString, int>>{{"Alpha", 0}, {"Bravo", 1}, {"Tarvex Timer 3", 2}}));

    // The window of index 0 closes: the others keep their indexes, and the next new one takes the
    // last position of the shorter list.
    windows->created[0]->close();
    EXPECT_EQ(documentTitles(), (std::vector<QString>{"Bravo", "Tarvex Timer 3"}));
    app->App_CreateTimerWindow();
    EXPECT_EQ(openWindows(), (std::vector<std::pair<QString, int>>{
                                 {"Bravo", 1}, {"Tarvex Timer 3", 2}, {"Tarvex Timer 3", 2}}));
    windows->created[2]->close();
    windows->created[3]->close();
    app->App_CreateTimerWindow();
    EXPECT_EQ(openWindows().back(), (std::pair<QString, int>{"Tarvex Timer 2", 1}));
}

TEST_F(AppDocumentsTest, AfterEveryWindowClosedEachDocumentOfTheSupportFolderGetsAWindow) {
    start();
    windows->created[0]->close();
    EXPECT_TRUE(app->listOfDocuments().empty());
    // In the meantime the support folder holds three documents.
    makePackage(supportPath() + "/A", "Alpha");
    makePackage(supportPath() + "/B", "Bravo");
    makePackage(supportPath() + "/C", "Charlie");
    app->App_CreateTimerWindow();
    EXPECT_EQ(openWindows(),
              (std::vector<std::pair<QString, int>>{{"Alpha", 0}, {"Bravo", 1}, {"Charlie", 2}}));
    // So none of them counts as open without a window: closing one lets it open again.
    windows->created[3]->close();
    app->Event_OpenDocument(supportItem("B.tmr")); // open: nothing happens
    EXPECT_EQ(openWindows().size(), 2u);
    app->Event_OpenDocument(supportItem("C.tmr"));
    EXPECT_EQ(openWindows().back(), (std::pair<QString, int>{"Charlie", 2}));
    EXPECT_EQ(windows->created.size(), 5u);
}

TEST_F(AppDocumentsTest, OpenRequestsOpenEachTimerDocumentOnce) {
    start();
    const QString elsewhere = TestEnvironment::homePath() + "/Documents";
    const FolderItemPtr alpha = makePackage(elsewhere + "/Alpha", "Alpha");
    const FolderItemPtr plain = makePackage(elsewhere + "/Plain", "Plain");
    const FolderItemPtr renamed = FolderItem::fromPath(elsewhere + "/Plain.folder");
    ASSERT_TRUE(QDir().rename(plain->absolutePath(), renamed->absolutePath()));

    app->Event_OpenDocument(alpha);
    EXPECT_EQ(openWindows().back(), (std::pair<QString, int>{"Alpha", 1}));
    // Already open, also by another path to the same folder: nothing happens.
    app->Event_OpenDocument(FolderItem::fromPath(elsewhere + "/../Documents/Alpha.tmr"));
    app->Event_OpenDocument(alpha);
    // Not a timer document by its name, or not there at all: ignored.
    app->Event_OpenDocument(renamed);
    app->Event_OpenDocument(FolderItem::fromPath(elsewhere + "/Missing.tmr"));
    app->Event_OpenDocument(nullptr);
    EXPECT_EQ(openWindows().size(), 2u);
    EXPECT_EQ(app->listOfDocuments().size(), 2u);

    // Once its window closed it opens again, in a new window.
    windows->created[1]->close();
    app->Event_OpenDocument(alpha);
    EXPECT_EQ(openWindows().back(), (std::pair<QString, int>{"Alpha", 1}));
    EXPECT_EQ(windows->created.size(), 3u);
}

TEST_F(AppDocumentsTest, FileOpenLetsTheUserPickATimerDocumentFolder) {
    start();
    const FolderItemPtr alpha = makePackage(TestEnvironment::homePath() + "/Documents/Alpha", "Alpha");
    dialogs().fileAnswers = {alpha, FolderItem::fromPath(TestEnvironment::homePath()), nullptr};
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(windows->created[0].data(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs().openRequests.size(), 3u);
    const auto& request = dialogs().openRequests[0];
    EXPECT_EQ(request.filter, "Timer/Document");
    EXPECT_TRUE(request.documentFolders);
    // On the first launch the dialog starts in the Documents folder.
    ASSERT_TRUE(request.initialFolder);
    EXPECT_EQ(request.initialFolder->absolutePath(), UserFolder::documents()->absolutePath());
    // The timer document opened; the folder that is none and the cancel did nothing.
    EXPECT_EQ(openWindows(), (std::vector<std::pair<QString, int>>{{"Tarvex Timer", 0}, {"Alpha", 1}}));
}

TEST_F(AppDocumentsTest, AClosedWindowRemovesOnlyItsOwnDocument) {
    start();
    app->App_CreateTimerWindow();
    app->App_CreateTimerWindow();
    const auto documents = app->listOfDocuments();
    app->documentClosedNotification(QString());
    app->documentClosedNotification(QStringLiteral("no such uid"));
    EXPECT_EQ(app->listOfDocuments(), documents);
    app->documentClosedNotification(documents[1]->uid());
    EXPECT_EQ(app->listOfDocuments(),
              (std::vector<std::shared_ptr<AppDocument>>{documents[0], documents[2]}));
    // No window was told, and an empty list does not end the application.
    EXPECT_EQ(openWindows().size(), 3u);
    app->documentClosedNotification(documents[0]->uid());
    app->documentClosedNotification(documents[2]->uid());
    EXPECT_TRUE(app->listOfDocuments().empty());
    EXPECT_TRUE(quitter->exitCodes.empty());
}

TEST_F(AppDocumentsTest, QuittingWritesThePreferencesBeforeTheExitAction) {
    storeStartupPreferences(false, true, true);
    preferenceFile()->remove();
    // The stored preferences are gone: the exit action is set on the running application instead.
    start();
    app->gAppPref->actionOnExit(ActionFactory::NewAction(QStringLiteral("ActionShellExec")));
    EXPECT_EQ(StartupProbe::runs, 0);
    app->close();
    EXPECT_EQ(StartupProbe::runs, 1);
    EXPECT_TRUE(StartupProbe::preferenceFileExisted);
    EXPECT_TRUE(preferenceFile()->exists());
}

// The quit action's sound is heard at an ordinary quit: the quit waits, with the event loop
// running, until nothing of it plays any more, for at most kQuitActionWaitTicks. A quit without
// questions (log-out, a signal) does not wait, and one that comes during the wait ends it. Each
// question to the player here is 60 ticks later than the one before.
TEST_F(AppDocumentsTest, AnOrdinaryQuitLetsTheQuitActionsSoundBeHeard) {
    auto clock = std::make_shared<ManualClock>(1000, 0.0);
    Clock::setCurrent(clock);
    auto player = std::make_shared<RecordingAlertSoundPlayer>();
    AlertSoundPlayer::setCurrent(player);
    const struct {
        const char* name;
        bool withoutQuestions;
        int signalAt;    // the question during which a signal comes; 0 for none
        int soundEndsAt; // the question that finds the sound ended; 0 for never
        int asked;
    } cases[] = {
        {"an ordinary quit waits for the sound", false, 0, 3, 3},
        {"a quit without questions cuts it short", true, 0, 3, 1},
        {"a signal during the wait ends it", false, 2, 0, 2},
        {"a sound that does not end holds the quit 10 s at most", false, 0, 0, 10},
    };
    ASSERT_EQ(App::kQuitActionWaitTicks, 600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        app->gAppPref->actionOnExit(ActionFactory::NewAction(QStringLiteral("ActionShellExec")));
        StartupProbe::runs = 0;
        int asked = 0;
        player->stillPlaying = [&] {
            ++asked;
            clock->advanceTicks(60);
            if (asked == c.signalAt)
                app->quitWithoutQuestions();
            return c.soundEndsAt == 0 || asked < c.soundEndsAt;
        };
        if (c.withoutQuestions)
            app->quitWithoutQuestions();
        app->close();
        EXPECT_EQ(StartupProbe::runs, 1);
        EXPECT_EQ(asked, c.asked);
        player->stillPlaying = nullptr;
        app.reset();
    }
    AlertSoundPlayer::setCurrent(nullptr);
    Clock::setCurrent(nullptr);
}

TEST_F(AppDocumentsTest, WhatTheStartupActionReportsFailingGoesToTheFrontmostTimerWindowOnceItIsOpen) {
    makePackage(supportPath() + "/A", "Alpha");
    makePackage(supportPath() + "/B", "Bravo");
    storeStartupPreferences(false, true);
    StartupProbe::failures = {"osascript is not installed on this computer.", "and a second report"};
    start();
    EXPECT_EQ(StartupProbe::documentsWhenRun, 0u);
    ASSERT_EQ(windows->created.size(), 2u);
    auto* front = dynamic_cast<RecordingTimerWindows::TimerWindow*>(WindowList::at(0));
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->actionFailures, StartupProbe::failures);
    for (const auto& window : windows->created) {
        if (window != front) {
            EXPECT_TRUE(window->actionFailures.isEmpty());
        }
    }
    EXPECT_TRUE(logLines.isEmpty());
    StartupProbe::failures.clear();
}

TEST_F(AppDocumentsTest, WhatTheQuitActionReportsFailingGoesToTheSystemLogOnceEveryWindowHasClosed) {
    start();
    app->gAppPref->actionOnExit(ActionFactory::NewAction(QStringLiteral("ActionShellExec")));
    StartupProbe::failures = {"There is no sound output on this computer."};
    // At a quit the windows have closed (and written their logs) before the quit action runs.
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(WindowList::count(), 0);
    app->close();
    EXPECT_EQ(logLines, QStringList{"Tarvex Timer: There is no sound output on this computer."});
    StartupProbe::failures.clear();
}

// A save of a support-folder document cut short between its two moves leaves no package, only the
// new one and the old one beside its place: the start puts the new one back, opens it, and removes
// the old one.
TEST_F(AppDocumentsTest, ADocumentWhoseSaveWasCutShortBetweenItsMovesOpensAtTheStart) {
    makePackage(supportPath() + "/New", "Saved");
    makePackage(supportPath() + "/Old", "Before");
    const QString left = supportPath() + "/.TimerInfo.tmr.saving-NeW123";
    ASSERT_TRUE(QDir().rename(supportPath() + "/New.tmr", left));
    ASSERT_TRUE(QDir().rename(supportPath() + "/Old.tmr", left + ".previous"));

    start();

    EXPECT_EQ(openWindows(), (std::vector<std::pair<QString, int>>{{"Saved", 0}}));
    ASSERT_EQ(app->listOfDocuments().size(), 1u);
    ASSERT_TRUE(app->listOfDocuments()[0]->file());
    EXPECT_EQ(app->listOfDocuments()[0]->file()->name(), "TimerInfo.tmr");
    EXPECT_EQ(
        QDir(supportPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{"Sounds", "TimerInfo.tmr"}));
    EXPECT_EQ(logLines.filter("put back").size(), 1) << logLines.join('\n').toStdString();
}

// A document kept outside the support folder, whose save on a file system that cannot exchange two
// folders was cut short between its moves or had both its move in and its move back refused: the
// package is missing and its complete copy lies hidden beside it. Opened by its path, as the command
// line and the bus's Open do, that copy goes back and opens, and nothing else stays beside it.
TEST_F(AppDocumentsTest, ADocumentElsewhereWhoseSaveWasCutShortOpensByItsPath) {
    struct Stop {};
    struct Case {
        const char* what;
        std::function<void()> afterMovedAside;
        std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> moveRefused;
    };
    int moves = 0;
    const Case cases[] = {
        {"killed between the moves", [] { throw Stop{}; }, {}},
        {"the move in and the move back refused",
         {},
         [&moves](const std::filesystem::path&, const std::filesystem::path&) { return ++moves > 1; }},
    };
    start();
    const QString folder = TestEnvironment::homePath() + "/Elsewhere";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        const FolderItemPtr package = makePackage(folder + "/Kept", "Before");
        {
            const auto document = NewObject<AppDocument>(package);
            document->data().objectAs<TimerWindowStatus>()->title("Saved");
            moves = 0;
            PackageStaging::Faults faults;
            faults.exchangeRefused = true;
            faults.afterMovedAside = c.afterMovedAside;
            faults.moveRefused = c.moveRefused;
            PackageStaging::setFaults(faults);
            try {
                EXPECT_FALSE(document->store(Variant(package)));
            } catch (const Stop&) {
            }
            PackageStaging::setFaults({});
        }
        ASSERT_FALSE(package->exists());
        ASSERT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);

        app->Event_OpenDocument(FolderItem::fromPath(folder + "/Kept.tmr"));

        ASSERT_FALSE(openWindows().empty());
        EXPECT_EQ(openWindows().back().first, "Saved");
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Kept.tmr"});
        windows->created.back()->close();
    }
    QDir(folder).removeRecursively();
}

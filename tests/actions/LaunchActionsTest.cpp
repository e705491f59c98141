/*
 * Checks the two launch kinds: ActionLaunch for applications and ActionLaunchDocument for
 * documents. The fixture registers both kinds and installs a recording command runner and a
 * recording process service. It also uses the recording URL opener that the test main installs, so
 * starts, desktop opens and bring-to-front requests are all captured instead of done. Desktop
 * files and executables started by ActionLaunch go to the runner as argument lists. Other items,
 * and every document, go to the opener. A failure is reported once as code -50. With FORE off, a
 * single-shot timer later brings this application back to the front.
 */
#include "actions/ActionLaunch.h"
#include "actions/ActionLaunchDocument.h"
#include "actions/ApplicationFiles.h"
#include "actions/CommandRunner.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/OwnApplication.h"
#include "actions/OwnProcessSetup.h"
#include "actions/RecordingCommandRunner.h"
#include "actions/SteppingClock.h"
#include "macsys/ProcessService.h"
#include "macsys/RecordingProcessService.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UserFolder.h"
#include "timers/ActionTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

class LaunchActionsTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // Both kinds must be registered before kind() can make them through
        // ActionFactory::NewAction.
        ASSERT_TRUE(ActionFactory::registerKind<ActionLaunch>("ActionLaunch"));
        ASSERT_TRUE(ActionFactory::registerKind<ActionLaunchDocument>("ActionLaunchDocument"));
        runner = std::make_shared<RecordingCommandRunner>();
        CommandRunner::setCurrent(runner);
        // installOwnProcess gives the recording process service that the bring-to-front checks
        // read.
        processes = installOwnProcess();
        // The opener is shared with the whole test program, so its log is cleared and its answer
        // reset to success here, and again in TearDown.
        opener = dynamic_cast<RecordingUrlOpener*>(&UrlOpener::current());
        ASSERT_NE(opener, nullptr) << "the test main installs a recording opener";
        opener->urls.clear();
        opener->answer = true;
    }
    void TearDown() override {
        // A bring-to-front still pending must not fire in a later test.
        delete pendingFront();
        opener->answer = true;
        opener->urls.clear();
        // A fresh recorder replaces the one installed in SetUp, so bring-to-front records do not
        // carry over into other tests.
        ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
        CommandRunner::setCurrent(nullptr);
        ActionFixture::TearDown();
    }

    // The file is written, and then its mode is set to exactly the given permissions. By default
    // it is owner read and write only, so it is not executable.
    FolderItemPtr makeFile(const QString& name, const QByteArray& content = "text",
                           QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                                  QFileDevice::WriteOwner) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        EXPECT_TRUE(file->writeAll(content));
        QFile::setPermissions(file->absolutePath(), permissions);
        return file;
    }
    FolderItemPtr makeProgram(const QString& name) {
        // Owner read and execute, with no write, is enough for the file to count as a program
        // here.
        return makeFile(name, "#!/bin/sh\n", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    FolderItemPtr makeDesktopFile(const QString& name, const QString& exec) {
        // Name=Test is what shownName returns for a desktop file in the last test.
        return makeFile(name, ("[Desktop Entry]\nType=Application\nName=Test\nExec=" + exec + "\n").toUtf8());
    }
    // URL is set only when there is a target, so a null target leaves the action without one and
    // invalid.
    ActionPtr kind(const QString& name, const FolderItemPtr& target) {
        const ActionPtr action = ActionFactory::NewAction(name);
        EXPECT_NE(action, nullptr);
        if (action && target)
            action->Parameter("URL", target->absolutePath());
        return action;
    }

    // The single-shot timer of a pending bring-to-front; nullptr when none is pending.
    static QTimer* pendingFront() {
        // Only direct children of the application are searched, by the name OwnApplication gives
        // its timer.
        return QCoreApplication::instance()->findChild<QTimer*>(OwnApplication::kDelayedFrontTimer,
                                                                Qt::FindDirectChildrenOnly);
    }

    QTemporaryDir folder;
    std::shared_ptr<RecordingCommandRunner> runner;
    std::shared_ptr<RecordingProcessService> processes;
    RecordingUrlOpener* opener = nullptr;
};

// Both kinds share the common keys and add FORE, a Boolean that is true by default. Without a URL
// an action is invalid, with an empty description and shell equivalent.
TEST_F(LaunchActionsTest, BothKindsAreMadeDescribedCopiedAndStored) {
    const struct {
        const char* name;
        const char* description;
    } kinds[] = {{"ActionLaunch", "Launch ^0"}, {"ActionLaunchDocument", "Open document ^0"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const ActionPtr empty = kind(k.name, nullptr);
        EXPECT_EQ(empty->Name(), k.name);
        EXPECT_EQ(keysOf(*empty), kCommonKeys + QStringList{"FORE"});
        EXPECT_EQ(empty->Parameter("FORE").kind(), VariantKind::Boolean);
        EXPECT_TRUE(empty->Parameter("FORE").toBool());
        EXPECT_TRUE(empty->HasGUI());
        EXPECT_FALSE(empty->IsValid());
        EXPECT_EQ(empty->ActionDescription(), "");
        EXPECT_EQ(empty->ShellEquivalent(), "");
        EXPECT_FALSE(ActionFactory::IsActionRequiringQuit(empty));

        // The name holds an apostrophe and "^0", which checks both the shell quoting and that the
        // name is inserted into the description only once.
        const FolderItemPtr target = makeFile("Text Edit's ^0.app");
        const ActionPtr action = kind(k.name, target);
        EXPECT_TRUE(action->IsValid());
        EXPECT_EQ(action->ShellEquivalent(), "open " + target->shellPath());
        // The name is inserted once; the "^0" inside it stays.
        EXPECT_EQ(action->ActionDescription(),
                  QString(k.description).replace("^0", "\"Text Edit's ^0.app\""));

        // FORE is set to false so that the copy and the stored form can be seen to keep a value
        // other than the default.
        action->Parameter("FORE", false);
        const ActionPtr copy = ActionFactory::NewActionCopy(action);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), k.name);
        EXPECT_FALSE(copy->Parameter("FORE").toBool());

        const ActionPtr back = throughElementForm(action);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Name(), k.name);
        // After the element form is read back, FORE is a String and no longer a Boolean, yet
        // toBool still gives false, so code reading FORE must not depend on its kind.
        EXPECT_EQ(back->Parameter("FORE").kind(), VariantKind::String);
        EXPECT_FALSE(back->Parameter("FORE").toBool());
        EXPECT_EQ(back->ShellEquivalent(), action->ShellEquivalent());
    }
}

TEST_F(LaunchActionsTest, ApplicationsStartWithArgumentListsAndOtherItemsOpenOnTheDesktop) {
    const FolderItemPtr desktop = makeDesktopFile("editor.desktop", "\"/opt/an editor/bin/edit\" --new %U");
    // The program's name contains "; rm -rf x", to show that it is started as a single path and
    // not read as a shell command.
    const FolderItemPtr program = makeProgram("tool; rm -rf x");
    // A plain file whose name only looks like an application's is opened on the desktop, not
    // started.
    const FolderItemPtr named = makeFile("my.application notes.txt");

    for (const FolderItemPtr& target : {desktop, program, named}) {
        const ActionPtr action = kind("ActionLaunch", target);
        ErrorLog errors;
        errors.attach(*action);
        action->Execute();
        EXPECT_TRUE(errors.reports.isEmpty()) << target->name().toStdString();
    }
    EXPECT_TRUE(runner->commands.empty()) << "launching waits for nothing";
    // The desktop file and the program are started; the plain file makes the third launch, which
    // is the one opener URL.
    ASSERT_EQ(runner->detached.size(), 2u);
    EXPECT_EQ(runner->detached[0].program, "/opt/an editor/bin/edit");
    EXPECT_EQ(runner->detached[0].arguments, QStringList{"--new"});
    EXPECT_EQ(runner->detached[1].program, program->absolutePath());
    EXPECT_TRUE(runner->detached[1].arguments.isEmpty());
    // The program runs from the temporary folder that holds it.
    EXPECT_EQ(runner->detached[1].workingDirectory, folder.path());
    ASSERT_EQ(opener->urls.size(), 1u);
    EXPECT_EQ(opener->urls[0], QUrl::fromLocalFile(named->absolutePath()));
}

// Even an executable script, chosen as a document, goes to the opener and never to the runner.
TEST_F(LaunchActionsTest, DocumentsAlwaysOpenThroughTheDesktopEvenWhenExecutable) {
    const FolderItemPtr script = makeProgram("notes.sh");
    const ActionPtr action = kind("ActionLaunchDocument", script);
    action->Execute();
    EXPECT_TRUE(runner->detached.empty());
    ASSERT_EQ(opener->urls.size(), 1u);
    EXPECT_EQ(opener->urls[0], QUrl::fromLocalFile(script->absolutePath()));
}

TEST_F(LaunchActionsTest, FailuresAreReportedAndNothingIsTakenForSuccess) {
    const struct {
        const char* kind;
        FolderItemPtr target;
        bool startFails;
        bool openFails;
    } cases[] = {
        {"ActionLaunch", FolderItem::fromPath(folder.path() + "/deleted.desktop"), false, false},
        {"ActionLaunchDocument", nullptr, false, false},
        {"ActionLaunch", makeDesktopFile("broken.desktop", "app \"unclosed"), false, false},
        {"ActionLaunch", makeProgram("refused"), true, false},
        {"ActionLaunch", makeFile("x.app.txt"), false, true},
        {"ActionLaunchDocument", makeFile("letter.txt"), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + (c.target ? c.target->name().toStdString() : "none"));
        // Only the step a case names is made to fail. The other cases fail on their own: a missing
        // file, no target, or an Exec with an unclosed quote.
        runner->detachedResult = !c.startFails;
        opener->answer = !c.openFails;
        const ActionPtr action = kind(c.kind, c.target);
        // FORE is off in every case, the setting under which a successful launch would schedule a
        // bring-to-front.
        action->Parameter("FORE", false);
        ErrorLog errors;
        errors.attach(*action);
        action->Execute();
        // Each failure must give exactly one report, -50 "Invalid Action Parameter(s)", and never
        // silent success.
        EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    }
    // No failed launch hands the front back.
    EXPECT_TRUE(processes->broughtToFront.empty());
}

// With "FORE" off this application comes back to the front 240 ticks (4 s) after the launch, on a
// single-shot timer: nothing holds the event loop meanwhile, so every timer of every window keeps
// its time and the windows redraw.
TEST_F(LaunchActionsTest, ForeFalseBringsThisApplicationBackFourSecondsLaterWithoutHoldingTheLoop) {
    // Every read of the stepping clock adds to mTicks, so a count of zero proves the launch never
    // read it.
    auto stepping = std::make_shared<SteppingClock>();
    Clock::setCurrent(stepping);
    const ActionPtr action = kind("ActionLaunchDocument", makeFile("letter.txt"));

    action->Execute();
    EXPECT_EQ(pendingFront(), nullptr) << "FORE true: nothing follows";

    // The string "False" also turns FORE off, the same form FORE takes after being read back from
    // its element form.
    action->Parameter("FORE", "False");
    action->Execute();
    EXPECT_EQ(stepping->mTicks, 0) << "no wait: the clock is not even read";
    EXPECT_TRUE(processes->broughtToFront.empty());
    QTimer* const front = pendingFront();
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->isSingleShot());
    EXPECT_TRUE(front->isActive());
    // The 4 s wait is held by the timer's interval, 4000 ms.
    EXPECT_EQ(front->interval(), 4000);

    // A second launch before then moves the one bring-to-front to 4 s after itself.
    bool eventRan = false;
    // A zero-delay timer firing during processEvents shows that the event loop is not held while
    // the bring-to-front is pending.
    QTimer::singleShot(0, [&] { eventRan = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(eventRan);
    action->Execute();
    // The same timer is restarted instead of a second one being made, and nothing has been brought
    // to the front yet.
    EXPECT_EQ(pendingFront(), front);
    EXPECT_EQ(processes->broughtToFront.size(), 0u);

    // Its time come (here at once), this application is brought to the front once.
    front->start(0);
    QCoreApplication::processEvents();
    // The timer removes itself with a deferred delete, which processEvents does not carry out
    // here, so DeferredDelete events are sent explicitly before checking that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>{ownPid()});
    EXPECT_EQ(pendingFront(), nullptr);

    // A desktop that refuses leaves nothing pending.
    processes->frontResult = false;
    action->Execute();
    ASSERT_NE(pendingFront(), nullptr);
    pendingFront()->start(0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(processes->broughtToFront, std::vector<qint64>({ownPid(), ownPid()}));
    EXPECT_EQ(pendingFront(), nullptr);
}

// The ActionLaunch chooser has an application title and ApplicationFiles::chooserFilter(). The
// ActionLaunchDocument chooser has no filter and opens in the user's documents folder. An accepted
// pick replaces URL; a rejected pick leaves it unchanged and shows one message.
TEST_F(LaunchActionsTest, ChoosersAcceptApplicationsOrDocuments) {
    const FolderItemPtr desktop = makeDesktopFile("mail.desktop", "mail");
    const FolderItemPtr program = makeProgram("runner");
    // The kind of the file decides, never a name that looks like an application's.
    const FolderItemPtr appNamed = makeFile("my.application notes.txt");
    const FolderItemPtr appFolder = FolderItem::fromPath(folder.path() + "/Player.app");
    ASSERT_TRUE(appFolder->createAsFolder());
    const FolderItemPtr desktopFolder = FolderItem::fromPath(folder.path() + "/tool.desktop");
    ASSERT_TRUE(desktopFolder->createAsFolder());
    const FolderItemPtr document = makeFile("letter.odt");
    const struct {
        FolderItemPtr pick;
        bool application;
    } cases[] = {{desktop, true},    {program, true},        {appNamed, false},
                 {appFolder, false}, {desktopFolder, false}, {document, false}};

    for (const auto& c : cases) {
        for (const char* kindName : {"ActionLaunch", "ActionLaunchDocument"}) {
            const bool wantsApplication = QString(kindName) == "ActionLaunch";
            SCOPED_TRACE(std::string(kindName) + " " + c.pick->name().toStdString());
            // Each round begins from a known URL, so a rejected pick shows up as that URL left
            // unchanged.
            const FolderItemPtr previous = makeFile("previous");
            const ActionPtr action = kind(kindName, previous);
            dialogs().clear();
            // The queued answer is what the open dialog returns for the chooser's request.
            dialogs().fileAnswers.push_back(c.pick);
            action->ActionDialog_SelectTarget();
            ASSERT_EQ(dialogs().openRequests.size(), 1u);
            const auto& request = dialogs().openRequests[0];
            if (wantsApplication) {
                EXPECT_EQ(request.title, "Please locate the application to launch");
                EXPECT_EQ(request.filter, ApplicationFiles::chooserFilter());
            } else {
                EXPECT_EQ(request.title, "Please locate the document to launch");
                EXPECT_EQ(request.filter, "");
                ASSERT_NE(request.initialFolder, nullptr);
                EXPECT_EQ(request.initialFolder->absolutePath(), UserFolder::documents()->absolutePath());
            }
            // A pick is accepted exactly when its kind matches the action. Only the desktop file
            // and the executable count as applications; a folder named like an application, or a
            // file whose name only looks like one, does not.
            const bool accepted = c.application == wantsApplication;
            EXPECT_EQ(action->Parameter("URL").toString(),
                      accepted ? c.pick->absolutePath() : previous->absolutePath());
            EXPECT_EQ(dialogs().messages.size(), accepted ? 0u : 1u);
            // Choosing a target never changes FORE.
            EXPECT_TRUE(action->Parameter("FORE").toBool());
        }
    }
}

// shownName takes the desktop entry's Name, or else the file name without ".desktop". displayName,
// the name an application is quit by, drops ".desktop" from desktop files only. Programs and
// documents keep their whole file name in both.
TEST_F(LaunchActionsTest, ApplicationsAreShownByTheirDesktopNameAndQuitByTheirFileName) {
    const struct {
        FolderItemPtr item;
        QString shown, quitName;
    } cases[] = {
        {makeDesktopFile("org.example.Editor.desktop", "edit"), "Test", "org.example.Editor"},
        {makeFile("nameless.desktop", "[Desktop Entry]\nExec=x\n"), "nameless", "nameless"},
        {makeProgram("runner"), "runner", "runner"},
        {makeFile("letter.odt"), "letter.odt", "letter.odt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item->name().toStdString());
        EXPECT_EQ(ApplicationFiles::shownName(*c.item), c.shown);
        EXPECT_EQ(ApplicationFiles::displayName(*c.item), c.quitName);
    }
}

} // namespace

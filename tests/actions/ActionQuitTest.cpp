#include "actions/ActionQuitApp.h"
#include "actions/ActionQuitTimer.h"
#include "actions/CommandRunner.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/RecordingCommandRunner.h"
#include "macsys/ProcessService.h"
#include "macsys/RecordingProcessService.h"
#include "platform/ApplicationQuitter.h"
#include "platform/RecordingApplicationQuitter.h"
#include "timers/ActionTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

class ActionQuitTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        ASSERT_TRUE(ActionFactory::registerKind<ActionQuitApp>("ActionQuitApp"));
        ASSERT_TRUE(
            ActionFactory::registerKind<ActionQuitTimer>("ActionQuitTimer", ActionFactory::RequiresQuit));
        processes = std::make_shared<RecordingProcessService>();
        ProcessService::setCurrent(processes);
        quitter = std::make_shared<RecordingApplicationQuitter>();
        ApplicationQuitter::setCurrent(quitter);
        // Nothing here may run a program: the runner would see it.
        runner = std::make_shared<RecordingCommandRunner>();
        CommandRunner::setCurrent(runner);
        ActionFactory::setQuitSilentlyHandler([this] { ++quitSilentlyCount; });
        action = NewObject<ActionQuitApp>();
        errors.attach(*action);
    }
    void TearDown() override {
        EXPECT_TRUE(runner->commands.empty());
        CommandRunner::setCurrent(nullptr);
        ApplicationQuitter::setCurrent(nullptr);
        ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
        ActionFixture::TearDown();
    }

    FolderItemPtr makeFile(const QString& name, bool executable) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        file->writeAll("#!/bin/true\n");
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        QFile::setPermissions(file->absolutePath(), permissions);
        return file;
    }
    // The user picks item in the next file dialog (nil: cancels).
    void pick(const FolderItemPtr& item) { dialogs().fileAnswers.push_back(item); }

    QTemporaryDir folder;
    std::shared_ptr<RecordingProcessService> processes;
    std::shared_ptr<RecordingApplicationQuitter> quitter;
    std::shared_ptr<RecordingCommandRunner> runner;
    std::shared_ptr<ActionQuitApp> action;
    ErrorLog errors;
    int quitSilentlyCount = 0;
};

TEST_F(ActionQuitTest, ANewQuitAppActionNamesNoApplicationAndIsInvalid) {
    const ActionPtr made = ActionFactory::NewAction("ActionQuitApp");
    ASSERT_NE(std::dynamic_pointer_cast<ActionQuitApp>(made), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<ActionQuitTimer>(made), nullptr);
    QStringList keys = kCommonKeys;
    keys << "APPL"
         << "SIGN";
    EXPECT_EQ(keysOf(*made), keys);
    EXPECT_EQ(made->Parameter("APPL"), Variant(QString()));
    EXPECT_EQ(made->Parameter("SIGN"), Variant(QString()));
    EXPECT_FALSE(made->IsValid());
    EXPECT_TRUE(made->HasGUI());
    EXPECT_EQ(made->ActionDescription(), "Quit the selected application");
    EXPECT_EQ(made->ShellEquivalent(), "");
    EXPECT_FALSE(ActionFactory::IsActionRequiringQuit(made));
}

TEST_F(ActionQuitTest, ValidityFollowsTheCreatorAndTheDescriptionTheUnquotedName) {
    action->Parameter("APPL", "gedit");
    EXPECT_FALSE(action->IsValid());
    EXPECT_EQ(action->ActionDescription(), "Quit gedit");
    action->Parameter("SIGN", "gedit");
    // The application file is not looked at: a deleted one still quits by name.
    action->Parameter("URL", folder.path() + "/gone");
    EXPECT_TRUE(action->IsValid());
    EXPECT_EQ(action->ActionTarget(), nullptr);
}

TEST_F(ActionQuitTest, ExecuteSendsTheEndSignalToEveryProcessOfTheNamedApplication) {
    processes->processList = {{101, {"gedit"}}, {102, {"bash"}}, {103, {"GEDIT", "python3"}}};
    action->Parameter("APPL", "gedit");
    action->Parameter("SIGN", "gedit");
    ActionFactory::ActionExecute(action);
    EXPECT_EQ(processes->terminated, std::vector<qint64>({101, 103}));
    EXPECT_EQ(quitSilentlyCount, 0);
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ActionQuitTest, NamesWithQuotesAndBlanksAreMatchedAsTheyAre) {
    const QString odd = QStringLiteral("it's \"odd\"; rm -rf ~");
    processes->processList = {{7, {odd}}, {8, {"it's"}}, {9, {"rm"}}};
    action->Parameter("APPL", odd);
    action->Execute();
    EXPECT_EQ(processes->terminated, std::vector<qint64>({7}));
}

TEST_F(ActionQuitTest, NoProcessARefusedSignalOrAnEmptyNameGoUnreported) {
    processes->processList = {{5, {"gedit"}}};
    processes->terminateResult = false;
    action->Parameter("APPL", "gedit");
    action->Execute();
    EXPECT_EQ(processes->terminated, std::vector<qint64>({5}));

    for (const QString& name : {QString("firefox"), QString()}) {
        processes->terminated.clear();
        action->Parameter("APPL", name);
        // An invalid action called directly runs all the same.
        action->Execute();
        EXPECT_TRUE(processes->terminated.empty());
    }
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ActionQuitTest, ChoosingAProgramOrADesktopFileSetsUrlCreatorAndName) {
    struct Case {
        QString file;
        bool executable;
        QString creator;
    };
    const Case cases[] = {
        {"gedit", true, "gedit"},
        {"org.gnome.Calculator.desktop", false, "org.gnome.Calculator"},
        {"Thing.AppImage", true, "Thing.AppImage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const auto fresh = NewObject<ActionQuitApp>();
        const FolderItemPtr file = makeFile(c.file, c.executable);
        pick(file);
        fresh->ActionDialog_SelectTarget();
        EXPECT_EQ(fresh->Parameter("URL").toString(), file->absolutePath());
        EXPECT_EQ(fresh->Parameter("SIGN").toString(), c.creator);
        EXPECT_EQ(fresh->Parameter("APPL").toString(), c.creator);
        EXPECT_TRUE(fresh->IsValid());
        EXPECT_EQ(fresh->ActionDescription(), "Quit " + c.creator);
    }
    ASSERT_EQ(dialogs().openRequests.size(), 3u);
    EXPECT_EQ(dialogs().openRequests.front().title, "Please locate the application to quit");
    EXPECT_TRUE(dialogs().openRequests.front().filter.contains("application/x-desktop"));
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(ActionQuitTest, ABundleFolderIsNoApplicationButOneNamedBeforeGivesItsCreatorCode) {
    const FolderItemPtr bundle = FolderItem::fromPath(folder.path() + "/Thing.app");
    ASSERT_TRUE(bundle->createAsFolder());
    bundle->child("Info.plist")
        ->writeAll("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>CFBundlePackageType</key><string>APPL</string>"
                   "<key>CFBundleSignature</key><string>THNG</string></dict></plist>\n");
    pick(bundle);
    action->ActionDialog_SelectTarget();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(action->Parameter("URL").toString(), "");

    // A document written elsewhere may name such a folder: its data still follows it.
    action->Parameter("URL", bundle->absolutePath());
    pick(nullptr);
    action->ActionDialog_SelectTarget();
    EXPECT_EQ(action->Parameter("URL").toString(), bundle->absolutePath());
    EXPECT_EQ(action->Parameter("SIGN").toString(), "THNG");
    EXPECT_EQ(action->Parameter("APPL").toString(), "Thing.app");
}

TEST_F(ActionQuitTest, ARefusedPickShowsTheMessageAndChangesNothing) {
    const FolderItemPtr previous = makeFile("gedit", true);
    action->Parameter("URL", previous->absolutePath());
    action->Parameter("APPL", "gedit");
    action->Parameter("SIGN", "gedit");
    // A name that looks like an application's makes no file one.
    for (const char* name : {"notes.txt", "Thing.app", "Player.AppImage"}) {
        SCOPED_TRACE(name);
        dialogs().clear();
        pick(makeFile(name, false));
        action->ActionDialog_SelectTarget();
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages.front().message, "This is not the right kind of file");
        EXPECT_EQ(action->Parameter("URL").toString(), previous->absolutePath());
        EXPECT_EQ(action->Parameter("APPL").toString(), "gedit");
        EXPECT_EQ(action->Parameter("SIGN").toString(), "gedit");
    }
}

TEST_F(ActionQuitTest, CancellingWhileTheChosenApplicationIsGoneEmptiesOnlyTheUrl) {
    action->Parameter("URL", folder.path() + "/gone");
    action->Parameter("APPL", "gone");
    action->Parameter("SIGN", "gone");
    pick(nullptr);
    action->ActionDialog_SelectTarget();
    EXPECT_EQ(action->Parameter("URL").toString(), "");
    EXPECT_EQ(action->Parameter("APPL").toString(), "gone");
    EXPECT_TRUE(action->IsValid());

    // With an empty "URL" a cancel changes nothing more.
    pick(nullptr);
    action->ActionDialog_SelectTarget();
    EXPECT_EQ(action->Parameter("SIGN").toString(), "gone");
}

TEST_F(ActionQuitTest, ANewQuitTimerActionNamesThisApplicationAndIsValid) {
    const ActionPtr made = ActionFactory::NewAction("ActionQuitTimer");
    ASSERT_NE(std::dynamic_pointer_cast<ActionQuitTimer>(made), nullptr);
    QStringList keys = kCommonKeys;
    keys << "APPL"
         << "SIGN";
    EXPECT_EQ(keysOf(*made), keys);
    EXPECT_EQ(made->Parameter("URL").toString(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(made->Parameter("APPL").toString(), "Tarvex Timer");
    EXPECT_EQ(made->Parameter("SIGN").toString(), "APPL");
    EXPECT_TRUE(made->IsValid());
    EXPECT_FALSE(made->HasGUI());
    EXPECT_EQ(made->ActionDescription(), "Quit Tarvex Timer");
    EXPECT_EQ(made->ActionTarget()->absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_TRUE(ActionFactory::IsActionRequiringQuit(made));

    made->ActionDialog_SelectTarget();
    EXPECT_TRUE(dialogs().openRequests.empty());
}

TEST_F(ActionQuitTest, QuitTimerQuitsThisApplicationAndOnlyTheRunPathQuitsSilently) {
    processes->processList = {{1, {"Tarvex Timer"}}};
    const ActionPtr timerQuit = ActionFactory::NewAction("ActionQuitTimer");
    timerQuit->Execute();
    EXPECT_EQ(quitter->exitCodes, std::vector<int>({0}));
    EXPECT_EQ(quitSilentlyCount, 0);

    quitter->onQuit = [this] { EXPECT_EQ(quitSilentlyCount, 1); };
    ActionFactory::ActionExecute(timerQuit);
    EXPECT_EQ(quitter->exitCodes, std::vector<int>({0, 0}));
    EXPECT_EQ(quitSilentlyCount, 1);
    // Never through another application's road.
    EXPECT_TRUE(processes->terminated.empty());
}

TEST_F(ActionQuitTest, CopiesAndReloadedActionsKeepTheStoredApplication) {
    action->Parameter("URL", "/usr/bin/gedit");
    action->Parameter("APPL", "gedit");
    action->Parameter("SIGN", "gedit");
    const ActionPtr timerQuit = ActionFactory::NewAction("ActionQuitTimer");
    timerQuit->Parameter("URL", "/opt/old");
    timerQuit->Parameter("APPL", "Old Name");

    for (const ActionPtr& source : {ActionPtr(action), timerQuit}) {
        SCOPED_TRACE(source->Name().toStdString());
        for (const ActionPtr& other : {ActionFactory::NewActionCopy(source), throughElementForm(source)}) {
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->Name(), source->Name());
            EXPECT_EQ(keysOf(*other), keysOf(*source));
            for (const char* key : {"URL", "APPL", "SIGN"})
                EXPECT_EQ(other->Parameter(key).toString(), source->Parameter(key).toString()) << key;
            EXPECT_TRUE(other->IsValid());
        }
    }
}

TEST_F(ActionQuitTest, AnEmptyCreatorIsCopiedButAReloadedQuitTimerKeepsItsOwn) {
    const ActionPtr timerQuit = ActionFactory::NewAction("ActionQuitTimer");
    timerQuit->Parameter("SIGN", "");
    EXPECT_FALSE(ActionFactory::NewActionCopy(timerQuit)->IsValid());
    // An empty text has no content in the element form, so the constructor's value stays.
    const ActionPtr reloaded = throughElementForm(timerQuit);
    EXPECT_EQ(reloaded->Parameter("SIGN").toString(), "APPL");
    EXPECT_TRUE(reloaded->IsValid());
}

} // namespace

/*
 * Tests the AppleScript, Automator and shell-script actions, registered under the kind names
 * ActionASExec, ActionAutomatorExec and ActionShellExec. A RecordingCommandRunner captures each
 * ProgramCommand and answers which programs are installed, so most tests compare the program,
 * arguments and time limit without running anything; one test removes the runner so that /bin/sh
 * runs a real script. Targets are files and folders made in a temporary folder. The chooser tests
 * queue answers in the fixture's dialogs recording and check what was asked and shown.
 */
#include "actions/ActionExecAutomator.h"
#include "actions/ActionExecScript.h"
#include "actions/ActionSHExec.h"
#include "actions/CommandRunner.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/RecordingCommandRunner.h"
#include "timers/ActionTestSupport.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

class ScriptActionsTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        ASSERT_TRUE(ActionFactory::registerKind<ActionExecScript>("ActionASExec"));
        ASSERT_TRUE(ActionFactory::registerKind<ActionExecAutomator>("ActionAutomatorExec"));
        ASSERT_TRUE(ActionFactory::registerKind<ActionSHExec>("ActionShellExec"));
        // Every command of every test goes to this recording unless a test replaces it.
        runner = std::make_shared<RecordingCommandRunner>();
        CommandRunner::setCurrent(runner);
    }
    void TearDown() override {
        CommandRunner::setCurrent(nullptr);
        ActionFixture::TearDown();
    }

    // Writes a shebang line, then sets the mode; by default only the owner may read and write, so
    // the file is not executable.
    FolderItemPtr makeFile(const QString& name,
                           QFileDevice::Permissions permissions = QFileDevice::ReadOwner |
                                                                  QFileDevice::WriteOwner) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        EXPECT_TRUE(file->writeAll("#!/bin/sh\n"));
        QFile::setPermissions(file->absolutePath(), permissions);
        return file;
    }
    FolderItemPtr makeFolder(const QString& name) {
        const FolderItemPtr item = FolderItem::fromPath(folder.path() + "/" + name);
        EXPECT_TRUE(item->createAsFolder());
        return item;
    }
    // With a null target the URL parameter is never set. EXPECT_NE reports a missing registration
    // and goes on, so callers that need the action assert on it themselves.
    ActionPtr kind(const QString& name, const FolderItemPtr& target) {
        const ActionPtr action = ActionFactory::NewAction(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        if (action && target)
            action->Parameter("URL", target->absolutePath());
        return action;
    }

    QTemporaryDir folder;
    std::shared_ptr<RecordingCommandRunner> runner;
};

// keys are the expected parameter keys, commandPrefix goes before the target's shellPath in the
// shell line, description holds ^0 where the quoted file name goes, and prompt is the open
// dialog's title.
struct KindCase {
    const char* name;
    QStringList keys;
    const char* commandPrefix;
    const char* description;
    const char* prompt;
};

// Only the shell kind has the extra SHPM key, and its prefix is empty, so its shell line is the
// script's path alone.
const KindCase kKinds[] = {
    {"ActionASExec", kCommonKeys, "osascript -so ", "Run AppleScript ^0",
     "Please select the AppleScript file to run"},
    {"ActionAutomatorExec", kCommonKeys, "automator ", "Run Automator workflow ^0",
     "Please select the Automator workflow to run"},
    {"ActionShellExec", kCommonKeys + QStringList{"SHPM"}, "", "Run shell script ^0",
     "Please select the shell script to run"},
};

TEST_F(ScriptActionsTest, EachKindIsMadeDescribedCopiedAndStored) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Without a target each kind is invalid and describes itself with empty text.
        const ActionPtr empty = kind(k.name, nullptr);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->Name(), k.name);
        EXPECT_EQ(keysOf(*empty), k.keys);
        EXPECT_TRUE(empty->HasGUI());
        EXPECT_FALSE(empty->IsRunning());
        EXPECT_FALSE(empty->IsValid());
        EXPECT_EQ(empty->ActionTarget(), nullptr);
        EXPECT_EQ(empty->ActionDescription(), "");
        EXPECT_EQ(empty->ShellEquivalent(), "");

        // The blanks and the apostrophe in the name test both the shell quoting and the
        // description's quoting, e.g. Run AppleScript "my script's copy.scpt".
        const FolderItemPtr script = makeFile("my script's copy.scpt");
        const ActionPtr action = kind(k.name, script);
        ASSERT_TRUE(action->IsValid());
        ASSERT_NE(action->ActionTarget(), nullptr);
        EXPECT_EQ(action->ActionTarget()->absolutePath(), script->absolutePath());
        EXPECT_EQ(action->ShellEquivalent(), k.commandPrefix + script->shellPath());
        EXPECT_EQ(action->ActionDescription(),
                  QString(k.description).replace("^0", "\"my script's copy.scpt\""));

        // BEEP is set before copying so that the factory copy and the element-form round trip both
        // show they carry the alert flag.
        action->Parameter("BEEP", true);
        const ActionPtr copy = ActionFactory::NewActionCopy(action);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), k.name);
        EXPECT_EQ(keysOf(*copy), k.keys);
        EXPECT_TRUE(copy->playAlertBeforeExec());
        EXPECT_EQ(copy->ShellEquivalent(), action->ShellEquivalent());

        const ActionPtr back = throughElementForm(action);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Name(), k.name);
        EXPECT_EQ(back->ShellEquivalent(), action->ShellEquivalent());
        EXPECT_TRUE(back->playAlertBeforeExec());

        // A target deleted after the setup makes the action invalid again.
        ASSERT_TRUE(script->remove());
        EXPECT_FALSE(action->IsValid());
        EXPECT_EQ(action->ShellEquivalent(), "");
    }
}

TEST_F(ScriptActionsTest, InvalidActionsReportAndRunNothing) {
    // The programs are installed, so the reports here can only come from the missing targets.
    runner->setInstalled("osascript", "/usr/bin/osascript");
    runner->setInstalled("automator", "/usr/bin/automator");
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        // gone.sh is never created, so every kind is invalid on Execute.
        const ActionPtr action = kind(k.name, FolderItem::fromPath(folder.path() + "/gone.sh"));
        ErrorLog errors;
        errors.attach(*action);
        action->Execute();
        EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    }
    // Checked after all three kinds: not one command was recorded.
    EXPECT_TRUE(runner->commands.empty());
}

TEST_F(ScriptActionsTest, AppleScriptAndAutomatorRunTheirProgramWithThePathAsAnArgument) {
    // The $(...) in the name shows the path is handed over as one argument; it is expected
    // verbatim in the argument list below.
    const FolderItemPtr script = makeFile("a $(touch x) script.scpt");
    // The Automator target is a folder, not a file.
    const FolderItemPtr workflow = makeFolder("Clean up.workflow");
    runner->setInstalled("osascript", "/opt/bin/osascript");
    runner->setInstalled("automator", "/opt/bin/automator");

    const ActionPtr appleScript = kind("ActionASExec", script);
    const ActionPtr automator = kind("ActionAutomatorExec", workflow);
    ErrorLog errors;
    errors.attach(*appleScript);
    errors.attach(*automator);
    appleScript->Execute();
    automator->Execute();

    // The AppleScript command is recorded first because it ran first.
    ASSERT_EQ(runner->commands.size(), 2u);
    EXPECT_EQ(runner->commands[0].program, "/opt/bin/osascript");
    EXPECT_EQ(runner->commands[0].arguments, QStringList({"-so", script->absolutePath()}));
    EXPECT_EQ(runner->commands[0].timeoutMs, ProgramCommand::kNoTimeLimit);
    EXPECT_EQ(runner->commands[1].program, "/opt/bin/automator");
    EXPECT_EQ(runner->commands[1].arguments, QStringList({workflow->absolutePath()}));
    // The script's own failures go unnoticed, as they do for the shell script.
    EXPECT_TRUE(errors.reports.isEmpty());
}

// Nothing is installed here, so each action reports its program missing, in the order they ran.
TEST_F(ScriptActionsTest, AppleScriptAndAutomatorFailClearlyWhereTheirProgramIsMissing) {
    const ActionPtr appleScript = kind("ActionASExec", makeFile("a.scpt"));
    const ActionPtr automator = kind("ActionAutomatorExec", makeFolder("b.workflow"));
    ErrorLog errors;
    errors.attach(*appleScript);
    errors.attach(*automator);
    appleScript->Execute();
    automator->Execute();
    EXPECT_EQ(errors.reports, QStringList({"-50 osascript is not installed on this computer.",
                                           "-50 automator is not installed on this computer."}));
    EXPECT_TRUE(runner->commands.empty());

    // A program that is found but cannot be started is a failure too.
    runner->setInstalled("osascript", "/opt/bin/osascript");
    // The program is found but the runner answers that it was not started; that failure comes out
    // as the invalid report, not as the missing-program text.
    runner->respond = [](const ProgramCommand&) { return RecordingCommandRunner::notStarted("gone"); };
    errors.reports.clear();
    appleScript->Execute();
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
}

// The shell line is the quoted path, one blank and the SHPM text exactly as typed, doubled blanks,
// quotes and shell signs included.
TEST_F(ScriptActionsTest, ShellScriptLineIsThePathAndTheArgumentsAsTyped) {
    const FolderItemPtr script = makeFile("run me.sh");
    const ActionPtr action = kind("ActionShellExec", script);
    EXPECT_EQ(action->ShellEquivalent(), script->shellPath());

    const struct {
        QString typed;
    } cases[] = {{"-v"}, {"two  blanks 'and quotes'"}, {" leading and trailing "}, {"$HOME > out.txt"}};
    for (const auto& c : cases) {
        action->Parameter("SHPM", c.typed);
        EXPECT_EQ(action->ShellEquivalent(), script->shellPath() + " " + c.typed);
    }

    // Cleared so that only the command of the Execute below is in the recording.
    runner->clear();
    action->Parameter("SHPM", "-v 'a b'");
    action->Execute();
    ASSERT_EQ(runner->commands.size(), 1u);
    // The whole line goes to /bin/sh -c, so the shell splits the typed arguments.
    EXPECT_EQ(runner->commands[0].program, "/bin/sh");
    EXPECT_EQ(runner->commands[0].arguments, QStringList({"-c", script->shellPath() + " -v 'a b'"}));
    EXPECT_EQ(runner->commands[0].timeoutMs, ProgramCommand::kNoTimeLimit);
}

TEST_F(ScriptActionsTest, ShellScriptRunsForRealWithItsArgumentsSplitBySh) {
    // With no runner installed the real one is used and the script really runs.
    CommandRunner::setCurrent(nullptr);
    // A script in a folder whose name needs quoting; it writes its arguments, one a line.
    const FolderItemPtr sub = makeFolder("it's a folder");
    const FolderItemPtr script = sub->child("args.sh");
    const QString out = folder.path() + "/out.txt";
    // The script writes each argument it gets on its own line to the file named by OUT.
    ASSERT_TRUE(script->writeAll("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$OUT\"\n"));
    // Executable for the owner, since the path itself is the command sh runs.
    QFile::setPermissions(script->absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("OUT", QFile::encodeName(out));

    const ActionPtr action = kind("ActionShellExec", script);
    action->Parameter("SHPM", "one 'two words'  three");
    ErrorLog errors;
    errors.attach(*action);
    // The output file is read right after Execute, so the run must have ended before Execute
    // returns.
    action->Execute();
    qunsetenv("OUT");

    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // 'two words' stays one argument and the doubled blank before three only separates.
    EXPECT_EQ(written.readAll(), "one\ntwo words\nthree\n");
    EXPECT_TRUE(errors.reports.isEmpty());
}

// Each kind's chooser accepts or refuses the picked item; a refusal keeps the previous URL and
// shows one message.
TEST_F(ScriptActionsTest, ChoosersAcceptOnlyTheirKindOfFile) {
    // The capital W and the Contents folder make this the workflow Automator accepts.
    const FolderItemPtr workflow = makeFolder("Tidy.Workflow");
    ASSERT_TRUE(workflow->child("Contents")->createAsFolder());
    const FolderItemPtr hollowWorkflow = makeFolder("Hollow.workflow");
    const FolderItemPtr plainWorkflow = makeFile("Plain.workflow");
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

    const struct {
        const char* kind;
        FolderItemPtr pick;
        bool accepted;
    } cases[] = {
        {"ActionASExec", makeFile("NOTES.SCPT"), true},
        {"ActionASExec", makeFile("bundle.scptd"), true},
        {"ActionASExec", makeFile("notes.scpt.txt"), true},
        {"ActionASExec", makeFile("notes.applescript"), false},
        {"ActionAutomatorExec", workflow, true},
        {"ActionAutomatorExec", hollowWorkflow, false},
        {"ActionAutomatorExec", plainWorkflow, false},
        {"ActionShellExec", makeFile("owner.sh", owner | QFileDevice::ExeOwner), true},
        {"ActionShellExec", makeFile("group.sh", owner | QFileDevice::ExeGroup), true},
        {"ActionShellExec", makeFile("others.sh", owner | QFileDevice::ExeOther), true},
        {"ActionShellExec", makeFile("tot", owner | QFileDevice::ExeOwner), true},
        // Names that a long listing shows in other columns (its first line, the owner, the date) of
        // entries with other modes: only the file's own mode counts.
        {"ActionShellExec", makeFile("total", owner | QFileDevice::ExeOwner), true},
        {"ActionShellExec", makeFile("root", owner), false},
        {"ActionShellExec", makeFile(qEnvironmentVariable("USER", "user"), owner), false},
        {"ActionShellExec",
         makeFile(QLocale::c().monthName(QDate::currentDate().month(), QLocale::ShortFormat), owner), false},
        {"ActionShellExec", makeFile("rwx", owner), false},
        {"ActionShellExec", makeFile("plain.sh", owner | QFileDevice::ReadGroup | QFileDevice::ReadOther),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.pick->name().toStdString());
        // A fresh valid target before each pick, so a refused pick must leave exactly this path in
        // place.
        const FolderItemPtr previous = makeFile("previous");
        const ActionPtr action = kind(c.kind, previous);
        dialogs().clear();
        dialogs().fileAnswers.push_back(c.pick);
        action->ActionDialog_SelectTarget();
        ASSERT_EQ(dialogs().openRequests.size(), 1u);
        // The dialog opens with no initial folder even though the action already has a target.
        EXPECT_EQ(dialogs().openRequests[0].initialFolder, nullptr);
        if (c.accepted) {
            EXPECT_EQ(action->Parameter("URL").toString(), c.pick->absolutePath());
            EXPECT_TRUE(dialogs().messages.empty());
        } else {
            EXPECT_EQ(action->Parameter("URL").toString(), previous->absolutePath());
            ASSERT_EQ(dialogs().messages.size(), 1u);
            EXPECT_EQ(dialogs().messages[0].message, "This is not the right kind of file");
        }
    }
    // The executable check reads the file's mode itself and does not go through the command
    // runner.
    EXPECT_TRUE(runner->commands.empty()) << "the executable test runs no program";
}

TEST_F(ScriptActionsTest, ChoosersShowTheirPromptAndCancellingChangesNothing) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        const FolderItemPtr previous = makeFile("kept.scpt");
        const ActionPtr action = kind(k.name, previous);
        dialogs().clear();
        // No answer is queued, so the dialog comes back with nothing, which counts as cancelling.
        action->ActionDialog_SelectTarget();
        ASSERT_EQ(dialogs().openRequests.size(), 1u);
        EXPECT_EQ(dialogs().openRequests[0].title, k.prompt);
        EXPECT_EQ(action->Parameter("URL").toString(), previous->absolutePath());
        EXPECT_TRUE(dialogs().messages.empty());
    }
}

} // namespace

/*
 * Tests the setup sheet's pages for script actions: which page each kind opens on and what it
 * shows for its file, how the shell parameters field is loaded, edited and enabled, and how the
 * file choosers accept or refuse a file. Each test makes files in a temporary folder with
 * makeScript, opens the sheet on an action through openSheet and checks its controls inside the
 * callback. It then checks the action's stored parameters once the sheet has gone. A recording
 * command runner is installed around every test, so a test can check that choosing a script
 * started no command.
 */
#include "windows/action_setup/ActionSetupFixture.h"

#include "actions/CommandRunner.h"
#include "actions/RecordingCommandRunner.h"
#include "controls/EditTimersEvents.h"
#include "gui/Canvas.h"
#include "platform/StaticText.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ScriptPagesTest : public ActionSetupFixture {
protected:
    void SetUp() override {
        ActionSetupFixture::SetUp();
        // Installed after the base SetUp and removed before the base TearDown, so the recorder is
        // in place for everything the sheet does in between.
        CommandRunner::setCurrent(runner);
    }
    void TearDown() override {
        CommandRunner::setCurrent(nullptr);
        ActionSetupFixture::TearDown();
    }

    // Writes a one-line shell header into the named file in the temporary folder. The executable
    // flag decides whether the owner execute bit is set, which the shell chooser's checks depend
    // on: notes.sh without the bit is refused, "run me.sh" with it is accepted.
    FolderItemPtr makeScript(const QString& name, bool executable) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        EXPECT_TRUE(file->writeAll("#!/bin/sh\n"));
        QFile::setPermissions(file->absolutePath(),
                              executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner);
        return file;
    }
    static EditTimersEvents* parameters(ActionSetupWindow& sheet) {
        return control<EditTimersEvents>(sheet, "EditSHParams");
    }
    static QString name(ActionSetupWindow& sheet, const char* label) {
        return control<StaticText>(sheet, label)->text();
    }

    // Removed with its contents when the fixture is destroyed, so each test starts with no
    // scripts.
    QTemporaryDir folder;
    std::shared_ptr<RecordingCommandRunner> runner = std::make_shared<RecordingCommandRunner>();
};

// With no stored URL the name label is empty and the icon canvas has no backdrop; with a stored
// URL the label shows the file's name and the canvas has one. The page number is the same in both
// cases.
TEST_F(ScriptPagesTest, EachScriptKindShowsItsFileOnItsPage) {
    const FolderItemPtr workflow = FolderItem::fromPath(folder.path() + "/Tidy.workflow");
    // A workflow is a folder, so it is created as one rather than written by makeScript.
    ASSERT_TRUE(workflow->createAsFolder());
    const struct {
        const char* kind;
        int page;
        const char* label;
        const char* canvas;
        FolderItemPtr target;
    } cases[] = {
        {"ActionASExec", 6, "StaticASName", "CanvasASDocIcon", makeScript("Backup.scpt", false)},
        {"ActionShellExec", 14, "StaticSHName", "CanvasShellDocIcon", makeScript("backup.sh", true)},
        {"ActionAutomatorExec", 16, "StaticAWName", "CanvasAWDocIcon", workflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A false value leaves URL unset, so each kind is checked both as a fresh action and as
        // one that names its file.
        for (const bool stored : {false, true}) {
            const ActionPtr action = newAction(c.kind);
            if (stored)
                action->Parameter("URL", c.target->absolutePath());
            openSheet(action, [&](ActionSetupWindow& sheet) {
                EXPECT_EQ(sheet.pageShown(), c.page);
                EXPECT_EQ(name(sheet, c.label), stored ? c.target->name() : QString());
                EXPECT_EQ(control<Canvas>(sheet, c.canvas)->backdrop() != nullptr, stored);
            });
        }
    }
}

// The field keeps stored line breaks, but SHPM keeps each line end as one blank. "x\n\ny " gives
// "x  y ": two line ends become two blanks and the trailing blank stays.
TEST_F(ScriptPagesTest, ParametersAreOneLineWithEveryLineEndABlank) {
    const struct {
        QString stored;
        QString shown, written;
    } cases[] = {
        {"a\nb", "a\nb", "a b"},
        {"x\n\ny ", "x\n\ny ", "x  y "},
        {" -v  --all", " -v  --all", " -v  --all"},
    };
    const FolderItemPtr script = makeScript("backup.sh", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const ActionPtr action = newAction("ActionShellExec");
        action->Parameter("URL", script->absolutePath());
        action->Parameter("SHPM", c.stored);
        openSheet(action, [&](ActionSetupWindow& sheet) {
            EXPECT_EQ(parameters(sheet)->text(), c.shown);
            // Loading already wrote the one-line form, before any input.
            EXPECT_EQ(action->Parameter("SHPM").toString(), c.written);
            EXPECT_TRUE(parameters(sheet)->isEnabled());
        });
    }

    // Typing x, Return, Return, y rewrites SHPM at each keystroke to "x  y". Selecting all and
    // deleting then leaves it empty.
    const ActionPtr action = newAction("ActionShellExec");
    action->Parameter("URL", script->absolutePath());
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EditTimersEvents* field = parameters(sheet);
        field->setFocus();
        QTest::keyClicks(field, "x");
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, "y");
        EXPECT_EQ(field->text(), "x\n\ny");
        EXPECT_EQ(action->Parameter("SHPM").toString(), "x  y");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(action->Parameter("SHPM").toString(), "");
    });
}

// The field stays disabled until the chooser accepts an executable file. For a stored path whose
// file no longer exists, the field shows the stored text but stays disabled.
TEST_F(ScriptPagesTest, TheParameterFieldIsUsableOnlyWhileAScriptIsShown) {
    const FolderItemPtr runnable = makeScript("run me.sh", true);
    const FolderItemPtr plain = makeScript("notes.sh", false);
    const ActionPtr action = newAction("ActionShellExec");
    openSheet(action, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(parameters(sheet)->text(), "");
        EXPECT_FALSE(parameters(sheet)->isEnabled());

        // Cancelled, then refused: still nothing chosen.
        click(control<QWidget>(sheet, "BtnSelectSH"));
        EXPECT_FALSE(parameters(sheet)->isEnabled());
        // The queued answer is handed to the next file dialog. The click before it had none
        // queued, so it ran as a cancel.
        dialogs().fileAnswers.push_back(plain);
        click(control<QWidget>(sheet, "BtnSelectSH"));
        // The refusal shows exactly one message through the recorded dialogs and leaves the field
        // disabled.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].message, "This is not the right kind of file");
        EXPECT_FALSE(parameters(sheet)->isEnabled());

        dialogs().fileAnswers.push_back(runnable);
        click(control<QWidget>(sheet, "BtnSelectSH"));
        EXPECT_EQ(name(sheet, "StaticSHName"), "run me.sh");
        EXPECT_TRUE(parameters(sheet)->isEnabled());
    });
    // Choosing stores the path at once and leaves SHPM empty, because nothing was typed.
    EXPECT_EQ(action->Parameter("URL").toString(), runnable->absolutePath());
    EXPECT_EQ(action->Parameter("SHPM").toString(), "");
    EXPECT_TRUE(runner->commands.empty()) << "choosing runs nothing";

    // A script deleted since: the parameters are shown but cannot be changed.
    const ActionPtr gone = newAction("ActionShellExec");
    gone->Parameter("URL", folder.path() + "/deleted.sh");
    gone->Parameter("SHPM", QString("--now"));
    openSheet(gone, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(name(sheet, "StaticSHName"), "");
        EXPECT_EQ(parameters(sheet)->text(), "--now");
        EXPECT_FALSE(parameters(sheet)->isEnabled());
    });
}

// The script chooser accepts Backup.scpt.bak but refuses notes.txt afterwards, so the first name
// and path remain. The workflow chooser refuses a workflow folder with nothing in it, so with no
// earlier file both the label and URL stay empty.
TEST_F(ScriptPagesTest, ScriptAndWorkflowChoosersKeepTheEarlierFileWhenTheyRefuse) {
    const FolderItemPtr script = makeScript("Backup.scpt.bak", false);
    const FolderItemPtr notes = makeScript("notes.txt", false);
    const ActionPtr action = newAction("ActionASExec");
    openSheet(action, [&](ActionSetupWindow& sheet) {
        dialogs().fileAnswers.push_back(script);
        click(control<QWidget>(sheet, "BtnSelectAS"));
        EXPECT_EQ(name(sheet, "StaticASName"), "Backup.scpt.bak");
        dialogs().fileAnswers.push_back(notes);
        click(control<QWidget>(sheet, "BtnSelectAS"));
        EXPECT_EQ(name(sheet, "StaticASName"), "Backup.scpt.bak");
    });
    EXPECT_EQ(action->Parameter("URL").toString(), script->absolutePath());

    const FolderItemPtr hollow = FolderItem::fromPath(folder.path() + "/Hollow.workflow");
    ASSERT_TRUE(hollow->createAsFolder());
    const ActionPtr workflow = newAction("ActionAutomatorExec");
    openSheet(workflow, [&](ActionSetupWindow& sheet) {
        dialogs().fileAnswers.push_back(hollow);
        click(control<QWidget>(sheet, "BtnSelectAW"));
        EXPECT_EQ(name(sheet, "StaticAWName"), "");
    });
    EXPECT_EQ(workflow->Parameter("URL").toString(), "");
}

} // namespace

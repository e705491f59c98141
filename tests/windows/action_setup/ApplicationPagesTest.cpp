/*
 * Checks the launch, open-document and quit-application pages of the action setup sheet against
 * real files made in a temporary folder. For each test the fixture installs a
 * RecordingCommandRunner as the current command runner and clears it afterwards, so anything the
 * sheet starts is recorded. TargetPage rows hold each page's kind, page index and control names.
 * The quit page has no front option, so its front is null and the tests skip that part. File
 * choices are answered through the fixture's dialogs queue before the Select button is clicked.
 */
#include "windows/action_setup/ActionSetupFixture.h"

#include "actions/CommandRunner.h"
#include "actions/RecordingCommandRunner.h"
#include "gui/Canvas.h"
#include "gui/CheckBox.h"
#include "platform/StaticText.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ApplicationPagesTest : public ActionSetupFixture {
protected:
    // The runner is set after the base SetUp and cleared before the base TearDown, so it is
    // current for the whole life of the sheet.
    void SetUp() override {
        ActionSetupFixture::SetUp();
        CommandRunner::setCurrent(runner);
    }
    void TearDown() override {
        CommandRunner::setCurrent(nullptr);
        ActionSetupFixture::TearDown();
    }

    // Writes content to a file of that name in the temporary folder and fails the test if the
    // write fails. With executable set, the permissions become owner read, write and execute only,
    // replacing the defaults.
    FolderItemPtr makeFile(const QString& name, const QByteArray& content = "text", bool executable = false) {
        const FolderItemPtr file = FolderItem::fromPath(folder.path() + "/" + name);
        EXPECT_TRUE(file->writeAll(content));
        if (executable)
            QFile::setPermissions(file->absolutePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }
    // Builds a minimal desktop entry whose Name line is shownName, so a page that shows an
    // application by its desktop name can be told apart from one showing the file name.
    FolderItemPtr makeDesktopFile(const QString& name, const QString& shownName) {
        return makeFile(name,
                        ("[Desktop Entry]\nType=Application\nName=" + shownName + "\nExec=true\n").toUtf8());
    }
    static QString name(ActionSetupWindow& sheet, const char* label) {
        return control<StaticText>(sheet, label)->text();
    }
    // A page counts as showing an icon when its canvas has any backdrop picture.
    static bool hasIcon(ActionSetupWindow& sheet, const char* canvas) {
        return control<Canvas>(sheet, canvas)->backdrop() != nullptr;
    }

    // QTemporaryDir deletes the folder and every file made in it when the fixture is destroyed.
    QTemporaryDir folder;
    std::shared_ptr<RecordingCommandRunner> runner = std::make_shared<RecordingCommandRunner>();
};

struct TargetPage {
    const char* kind;
    int page;
    const char* label;
    const char* canvas;
    const char* button;
    const char* front;
};
// Launch is page 1, document page 11 and quit page 17; only the first two have a front check box.
const TargetPage kLaunch{"ActionLaunch",  1,           "StaticItemName",
                         "CanvasAppIcon", "BtnSelect", "CheckLaunchFore"};
const TargetPage kDocument{"ActionLaunchDocument", 11, "StaticDocName", "CanvasDocIcon", "BtnSelectDoc",
                           "CheckLaunchDocFore"};
const TargetPage kQuit{"ActionQuitApp",    17,     "StaticAppToQuitName", "CanvasAppQuitIcon",
                       "BtnSelectAppQuit", nullptr};

TEST_F(ApplicationPagesTest, ANewActionShowsNoTargetAndItsFrontOptionWritesAtEveryClick) {
    for (const TargetPage& p : {kLaunch, kDocument, kQuit}) {
        SCOPED_TRACE(p.kind);
        const ActionPtr action = newAction(p.kind);
        openSheet(action, [&](ActionSetupWindow& sheet) {
            EXPECT_EQ(sheet.pageShown(), p.page);
            EXPECT_EQ(name(sheet, p.label), "");
            EXPECT_FALSE(hasIcon(sheet, p.canvas));
            // The quit page has no front option, so the lambda stops after the name and icon
            // checks.
            if (!p.front)
                return;
            CheckBox* front = control<CheckBox>(sheet, p.front);
            // A new action starts ticked; each click writes FORE at once, first false and then
            // true.
            EXPECT_TRUE(front->Value());
            click(front);
            EXPECT_EQ(action->Parameter("FORE"), Variant(false));
            click(front);
            EXPECT_EQ(action->Parameter("FORE"), Variant(true));
        });
    }
    // Nothing was launched or quit by looking.
    EXPECT_TRUE(runner->detached.empty());
}

TEST_F(ApplicationPagesTest, AStoredTargetIsShownByNameAndIconAndFrontAsStored) {
    const FolderItemPtr editor = makeDesktopFile("org.example.Editor.desktop", "Text Editor");
    const FolderItemPtr letter = makeFile("letter.odt");
    // The launch and quit pages show an application by its desktop Name, the document page by its
    // file name.
    const struct {
        TargetPage page;
        FolderItemPtr target;
        QString shown;
    } cases[] = {
        {kLaunch, editor, "Text Editor"}, {kDocument, letter, "letter.odt"}, {kQuit, editor, "Text Editor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.kind);
        const ActionPtr action = newAction(c.page.kind);
        action->Parameter("URL", c.target->absolutePath());
        // FORE given as the text False must load as an unticked box.
        action->Parameter("FORE", QString("False"));
        openSheet(action, [&](ActionSetupWindow& sheet) {
            EXPECT_EQ(name(sheet, c.page.label), c.shown);
            EXPECT_TRUE(hasIcon(sheet, c.page.canvas));
            const PicturePtr icon = control<Canvas>(sheet, c.page.canvas)->backdrop();
            // Icons are expected at a width of 22.
            EXPECT_EQ(icon->width(), 22);
            if (c.page.front) {
                EXPECT_FALSE(control<CheckBox>(sheet, c.page.front)->Value());
            }
        });
        // An unticked box that stays unticked writes nothing: the stored text still reads false.
        if (c.page.front) {
            EXPECT_FALSE(action->Parameter("FORE").toBool());
        }
    }
    // A target that is gone shows nothing and stays stored.
    const ActionPtr gone = newAction("ActionLaunch");
    gone->Parameter("URL", folder.path() + "/deleted.desktop");
    openSheet(gone, [&](ActionSetupWindow& sheet) {
        EXPECT_EQ(name(sheet, "StaticItemName"), "");
        EXPECT_FALSE(hasIcon(sheet, "CanvasAppIcon"));
    });
    EXPECT_EQ(gone->Parameter("URL").toString(), folder.path() + "/deleted.desktop");
}

TEST_F(ApplicationPagesTest, SelectTakesOnlyTheKindsFilesAndShowsWhatTheActionHoldsAfterwards) {
    const FolderItemPtr editor = makeDesktopFile("org.example.Editor.desktop", "Text Editor");
    const FolderItemPtr program = makeFile("runner", "#!/bin/sh\n", true);
    const FolderItemPtr lookalike = makeFile("Player.app");
    const FolderItemPtr letter = makeFile("letter.odt");
    // Launch takes a desktop entry or an executable but not a plain file named like Player.app.
    // The document page takes any plain file, that one included, but refuses a desktop entry; quit
    // takes an executable and refuses a document. A refusal shows exactly one message and leaves
    // the label, the icon and URL empty.
    const struct {
        TargetPage page;
        FolderItemPtr pick;
        bool accepted;
        QString shown;
    } cases[] = {
        {kLaunch, editor, true, "Text Editor"},
        {kLaunch, program, true, "runner"},
        {kLaunch, lookalike, false, ""},
        {kDocument, letter, true, "letter.odt"},
        {kDocument, lookalike, true, "Player.app"},
        {kDocument, editor, false, ""},
        {kQuit, program, true, "runner"},
        {kQuit, letter, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page.kind) + " " + c.pick->name().toStdString());
        const ActionPtr action = newAction(c.page.kind);
        // The dialog record is cleared for each case so the message count below counts only this
        // case's refusal.
        dialogs().clear();
        openSheet(action, [&](ActionSetupWindow& sheet) {
            // The answer is queued before the click so the file dialog opened by the button
            // returns it.
            dialogs().fileAnswers.push_back(c.pick);
            click(control<QWidget>(sheet, c.page.button));
            EXPECT_EQ(name(sheet, c.page.label), c.shown);
            EXPECT_EQ(hasIcon(sheet, c.page.canvas), c.accepted);
        });
        EXPECT_EQ(action->Parameter("URL").toString(), c.accepted ? c.pick->absolutePath() : QString());
        ASSERT_EQ(dialogs().messages.size(), c.accepted ? 0u : 1u);
    }
}

TEST_F(ApplicationPagesTest, TheQuitPageTakesTheApplicationsNamesFromItsChooser) {
    const FolderItemPtr editor = makeDesktopFile("org.example.Editor.desktop", "Text Editor");
    const ActionPtr action = newAction("ActionQuitApp");
    openSheet(action, [&](ActionSetupWindow& sheet) {
        dialogs().fileAnswers.push_back(editor);
        click(control<QWidget>(sheet, "BtnSelectAppQuit"));
        EXPECT_EQ(name(sheet, "StaticAppToQuitName"), "Text Editor");
        // The quit action finds processes by the file's name, whatever the desktop calls it.
        EXPECT_EQ(action->Parameter("APPL").toString(), "org.example.Editor");
        EXPECT_EQ(action->Parameter("SIGN").toString(), "org.example.Editor");
        // With APPL and SIGN set, the action counts as valid.
        EXPECT_TRUE(action->IsValid());

        // Cancelling after the application was deleted clears "URL" only, and the page with it.
        ASSERT_TRUE(editor->remove());
        // The queued answer was used by the first click, so this click is the cancelled choice.
        click(control<QWidget>(sheet, "BtnSelectAppQuit"));
        EXPECT_EQ(name(sheet, "StaticAppToQuitName"), "");
        EXPECT_FALSE(hasIcon(sheet, "CanvasAppQuitIcon"));
    });
    EXPECT_EQ(action->Parameter("URL").toString(), "");
    // APPL survives the cancel, so the action still names the process to quit while URL is empty.
    EXPECT_EQ(action->Parameter("APPL").toString(), "org.example.Editor");
}

TEST_F(ApplicationPagesTest, ALongNameIsShortenedInTheMiddleAndWhollyInItsTip) {
    // The name is longer than the label can show, so the page must shorten it.
    const QString longName = "A document with a very long name that cannot fit beside its icon, final.odt";
    const ActionPtr action = newAction("ActionLaunchDocument");
    action->Parameter("URL", makeFile(longName)->absolutePath());
    openSheet(action, [&](ActionSetupWindow& sheet) {
        StaticText* label = control<StaticText>(sheet, "StaticDocName");
        EXPECT_NE(label->text(), longName);
        // Keeping both the start and the end of the name puts the cut in the middle, and the
        // rendered width in the label's font must fit the label.
        EXPECT_TRUE(label->text().startsWith("A document")) << label->text().toStdString();
        EXPECT_TRUE(label->text().endsWith("final.odt")) << label->text().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        // The tooltip carries the full name.
        EXPECT_EQ(label->toolTip(), longName);
    });
}

} // namespace

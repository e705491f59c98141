/*
 * Tests for ActionsComboWindow, the editor of a combined action. Each test builds an ActionCombo
 * with comboOf and puts it under "ACTION" in a dictionary with editorFor. It then opens the editor
 * through edit, which hands both to EntryPoint inside the fixture's whileModal, and works the rows
 * (ComboActionPane) and the Done, Test and Cancel buttons, which it finds by object name. After
 * the editor has closed, it checks the combined action's sub-actions and the dictionary's "UPDATE"
 * key. A recording quitter, the recording sound players and the fixture's sheet and dialogs record
 * what Test ran, which sheets opened and which message boxes came up, so each test reads them
 * instead of watching the screen.
 */
#include "windows/secondary/ActionsComboWindow.h"
#include "SecondaryWindowFixture.h"
#include "actions/ActionCombo.h"
#include "actions/ActionSpeak.h"
#include "controls/PopUpMenuActions.h"
#include "controls/ZRKBarButton.h"
#include "gui/BevelButton.h"
#include "gui/ContentScroller.h"
#include "gui/PushButton.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/ApplicationQuitter.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/RecordingApplicationQuitter.h"
#include "platform/RecordingSoundFilePlayer.h"
#include "platform/SoundFilePlayer.h"
#include "timers/ActionFactory.h"
#include "windows/secondary/ComboActionPane.h"

#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A combined action of the given kinds; each speak action gets a message, so that it is valid.
std::shared_ptr<ActionCombo> comboOf(const QStringList& kinds) {
    // The factory's CombinedAction is cast to ActionCombo so that ActionAdd, ActionCount and
    // ActionGet can be used on it.
    auto combo =
        std::dynamic_pointer_cast<ActionCombo>(ActionFactory::NewAction(QStringLiteral("CombinedAction")));
    for (const QString& kind : kinds) {
        // Every kind goes through the same factory, so sub-actions are built as the application
        // builds them, with their default parameters.
        ActionPtr action = ActionFactory::NewAction(kind);
        // Only speak actions get a message; the value "step" is what later tests check is still on
        // the original sub-action after cancelled edits.
        if (kind == QLatin1String("ActionSpeak"))
            action->Parameter(QStringLiteral("MESG"), Variant(QStringLiteral("step")));
        combo->ActionAdd(action);
    }
    return combo;
}

// Sub-action names in order, read after the editor has closed to see what Done wrote back.
QStringList kindsOf(const std::shared_ptr<ActionCombo>& combo) {
    QStringList kinds;
    for (std::int32_t i = 0; i < combo->ActionCount(); ++i)
        kinds << combo->ActionGet(i)->Name();
    return kinds;
}

// The sub-action pointers themselves, not their kinds, so comparing two snapshots proves that the
// very same objects are still in place.
std::vector<ActionPtr> subActions(const std::shared_ptr<ActionCombo>& combo) {
    std::vector<ActionPtr> actions;
    for (std::int32_t i = 0; i < combo->ActionCount(); ++i)
        actions.push_back(combo->ActionGet(i));
    return actions;
}

// The dictionary holds only "ACTION", which is why an untouched dictionary has a count of 1 and no
// "UPDATE" key.
DictionaryPtr editorFor(const ActionPtr& action) {
    auto editor = std::make_shared<Dictionary>();
    editor->setValue(QStringLiteral("ACTION"), Variant(std::static_pointer_cast<Object>(action)));
    return editor;
}

} // namespace

// Fixture for the combo editor; the quitter is made current for the whole test so that quit
// actions run by Test leave their exit codes in quitter->exitCodes.
class ActionsComboWindowTest : public SecondaryWindowFixture {
protected:
    // The base fixture is set up first; TearDown undoes the steps in reverse, clearing the current
    // quitter before the base is torn down.
    void SetUp() override {
        SecondaryWindowFixture::SetUp();
        ApplicationQuitter::setCurrent(quitter);
    }
    void TearDown() override {
        ApplicationQuitter::setCurrent(nullptr);
        SecondaryWindowFixture::TearDown();
    }

    // Opens the editor on editor for the timer window src and runs interact while it is up.
    void edit(const DictionaryPtr& editor, Window* src,
              const std::function<void(ActionsComboWindow&)>& interact) {
        // The window is a local, so every call gets a fresh editor that is destroyed after
        // whileModal returns.
        ActionsComboWindow window;
        // Reset on each call, so that a window shown by an earlier edit cannot satisfy the check
        // below.
        shownWhileEditing = false;
        whileModal(
            window,
            [&] {
                // Visibility is read before interact runs, because most interactions close the
                // editor.
                shownWhileEditing = window.isVisible();
                interact(window);
            },
            [&] { window.EntryPoint(editor, src); });
        // Fails the test when EntryPoint returned without ever showing the editor.
        EXPECT_TRUE(shownWhileEditing) << "the editor was never up";
    }

    // The row's controls are looked up by object name; a renamed control yields null here.
    static PopUpMenuActions* popup(ComboActionPane* row) {
        return row->findChild<PopUpMenuActions*>("PopUpActions");
    }
    static BevelButton* actionButton(ComboActionPane* row) {
        return row->findChild<BevelButton*>("BtnAction");
    }
    static ZRKBarButton* addButton(ComboActionPane* row) { return row->findChild<ZRKBarButton*>("BtnAdd"); }
    static ZRKBarButton* deleteButton(ComboActionPane* row) {
        return row->findChild<ZRKBarButton*>("BtnDelete");
    }
    static PushButton* button(ActionsComboWindow& window, const char* name) {
        return window.findChild<PushButton*>(QString::fromLatin1(name));
    }
    // The tag of the popup's selected entry, that is, the kind the row displays, as opposed to
    // rowKind, the kind of the action it holds.
    static QString kindShown(ComboActionPane* row) {
        PopUpMenuActions* list = popup(row);
        return list->RowTag(list->ListIndex()).toString();
    }
    // Empty when the row holds no action.
    static QString rowKind(ComboActionPane* row) {
        return row->getAction() ? row->getAction()->Name() : QString();
    }
    static QStringList rowKinds(const ActionsComboWindow& window) {
        QStringList kinds;
        for (ComboActionPane* row : window.panes())
            kinds << rowKind(row);
        return kinds;
    }
    // Each row's top in its parent's coordinates; rows are expected 49 pixels apart, starting at
    // 40.
    static std::vector<int> rowTops(const ActionsComboWindow& window) {
        std::vector<int> tops;
        for (ComboActionPane* row : window.panes())
            tops.push_back(row->y());
        return tops;
    }
    void chooseKind(ComboActionPane* row, const QString& kind) {
        // rowOfTag gives -1 when the popup does not offer the kind; the ASSERT then returns from
        // this helper only, not from the calling test.
        const int index = rowOfTag(popup(row), kind);
        ASSERT_GE(index, 0) << kind.toStdString();
        choose(popup(row), index);
    }

    // Passed to the editor as its timer window; sheets opened from rows must get it as their
    // container.
    Window timerWindow;
    bool shownWhileEditing = false;
    // A new quitter for each test, so exit codes never carry over between tests.
    std::shared_ptr<RecordingApplicationQuitter> quitter = std::make_shared<RecordingApplicationQuitter>();
};

TEST_F(ActionsComboWindowTest, OpensOneRowPerSubActionUpToTenAndStacksThem) {
    struct Case {
        int subActions;
        int rows;
        int height;
    };
    // Height is 147 for one row plus 49 for each further row: 3 rows give 147 + 2 * 49 = 245 and
    // 10 give 588. Twelve sub-actions still give ten rows, and no sub-action at all still gives
    // one row.
    for (const Case c : {Case{0, 1, 147}, Case{1, 1, 147}, Case{3, 3, 245}, Case{12, 10, 588}}) {
        SCOPED_TRACE(c.subActions);
        QStringList kinds;
        for (int i = 0; i < c.subActions; ++i)
            kinds << (i % 2 ? QStringLiteral("ActionSpeak") : QStringLiteral("ActionQuitTimer"));
        const auto combo = comboOf(kinds);
        edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
            ASSERT_EQ(static_cast<int>(window.panes().size()), c.rows);
            EXPECT_EQ(window.Height(), c.height);
            // The three buttons sit 40 pixels above the bottom, for example at 205 in a window 245
            // high.
            EXPECT_EQ(button(window, "BtnApply")->y(), c.height - 40);
            EXPECT_EQ(button(window, "BtnCancel")->y(), c.height - 40);
            EXPECT_EQ(button(window, "BtnTest")->y(), c.height - 40);
            for (int i = 0; i < c.rows; ++i) {
                ComboActionPane* row = window.panes()[static_cast<std::size_t>(i)];
                EXPECT_EQ(row->y(), 40 + 49 * i);
                // Only the first row hides its delete button, so at least one row always remains.
                EXPECT_EQ(deleteButton(row)->isVisible(), i > 0);
                // Each row holds a copy of its sub-action, with the kind shown.
                if (c.subActions > 0) {
                    EXPECT_EQ(rowKind(row), kinds[i]);
                    // A different pointer: the row edits a copy, so the combined action changes
                    // only on Done.
                    EXPECT_NE(row->getAction(), combo->ActionGet(i));
                    EXPECT_EQ(kindShown(row), kinds[i]);
                }
            }
            // Without sub-actions the first kind of the catalogue is taken, as if chosen.
            if (c.subActions == 0) {
                EXPECT_EQ(rowKind(window.panes()[0]), popup(window.panes()[0])->RowTag(0).toString());
                EXPECT_EQ(actionButton(window.panes()[0])->Caption(), "Test");
            }
            EXPECT_EQ(window.Title(), "Multiple Actions Setting");
            // Done writes the rows back, so the combined action ends up with exactly as many
            // sub-actions as there were rows.
            click(button(window, "BtnApply"));
        });
        // With 12 sub-actions this is 10: the two that had no row are dropped. With none it is 1:
        // the row's default kind is kept.
        EXPECT_EQ(combo->ActionCount(), c.rows);
        if (c.subActions > 0) {
            // The first ten kinds, in their original order.
            EXPECT_EQ(kindsOf(combo), kinds.mid(0, c.rows));
        }
    }
}

TEST_F(ActionsComboWindowTest, AddAndDeleteWorkOnTheirOwnRowAndMoveTheRowsBelow) {
    const auto combo = comboOf({"ActionQuitTimer", "ActionSpeak", "ActionLogOut"});
    const auto editor = editorFor(combo);
    edit(editor, &timerWindow, [&](ActionsComboWindow& window) {
        ComboActionPane* middle = window.panes()[1];
        // Add inserts a new row directly below the row whose button was pressed, not at the end.
        click(addButton(middle));
        ASSERT_EQ(window.panes().size(), 4u);
        // The pressed row is the same pane as before; it was neither rebuilt nor moved.
        EXPECT_EQ(window.panes()[1], middle);
        EXPECT_EQ(rowKinds(window),
                  (QStringList{"ActionQuitTimer", "ActionSpeak", "ActionNone", "ActionLogOut"}));
        // Rows from the new one down are pushed one step of 49 pixels, and the window grows to 147
        // + 3 * 49 = 294.
        EXPECT_EQ(rowTops(window), (std::vector<int>{40, 89, 138, 187}));
        EXPECT_TRUE(deleteButton(window.panes()[2])->isVisible());
        EXPECT_EQ(window.Height(), 147 + 3 * 49);
        EXPECT_EQ(button(window, "BtnApply")->y(), window.Height() - 40);

        // Deleting the middle row removes that very pane; the rows below it move up one step and
        // the window shrinks back to 245.
        click(deleteButton(middle));
        EXPECT_EQ(rowKinds(window), (QStringList{"ActionQuitTimer", "ActionNone", "ActionLogOut"}));
        EXPECT_EQ(rowTops(window), (std::vector<int>{40, 89, 138}));
        EXPECT_EQ(window.Height(), 245);
        EXPECT_EQ(button(window, "BtnApply")->y(), 205);

        // The last row goes without moving any other; the first has no delete button to press.
        click(deleteButton(window.panes()[2]));
        EXPECT_EQ(rowKinds(window), (QStringList{"ActionQuitTimer", "ActionNone"}));
        EXPECT_FALSE(deleteButton(window.panes()[0])->isVisible());
        // Asks for the first row's removal directly, without its hidden button; the count stays at
        // two, so the window itself refuses to remove the first row.
        window.removeRequest(window.panes()[0]->identifier());
        EXPECT_EQ(window.panes().size(), 2u);
        click(button(window, "BtnApply"));
    });
    // Done writes the two remaining kinds into the same combined action.
    EXPECT_EQ(kindsOf(combo), (QStringList{"ActionQuitTimer", "ActionNone"}));
    // "UPDATE" tells the timer window that the action changed.
    EXPECT_TRUE(editor->value(QStringLiteral("UPDATE")).toBool());
    // The dictionary still holds the original combined action; it was edited in place, not
    // replaced.
    EXPECT_EQ(editor->value(QStringLiteral("ACTION")).objectAs<Action>(), combo);
}

TEST_F(ActionsComboWindowTest, AddDoesNothingWhileTenRowsAreShown) {
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("ActionQuitTimer");
    const auto combo = comboOf(ten);
    edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
        // Add on the first, a middle and the last row each do nothing while ten rows are shown,
        // and the height stays at 588.
        for (ComboActionPane* row : {window.panes()[0], window.panes()[4], window.panes()[9]})
            click(addButton(row));
        EXPECT_EQ(window.panes().size(), 10u);
        EXPECT_EQ(window.Height(), 588);
        // Room again after a removal.
        click(deleteButton(window.panes()[9]));
        click(addButton(window.panes()[0]));
        EXPECT_EQ(window.panes().size(), 10u);
        EXPECT_EQ(rowKind(window.panes()[1]), "ActionNone");
        click(button(window, "BtnApply"));
    });
    // Done writes all ten rows.
    EXPECT_EQ(combo->ActionCount(), 10);
}

// The editor grows with its rows only as far as the free area of its screen reaches (moving up when
// it must): beyond that the rows scroll, and Done, Test and Cancel stay on the screen, in front of
// the rows, where a click reaches them. Run once more on a short screen (scale 2).
TEST_F(ActionsComboWindowTest, TheEditorNeverOutgrowsTheScreensFreeHeight) {
    // The editor as the user sees it with rows rows.
    const auto check = [&](ActionsComboWindow& window, int rows) {
        SCOPED_TRACE(rows);
        ASSERT_EQ(static_cast<int>(window.panes().size()), rows);
        const QRect free = window.screen()->availableGeometry();
        // The height of the title bar and borders, which has to fit into the free area on top of
        // the client height.
        const int frame = window.frameGeometry().height() - window.geometry().height();
        // The height the rows would need without scrolling, for example 147 + 49 * 9 = 588 for ten
        // rows.
        const int wanted = 147 + 49 * (rows - 1);
        // Top to bottom within the free area; a screen narrower than the editor keeps its left edge.
        const QRect frameRect = window.frameGeometry();
        EXPECT_GE(frameRect.top(), free.top());
        EXPECT_LE(frameRect.bottom(), free.bottom());
        EXPECT_GE(frameRect.left(), free.left());
        // The client height is capped so that the frame fits: with a free height of 500 and a
        // frame of 30, ten rows get 470 rather than 588.
        EXPECT_EQ(window.Height(), std::min(wanted, free.height() - frame));
        for (const char* name : {"BtnApply", "BtnTest", "BtnCancel"}) {
            PushButton* pushButton = button(window, name);
            EXPECT_TRUE(pushButton->isVisible()) << name;
            EXPECT_EQ(pushButton->y(), window.Height() - 40) << name;
            // childAt at a button's centre must return the button itself, so no row or scroll area
            // is drawn over it.
            EXPECT_EQ(window.childAt(pushButton->geometry().center()), pushButton) << name << " is covered";
        }
        // The rows scroll by what the window lacks, above the room the design leaves over the buttons.
        QScrollArea* rowsArea = window.rowsScroller();
        // The rows area ends 18 pixels above the button line, that is, 58 pixels above the bottom
        // of the window.
        EXPECT_EQ(rowsArea->geometry().bottom() + 1, window.Height() - 40 - 18);
        QApplication::processEvents(); // the scroll area shows its bar on a posted event
        QScrollBar* bar = rowsArea->verticalScrollBar();
        // The scroll range is the height the window lacks: 588 - 470 = 118 in the example above,
        // and 0 when everything fits.
        EXPECT_EQ(bar->maximum(), wanted - window.Height());
        // The bar shows only when something lies out of sight.
        EXPECT_EQ(bar->isVisible(), wanted > window.Height());
    };
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("ActionQuitTimer");
    const auto grown = comboOf({"ActionQuitTimer"});
    edit(editorFor(grown), &timerWindow, [&](ActionsComboWindow& window) {
        check(window, 1);
        for (int rows = 2; rows <= 10; ++rows) {
            // Add on the last row appends one, so the window grows one step at a time from one row
            // to ten.
            click(addButton(window.panes().back()));
            check(window, rows);
            // The new row is scrolled into sight.
            QWidget* viewport = window.rowsScroller()->viewport();
            // The last row's rectangle in viewport coordinates; it must lie wholly inside the
            // viewport, not merely touch it.
            const QRect shown(window.panes().back()->mapTo(viewport, QPoint(0, 0)),
                              window.panes().back()->size());
            EXPECT_TRUE(viewport->rect().contains(shown)) << rows;
        }
        // Fewer rows: the window shrinks again.
        click(deleteButton(window.panes()[9]));
        click(deleteButton(window.panes()[8]));
        check(window, 8);
        click(button(window, "BtnApply"));
    });
    // Done wrote the eight rows back into the grown combined action.
    EXPECT_EQ(grown->ActionCount(), 8);

    // Ten rows from the start.
    edit(editorFor(comboOf(ten)), &timerWindow, [&](ActionsComboWindow& window) {
        check(window, 10);
        click(button(window, "BtnCancel"));
    });
}

// The editor is kept on the screen as it grows, not each time it comes to the front: where the user
// dragged it, partly below the screen's edge, it stays after another window was in front.
TEST_F(ActionsComboWindowTest, TheEditorStaysWhereTheUserMovedItWhenItComesToTheFrontAgain) {
    edit(editorFor(comboOf({"ActionQuitTimer"})), &timerWindow, [&](ActionsComboWindow& window) {
        // The editor must be the active window before the drag, so that the later activation is a
        // real change of focus.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const QRect free = window.screen()->availableGeometry();
        // Moves the frame down until half of it lies below the bottom of the free area.
        const QPoint dragged(window.x(), free.bottom() - window.frameGeometry().height() / 2);
        window.move(dragged);
        // Another top-level window takes the activation and then hands it back.
        QWidget other;
        other.setGeometry(free.left(), free.top(), 100, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Coming to the front again must not move the editor back onto the screen.
        EXPECT_EQ(window.pos(), dragged);

        // A row more still brings it back onto the screen.
        click(addButton(window.panes().back()));
        // Adding a row does move it again, enough for the whole frame to fit.
        EXPECT_LE(window.frameGeometry().bottom(), free.bottom());
        click(button(window, "BtnCancel"));
    });
}

TEST_F(ActionsComboWindowTest, CancelAndEscapeLeaveTheActionAndTheDictionaryAsTheyWere) {
    // Two ways to close without saving: the Cancel button, and Escape sent to a row.
    const std::function<void(ActionsComboWindow&)> closers[] = {
        [](ActionsComboWindow& window) { click(button(window, "BtnCancel")); },
        [](ActionsComboWindow& window) { QTest::keyClick(window.panes()[0], Qt::Key_Escape); },
    };
    for (const auto& close : closers) {
        const auto combo = comboOf({"ActionQuitTimer", "ActionSpeak"});
        const std::vector<ActionPtr> before = subActions(combo);
        const auto editor = editorFor(combo);
        edit(editor, &timerWindow, [&](ActionsComboWindow& window) {
            // Add after the first row gives quit-timer, none, speak; removing the third row drops
            // the speak row, and choosing log-out for the first row leaves log-out, none.
            click(addButton(window.panes()[0]));
            click(deleteButton(window.panes()[2]));
            chooseKind(window.panes()[0], "ActionLogOut");
            ASSERT_EQ(rowKinds(window), (QStringList{"ActionLogOut", "ActionNone"}));
            close(window);
            EXPECT_FALSE(window.isVisible());
        });
        // The same sub-action objects, in the same order, as before the edits.
        EXPECT_EQ(subActions(combo), before);
        // Nothing was added to the dictionary; it still holds only "ACTION".
        EXPECT_EQ(editor->count(), 1);
        EXPECT_FALSE(editor->hasKey(QStringLiteral("UPDATE")));
    }
}

TEST_F(ActionsComboWindowTest, ReturnPressesDone) {
    const auto combo = comboOf({"ActionQuitTimer"});
    const auto editor = editorFor(combo);
    edit(editor, &timerWindow, [&](ActionsComboWindow& window) {
        chooseKind(window.panes()[0], "ActionLogOut");
        // Return is sent to the window, not to a button, and acts like Done.
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
    });
    // As with Done: "UPDATE" is set and the chosen kind is written back.
    EXPECT_TRUE(editor->hasKey(QStringLiteral("UPDATE")));
    EXPECT_EQ(kindsOf(combo), QStringList{"ActionLogOut"});
}

TEST_F(ActionsComboWindowTest, ClosesAtOnceWithoutTimerWindowDictionaryOrCombinedAction) {
    const auto combo = comboOf({"ActionQuitTimer"});
    struct Case {
        const char* what;
        DictionaryPtr editor;
        Window* src;
    };
    // Each case lacks one thing the editor needs: the timer window, the dictionary, the action, or
    // an action that is a combined action.
    const Case cases[] = {
        {"no timer window", editorFor(combo), nullptr},
        {"no dictionary", nullptr, &timerWindow},
        {"no action", std::make_shared<Dictionary>(), &timerWindow},
        {"not a combined action", editorFor(ActionFactory::NewAction("ActionQuitTimer")), &timerWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool interacted = false;
        ActionsComboWindow window;
        // The interaction only flags that it ran; for these inputs it must not run at all, since
        // the editor never comes up.
        whileModal(
            window, [&] { interacted = true; }, [&] { window.EntryPoint(c.editor, c.src); });
        EXPECT_FALSE(interacted);
        EXPECT_FALSE(window.isVisible());
        // In the case without a dictionary there is nothing to check.
        if (c.editor) {
            EXPECT_FALSE(c.editor->hasKey(QStringLiteral("UPDATE")));
        }
    }
    // The combined action given in the first case is left as it was.
    EXPECT_EQ(kindsOf(combo), QStringList{"ActionQuitTimer"});
}

TEST_F(ActionsComboWindowTest, AKindWithSettingsIsTakenOnlyWhenTheSheetConfirms) {
    struct Case {
        bool confirm;
        const char* kind;
        const char* caption;
    };
    // A cancelled sheet keeps the quit-timer row and its Test caption; a confirmed one takes the
    // speak action, whose button reads Edit....
    for (const Case c : {Case{false, "ActionQuitTimer", "Test"}, Case{true, "ActionSpeak", "Edit..."}}) {
        SCOPED_TRACE(c.confirm ? "confirmed" : "cancelled");
        // Clear the calls recorded in the previous case, so that exactly one sheet call per case
        // is checked.
        sheet->calls.clear();
        sheet->confirm = c.confirm;
        // The remembered message is what a new speak action is filled in with, as read back into
        // prefilled.
        prefs().lastUsedSpeakMessage(QStringLiteral("Remembered"));
        QString prefilled;
        const auto combo = comboOf({"ActionQuitTimer"});
        edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
            ComboActionPane* row = window.panes()[0];
            const ActionPtr before = row->getAction();
            // The sheet records the message it was opened with and then changes it, as a user
            // typing would.
            sheet->onEdit = [&](const ActionPtr& action) {
                prefilled = action->Parameter(QStringLiteral("MESG")).toString();
                action->Parameter(QStringLiteral("MESG"), Variant(QStringLiteral("Time to go")));
            };
            chooseKind(row, "ActionSpeak");
            ASSERT_EQ(sheet->calls.size(), 1u);
            EXPECT_EQ(sheet->calls[0].kind, "ActionSpeak");
            // The sheet is opened over the editor, with the timer window as its container.
            EXPECT_EQ(sheet->calls[0].parent, &window);
            EXPECT_EQ(sheet->calls[0].container, &timerWindow);
            EXPECT_EQ(rowKind(row), c.kind);
            EXPECT_EQ(kindShown(row), c.kind);
            EXPECT_EQ(actionButton(row)->Caption(), c.caption);
            if (!c.confirm) {
                // On cancel the row keeps the very same action object, not just an action of the
                // same kind.
                EXPECT_EQ(row->getAction(), before);
            }
            click(button(window, "BtnApply"));
        });
        EXPECT_EQ(prefilled, "Remembered");
        // Only a confirmed sheet stores its message as the new remembered one.
        EXPECT_EQ(prefs().lastUsedSpeakMessage(), c.confirm ? "Time to go" : "Remembered");
        EXPECT_EQ(kindsOf(combo), QStringList{c.kind});
    }
}

TEST_F(ActionsComboWindowTest, EditOpensTheSheetOnTheRowsOwnActionAndTestRunsIt) {
    const auto combo = comboOf({"ActionSpeak", "ActionQuitTimer"});
    // The pointer is kept to check, after the editor has closed, that the combined action's own
    // speak action never changed.
    const ActionPtr original = combo->ActionGet(0);
    edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
        ComboActionPane* speak = window.panes()[0];
        ComboActionPane* quit = window.panes()[1];
        EXPECT_EQ(actionButton(speak)->Caption(), "Edit...");
        EXPECT_EQ(actionButton(quit)->Caption(), "Test");
        // Cancelled edits stay in the row's copy; the combined action's own sub-action is untouched.
        sheet->onEdit = [&](const ActionPtr& action) {
            // The sheet is opened on the row's copy, not on the combined action's sub-action.
            EXPECT_EQ(action, speak->getAction());
            action->Parameter(QStringLiteral("MESG"), Variant(QStringLiteral("changed")));
        };
        click(actionButton(speak));
        ASSERT_EQ(sheet->calls.size(), 1u);
        EXPECT_EQ(speak->getAction()->Parameter(QStringLiteral("MESG")).toString(), "changed");
        EXPECT_EQ(original->Parameter(QStringLiteral("MESG")).toString(), "step");
        // Nothing has quit yet; the speak row's Edit... opened the sheet and ran nothing.
        EXPECT_TRUE(quitter->exitCodes.empty());
        // A row without settings runs its action on Test instead of opening a sheet, so one exit
        // code appears and the sheet count stays at one.
        click(actionButton(quit));
        EXPECT_EQ(quitter->exitCodes, std::vector<int>{0});
        EXPECT_EQ(sheet->calls.size(), 1u);
        click(button(window, "BtnCancel"));
    });
    // Even after Cancel, the change made in the sheet reached only the row's copy.
    EXPECT_EQ(original->Parameter(QStringLiteral("MESG")).toString(), "step");
}

TEST_F(ActionsComboWindowTest, TestRunsEveryRowInOrderAndChangesNothing) {
    // Quit-timer, none, quit-timer: two exit codes are expected, one for each quit row, with
    // nothing from the none row.
    const auto combo = comboOf({"ActionQuitTimer", "ActionNone", "ActionQuitTimer"});
    const std::vector<ActionPtr> before = subActions(combo);
    const auto editor = editorFor(combo);
    edit(editor, &timerWindow, [&](ActionsComboWindow& window) {
        click(button(window, "BtnTest"));
        EXPECT_EQ(quitter->exitCodes, (std::vector<int>{0, 0}));
        // Testing the whole list leaves the editor open.
        EXPECT_TRUE(window.isVisible());
        click(button(window, "BtnCancel"));
    });
    EXPECT_EQ(subActions(combo), before);
    EXPECT_FALSE(editor->hasKey(QStringLiteral("UPDATE")));
}

// A test of the whole list, and a row's own Test, tell what failed in one message box, each
// message once; a test that went well says nothing.
TEST_F(ActionsComboWindowTest, TestsThatFailSayWhyInOneMessageBox) {
    // An empty file in a temporary folder, so that the sound file exists and only the sound output
    // can make the test fail.
    QTemporaryDir folder;
    QFile bell(folder.filePath("bell.oga"));
    ASSERT_TRUE(bell.open(QIODevice::WriteOnly));
    const auto player = std::make_shared<RecordingSoundFilePlayer>();
    // With no sound output both PlaySound rows fail with the same explanation, which the box shows
    // only once.
    player->soundOutput = false;
    // Both sound rows get the same file, so that their failures differ in nothing.
    SoundFilePlayer::setCurrent(player);
    const auto combo = comboOf({"PlaySound", "ActionQuitTimer", "PlaySound"});
    for (int i : {0, 2})
        combo->ActionGet(i)->Parameter(QStringLiteral("URL"), Variant(bell.fileName()));
    edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
        click(button(window, "BtnTest"));
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].message, "The test of the action failed.");
        EXPECT_EQ(dialogs().messages[0].explanation, "There is no sound output on this computer.");
        EXPECT_EQ(dialogs().messages[0].parent, &window);
        // The quit row, which lies between the two failing rows, still ran once.
        EXPECT_EQ(quitter->exitCodes, std::vector<int>{0}) << "the rows after a failure still run";
        // The quit row's own Test goes well: no further box.
        click(actionButton(window.panes()[1]));
        EXPECT_EQ(dialogs().messages.size(), 1u);
        click(button(window, "BtnCancel"));
    });
    // The player is cleared again so that later tests do not use it.
    SoundFilePlayer::setCurrent(nullptr);
}

// A row whose action is not set up runs nothing and says so, in the list's test as in its own.
TEST_F(ActionsComboWindowTest, ARowNotSetUpSaysSoWhenTested) {
    const auto combo = comboOf({"PlaySound", "ActionQuitTimer"});
    // An empty URL leaves the PlaySound row not set up.
    combo->ActionGet(0)->Parameter(QStringLiteral("URL"), Variant(QString()));
    edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
        click(button(window, "BtnTest"));
        ASSERT_EQ(dialogs().messages.size(), 1u);
        // Only the start of the explanation is checked; the rest follows it.
        EXPECT_TRUE(dialogs().messages[0].explanation.startsWith("Play Sound File is not set up"))
            << dialogs().messages[0].explanation.toStdString();
        // The quit row after the unprepared one still ran.
        EXPECT_EQ(quitter->exitCodes, std::vector<int>{0}) << "the rows after it still run";
        click(button(window, "BtnCancel"));
    });
}

TEST_F(ActionsComboWindowTest, ASubActionOfAKindNotOfferedStaysTheRowsAction) {
    // A combined action inside a combined action, as a document may hold: the popup never offers it.
    const auto inner = comboOf({"ActionQuitTimer"});
    // Starts from an empty combined action, so the inner combined action is its only sub-action.
    const auto combo = comboOf({});
    combo->ActionAdd(inner);
    edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
        ComboActionPane* row = window.panes()[0];
        // -1: the popup has no entry for this kind.
        EXPECT_EQ(rowOfTag(popup(row), QStringLiteral("CombinedAction")), -1);
        EXPECT_EQ(rowKind(row), "CombinedAction");
        // Loading such a row opens no sheet.
        EXPECT_TRUE(sheet->calls.empty());
        click(button(window, "BtnApply"));
    });
    // Done keeps the inner combined action as the row's action, even though the row cannot offer
    // it.
    ASSERT_EQ(combo->ActionCount(), 1);
    EXPECT_EQ(combo->ActionGet(0)->Name(), "CombinedAction");
}

// A row failed, and the user closes the editor while the last row's Test rings: the test's report,
// which holds the first row's failure, has nobody to go to, and no box comes up.
TEST_F(ActionsComboWindowTest, ClosingTheEditorDuringTheLastRowsTestTellsNothing) {
    QTemporaryDir folder;
    QFile refused(folder.filePath("refused.oga"));
    QFile bell(folder.filePath("bell.oga"));
    ASSERT_TRUE(refused.open(QIODevice::WriteOnly) && bell.open(QIODevice::WriteOnly));
    const auto sounds = std::make_shared<RecordingAlertSoundPlayer>();
    // The recording player refuses this file, so the first row fails and its failure goes into the
    // test's report.
    sounds->refused << refused.fileName();
    AlertSoundPlayer::setCurrent(sounds);
    const auto combo = comboOf({"PlaySystemSound", "PlaySystemSound"});
    combo->ActionGet(0)->Parameter(QStringLiteral("URL"), Variant(refused.fileName()));
    combo->ActionGet(1)->Parameter(QStringLiteral("URL"), Variant(bell.fileName()));
    // The second row, which plays the bell, is still running when the posted Cancel comes.
    combo->ActionGet(1)->Parameter(QStringLiteral("NTMS"), Variant(std::int32_t{3}));
    bool testReturned = false;
    edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
        // Posted with the window as context, the Cancel click runs from the event loop that the
        // Test keeps turning, so the editor closes while the test is still under way.
        QTimer::singleShot(0, &window, [&window] { click(button(window, "BtnCancel")); });
        click(button(window, "BtnTest"));
        testReturned = true;
    });
    // The click on Test returns even though the editor closed beneath it.
    EXPECT_TRUE(testReturned);
    // The refused file is not recorded as played; only the second row's bell is.
    EXPECT_EQ(sounds->played, QStringList{bell.fileName()}) << "the second row did not ring";
    // The report holding the first row's failure shows no box, because the editor has already
    // closed.
    EXPECT_TRUE(dialogs().messages.empty()) << dialogs().messages.front().explanation.toStdString();
    // The player is cleared so that later tests do not use it.
    AlertSoundPlayer::setCurrent(nullptr);
}

// The user closes the editor (Cancel) while a row's Test still rings: the row's wait ends at once,
// nothing more rings, the rows after it are not tried, and no box tells of the test.
TEST_F(ActionsComboWindowTest, ClosingTheEditorDuringATestEndsTheRowsWaitAndTriesNoFurtherRow) {
    QTemporaryDir folder;
    QFile bell(folder.filePath("bell.oga"));
    ASSERT_TRUE(bell.open(QIODevice::WriteOnly));
    const auto sounds = std::make_shared<RecordingAlertSoundPlayer>();
    AlertSoundPlayer::setCurrent(sounds);
    const auto combo = comboOf({"PlaySystemSound", "ActionQuitTimer"});
    combo->ActionGet(0)->Parameter(QStringLiteral("URL"), Variant(bell.fileName()));
    // The ringing row comes first, so the quit row after it shows whether any further row was
    // tried.
    combo->ActionGet(0)->Parameter(QStringLiteral("NTMS"), Variant(std::int32_t{3}));
    bool testReturned = false;
    edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
        QTimer::singleShot(0, &window, [&window] { click(button(window, "BtnCancel")); });
        click(button(window, "BtnTest"));
        testReturned = true;
        // The editor is already closed when the click on Test returns.
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(testReturned);
    // One ring recorded: the wait ended with the editor instead of going on ringing.
    EXPECT_EQ(sounds->played.size(), 1);
    // No exit code: the quit row after the ringing one never ran.
    EXPECT_TRUE(quitter->exitCodes.empty()) << "a row after the closing ran";
    EXPECT_TRUE(dialogs().messages.empty());
    AlertSoundPlayer::setCurrent(nullptr);
}

// While a row's Test rings, the user removes that row or gives it another action, then closes the
// editor: the run is still the editor's, and its wait ends at once with the editor; nothing more
// rings. (A row that rings shows Edit..., not Test: its Test is the one of all rows.)
TEST_F(ActionsComboWindowTest, ClosingTheEditorEndsATestWhoseRowWasRemovedOrChanged) {
    // Ends a wait that goes on after the editor has closed, which fails the test instead of letting
    // it ring for many seconds.
    constexpr int kRescueMs = 3000;
    struct Case {
        const char* what;
        // What the user does to the second row while it rings.
        std::function<void(ActionsComboWindow&)> meanwhile;
    };
    const Case cases[] = {
        {"the row removed", [](ActionsComboWindow& window) { click(deleteButton(window.panes()[1])); }},
        {"the row's action changed",
         [this](ActionsComboWindow& window) {
             chooseKind(window.panes()[1], "ActionNone");
             EXPECT_EQ(rowKind(window.panes()[1]), "ActionNone");
         }},
    };
    QTemporaryDir folder;
    QFile bell(folder.filePath("bell.oga"));
    ASSERT_TRUE(bell.open(QIODevice::WriteOnly));
    const auto sounds = std::make_shared<RecordingAlertSoundPlayer>();
    AlertSoundPlayer::setCurrent(sounds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own rings.
        sounds->played.clear();
        // The ringing row is the middle one: one row before it has run and one after it must not
        // run.
        const auto combo = comboOf({"ActionNone", "PlaySystemSound", "ActionQuitTimer"});
        combo->ActionGet(1)->Parameter(QStringLiteral("URL"), Variant(bell.fileName()));
        combo->ActionGet(1)->Parameter(QStringLiteral("NTMS"), Variant(std::int32_t{10}));
        bool rescued = false;
        bool testReturned = false;
        edit(editorFor(combo), &timerWindow, [&](ActionsComboWindow& window) {
            // Kept before the row is removed or changed, so that the rescue can still reach the
            // action that rings.
            const ActionPtr ringing = window.panes()[1]->getAction();
            // Local to the interaction, so it is destroyed when the interaction returns and can
            // fire only while the editor's Test is still running.
            QTimer rescue;
            rescue.setSingleShot(true);
            // Fires only if the wait outlives the editor; it cancels the ringing action and flags
            // the failure.
            QObject::connect(&rescue, &QTimer::timeout, [&] {
                rescued = true;
                ringing->ExecuteCancel();
            });
            rescue.start(kRescueMs);
            // The change to the row and the Cancel click come in one posted call, both while the
            // second row rings.
            QTimer::singleShot(0, &window, [&] {
                c.meanwhile(window);
                click(button(window, "BtnCancel"));
            });
            click(button(window, "BtnTest"));
            testReturned = true;
            EXPECT_FALSE(window.isVisible());
        });
        EXPECT_TRUE(testReturned);
        // The editor's closing ended the run before the rescue's three seconds were up.
        EXPECT_FALSE(rescued) << "the Test went on ringing after the editor closed";
        // One bell, from the second row; nothing rang after the closing.
        EXPECT_EQ(sounds->played, QStringList{bell.fileName()});
        EXPECT_TRUE(quitter->exitCodes.empty()) << "a row after the closing ran";
        EXPECT_TRUE(dialogs().messages.empty());
    }
    AlertSoundPlayer::setCurrent(nullptr);
}

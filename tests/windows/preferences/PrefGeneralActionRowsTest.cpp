/*
 * Drives the General pane's two action rows through their popup and edit button, with a
 * RecordingEditors instance set as the current TimerWindowCompanions, so no real editor window
 * opens. The fixture installs the recorder in SetUp and clears it in TearDown. Each test chooses a
 * kind or clicks the button, then reads back the stored action through stored(row), the popup's
 * chosen tag, and the button's visibility and caption. It also checks which editor the recorder
 * was called for, and with which windows.
 */
#include "PreferencesFixture.h"
#include "controls/PopUpMenuActions.h"
#include "gui/BevelButton.h"
#include "timers/ActionFactory.h"
#include "windows/host/TimerWindowCompanions.h"

// The action editors as the pane meets them: each records what it was opened on and confirms when
// told to, after letting the test change the action.
class RecordingEditors final : public TimerWindowCompanions {
public:
    // The two-argument setup form has no separate container, so the parent window also counts as
    // the action's context.
    void ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent) override {
        edit("setup", editor, parent, parent);
    }
    void ActionSetupEntryPoint(const DictionaryPtr& editor, Window* parent, Window* container) override {
        edit("setup", editor, parent, container);
    }
    // The combined-action editor records no parent, and the one window it is given goes into
    // contexts.
    void ActionsComboEntryPoint(const DictionaryPtr& editor, Window* parent) override {
        edit("combo", editor, nullptr, parent);
    }

    // One entry per editor call, "setup" or "combo", in call order. Tests clear it before the
    // choice they check, because the recorder lives as long as the fixture.
    QStringList calls;
    // The window each editor came up on (none for the combined-action editor, a window of its own)
    // and the timer window whose action it edits.
    std::vector<Window*> parents;
    std::vector<Window*> contexts;
    // When true, each call sets UPDATE to true in the editor dictionary, which the pane takes as
    // confirmation. When false the dictionary is left unmarked, which acts as a cancel.
    bool confirm = false;
    // Optional hook run on the action stored under ACTION in the editor dictionary, so a test can
    // read the prefilled parameters or change them.
    std::function<void(const ActionPtr&)> onEdit;

private:
    // Records first, then runs the hook, then confirms. The hook must change the action before
    // UPDATE tells the pane to keep it.
    void edit(const char* which, const DictionaryPtr& editor, Window* parent, Window* container) {
        calls << which;
        parents.push_back(parent);
        contexts.push_back(container);
        if (onEdit)
            onEdit(editor->value(QStringLiteral("ACTION")).objectAs<Action>());
        if (confirm)
            editor->setValue(QStringLiteral("UPDATE"), true);
    }
};

// The start-up (row 0) and quit (row 1) action rows of the General pane.
class PrefGeneralActionRowsTest : public PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        TimerWindowCompanions::setCurrent(editors);
    }
    // The base teardown runs while the recorder is still current. Only after it are the companions
    // reset to nullptr, so a later fixture starts from the default.
    void TearDown() override {
        PreferencesFixture::TearDown();
        TimerWindowCompanions::setCurrent(nullptr);
    }

    // Starts the app only if none exists, so preferences a test set after its own startApp
    // survive. Setting the last panel to 0 opens the window on the General pane.
    PreferencesWindow& openGeneral() {
        if (!app)
            startApp();
        prefs().lastPrefPanelSelected(0);
        return openPreferences();
    }
    // Row 0 maps to the 0 control and any other row to the 1 control; button() below does the
    // same.
    static PopUpMenuActions* popup(QWidget& window, int row) {
        return control<PopUpMenuActions>(pane(window, "PrefGeneralHandler1"),
                                         row == 0 ? "PopupAction0" : "PopupAction1");
    }
    static BevelButton* button(QWidget& window, int row) {
        return control<BevelButton>(pane(window, "PrefGeneralHandler1"),
                                    row == 0 ? "BtnEditAction0" : "BtnEditAction1");
    }
    // Chooses the row of kind in the popup with the keyboard, as a user does.
    static void chooseKind(QWidget& window, int row, const QString& kind) {
        PopUpMenuActions* list = popup(window, row);
        // If several rows carry the tag, the last one wins. If none does, -1 remains, and the
        // assertion fails with the kind in its message.
        int target = -1;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->RowTag(i).toString() == kind)
                target = i;
        ASSERT_GE(target, 0) << kind.toStdString();
        choose(list, target);
    }
    // Row 0 is the start-up action (actionOnOpen) and row 1 the quit action (actionOnExit).
    ActionPtr stored(int row) { return row == 0 ? prefs().actionOnOpen() : prefs().actionOnExit(); }
    // A null action reads "(none)", so having no action stays distinct from an action named
    // ActionNone.
    static QString kindOf(const ActionPtr& action) { return action ? action->Name() : QString("(none)"); }

    std::shared_ptr<RecordingEditors> editors = std::make_shared<RecordingEditors>();
};

// For each kind, opening the pane must only display the stored action. No editor is called and the
// stored kind stays unchanged, while the button's visibility and caption follow the kind.
TEST_F(PrefGeneralActionRowsTest, OpeningShowsTheStoredKindAndTheButtonForIt) {
    struct Case {
        const char* kind;
        bool shown;
        const char* caption;
    };
    const Case cases[] = {
        {"ActionNone", false, nullptr}, {"ActionQuitTimer", true, "Test"}, {"ActionSpeak", true, "Edit..."}};
    startApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ActionPtr action = ActionFactory::NewAction(c.kind);
        // The message is set on every case; only the speak action is said to depend on it.
        action->Parameter("MESG", Variant(QString("Hello"))); // a valid message for the speak action
        prefs().actionOnOpen(action);
        ASSERT_EQ(kindOf(stored(0)), c.kind);
        PreferencesWindow& window = openGeneral();
        EXPECT_EQ(popup(window, 0)->RowTag(popup(window, 0)->ListIndex()).toString(), c.kind);
        EXPECT_EQ(button(window, 0)->isVisible(), c.shown);
        if (c.caption) {
            EXPECT_EQ(button(window, 0)->Caption(), c.caption);
        }
        EXPECT_EQ(kindOf(stored(0)), c.kind);
        EXPECT_TRUE(editors->calls.isEmpty());
        closePreferences();
    }
}

TEST_F(PrefGeneralActionRowsTest, WithoutAStoredActionRowZeroIsChosenAndTheButtonHidden) {
    PreferencesWindow& window = openGeneral();
    EXPECT_EQ(popup(window, 1)->ListIndex(), 0);
    EXPECT_FALSE(button(window, 1)->isVisible());
    const QString rowZero = popup(window, 1)->RowTag(0).toString();
    // Opening with nothing stored writes row 0's kind, so afterwards the stored kind matches row
    // 0's tag and not "(none)".
    EXPECT_EQ(kindOf(stored(1)), rowZero);
}

TEST_F(PrefGeneralActionRowsTest, AKindWithoutSettingsIsStoredAtOnceAndItsButtonRunsACopy) {
    PreferencesWindow& window = openGeneral();
    chooseKind(window, 1, "ActionQuitTimer");
    EXPECT_EQ(kindOf(stored(1)), "ActionQuitTimer");
    EXPECT_TRUE(button(window, 1)->isVisible());
    EXPECT_EQ(button(window, 1)->Caption(), "Test");
    EXPECT_TRUE(editors->calls.isEmpty());
    EXPECT_TRUE(quitter->exitCodes.empty());
    // The Test button runs the stored action. For ActionQuitTimer this records one exit with code
    // 0 on the fixture's quitter, and no editor opens.
    click(button(window, 1));
    EXPECT_EQ(quitter->exitCodes, std::vector<int>{0});
    chooseKind(window, 1, "ActionNone");
    EXPECT_EQ(kindOf(stored(1)), "ActionNone");
    EXPECT_FALSE(button(window, 1)->isVisible());
}

// The setup sheet comes up on the preferences window, where the user works; the front timer window
// is the action's context only.
TEST_F(PrefGeneralActionRowsTest, AKindWithSettingsOpensItsEditorOverPreferencesForTheFrontTimerWindow) {
    struct Case {
        const char* kind;
        const char* editor;
        bool confirm;
    };
    const Case cases[] = {{"ActionSpeak", "setup", true},
                          {"ActionSpeak", "setup", false},
                          {"CombinedAction", "combo", true},
                          {"CombinedAction", "combo", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.confirm ? " confirmed" : " cancelled"));
        // Each case starts its own app and resets it at the end, so windows and popup state from
        // the previous case don't carry over.
        startApp();
        prefs().actionOnOpen(ActionFactory::NewAction("ActionQuitTimer"));
        // Gives the speak action a message, so a confirmed ActionSpeak is valid.
        prefs().lastUsedSpeakMessage("Hello");
        PreferencesWindow& window = openGeneral();
        editors->calls.clear();
        editors->parents.clear();
        editors->contexts.clear();
        editors->confirm = c.confirm;
        chooseKind(window, 0, c.kind);
        EXPECT_EQ(editors->calls, QStringList{c.editor});
        ASSERT_EQ(editors->contexts.size(), 1u);
        // The context is the most recently created timer window.
        EXPECT_EQ(editors->contexts[0], windows->created.back().data());
        const bool sheet = QString(c.editor) == "setup";
        // Only the setup sheet gets the preferences window as parent; the combo editor records
        // nullptr.
        EXPECT_EQ(editors->parents[0], sheet ? static_cast<Window*>(&window) : nullptr);
        if (c.confirm) {
            // A combined action without sub-actions is not valid: it is stored as none.
            const bool valid = QString(c.kind) == "ActionSpeak";
            EXPECT_EQ(kindOf(stored(0)), valid ? c.kind : "ActionNone");
            EXPECT_EQ(button(window, 0)->isVisible(), valid);
        } else {
            // A cancelled editor puts everything back to the previous kind: storage, the popup's
            // choice and the button caption.
            EXPECT_EQ(kindOf(stored(0)), "ActionQuitTimer");
            EXPECT_EQ(popup(window, 0)->RowTag(popup(window, 0)->ListIndex()).toString(), "ActionQuitTimer");
            EXPECT_EQ(button(window, 0)->Caption(), "Test");
        }
        closePreferences();
        app.reset();
    }
}

TEST_F(PrefGeneralActionRowsTest, TheSpeakMessageIsPrefilledAndRememberedOnlyWhenConfirmed) {
    startApp();
    prefs().lastUsedSpeakMessage("Time is up");
    PreferencesWindow& window = openGeneral();
    QString prefilled;
    // Captures the prefilled message, then replaces it, so the test can tell prefilling apart from
    // remembering.
    editors->onEdit = [&](const ActionPtr& action) {
        prefilled = action->Parameter("MESG").toString();
        action->Parameter("MESG", Variant(QString("Tea is ready")));
    };
    editors->confirm = false;
    chooseKind(window, 0, "ActionSpeak");
    EXPECT_EQ(prefilled, "Time is up");
    EXPECT_EQ(prefs().lastUsedSpeakMessage(), "Time is up");
    // A kind without settings is stored at once and opens no editor. It puts the popup on another
    // kind before ActionSpeak is chosen again.
    chooseKind(window, 0, "ActionQuitTimer");
    editors->confirm = true;
    chooseKind(window, 0, "ActionSpeak");
    EXPECT_EQ(prefs().lastUsedSpeakMessage(), "Tea is ready");
    ASSERT_EQ(kindOf(stored(0)), "ActionSpeak");
    EXPECT_EQ(stored(0)->Parameter("MESG").toString(), "Tea is ready");
}

TEST_F(PrefGeneralActionRowsTest, TheEditButtonEditsACopyThatReplacesTheStoredActionOnlyWhenConfirmed) {
    startApp();
    const ActionPtr speak = ActionFactory::NewAction("ActionSpeak");
    speak->Parameter("MESG", Variant(QString("Hello")));
    prefs().actionOnOpen(speak);
    PreferencesWindow& window = openGeneral();
    EXPECT_EQ(popup(window, 0)->RowTag(popup(window, 0)->ListIndex()).toString(), "ActionSpeak");
    EXPECT_TRUE(button(window, 0)->isVisible());
    EXPECT_EQ(button(window, 0)->Caption(), "Edit...");
    editors->onEdit = [](const ActionPtr& action) { action->Parameter("MESG", Variant(QString("Changed"))); };
    // The editor gets a copy, so without confirmation the stored action keeps "Hello" even though
    // the hook changed the message.
    click(button(window, 0));
    EXPECT_EQ(stored(0)->Parameter("MESG").toString(), "Hello");
    editors->confirm = true;
    click(button(window, 0));
    EXPECT_EQ(stored(0)->Parameter("MESG").toString(), "Changed");
    EXPECT_EQ(editors->calls, (QStringList{"setup", "setup"}));
}

TEST_F(PrefGeneralActionRowsTest, WithoutATimerWindowNoEditorOpensAndTheStoredKindStays) {
    startApp();
    prefs().actionOnOpen(ActionFactory::NewAction("ActionQuitTimer"));
    // Entries may already be null once their window is gone, so each is checked before being
    // closed.
    for (const auto& timerWindow : windows->created)
        if (timerWindow)
            timerWindow->close();
    PreferencesWindow& window = openGeneral();
    editors->confirm = true;
    chooseKind(window, 0, "ActionSpeak");
    // With no timer window there is no context, so no editor opens and the choice is undone.
    EXPECT_TRUE(editors->calls.isEmpty());
    EXPECT_EQ(kindOf(stored(0)), "ActionQuitTimer");
    EXPECT_EQ(popup(window, 0)->RowTag(popup(window, 0)->ListIndex()).toString(), "ActionQuitTimer");
}

TEST_F(PrefGeneralActionRowsTest, AConfirmedActionThatIsNotValidIsStoredAsNone) {
    PreferencesWindow& window = openGeneral();
    editors->confirm = true;
    editors->onEdit = [](const ActionPtr& action) { action->Parameter("MESG", Variant(QString())); };
    // An empty remembered message means the prefill is empty too, matching the hook's empty
    // message.
    prefs().lastUsedSpeakMessage("");
    chooseKind(window, 0, "ActionSpeak");
    EXPECT_EQ(kindOf(stored(0)), "ActionNone");
    // The popup keeps showing ActionSpeak even though the invalid action is stored as ActionNone,
    // and the button is hidden.
    EXPECT_EQ(popup(window, 0)->RowTag(popup(window, 0)->ListIndex()).toString(), "ActionSpeak");
    EXPECT_FALSE(button(window, 0)->isVisible());
}

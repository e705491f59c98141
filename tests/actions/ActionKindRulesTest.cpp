/*
 * Checks the ActionKindRules helpers on actions made by name through ActionFactory after
 * registerActionKinds: which kinds run programs, which editor each opens, how remembered text and
 * sound fill new actions, and how log-status actions are handed a container. comboOf wraps steps
 * in a CombinedAction so each test can show a rule reaching into the steps.
 */
#include "actions/ActionKindRules.h"
#include "actions/ActionCombo.h"
#include "actions/ActionKinds.h"
#include "actions/ActionLogStatus.h"
#include "timers/ActionFactory.h"
#include "timers/ActionTestSupport.h"
#include "timers/TimersContainer.h"

#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// A container whose methods return empty or null; its only use is as an address to compare
// against.
class NoTimers final : public TimersContainer {
public:
    QString TMCNT_LogAndGet() override { return {}; }
    QString TMCNT_LogAndGetAll() override { return {}; }
    TimerSimpleClock* TMCNT_SimpleClockInstance() override { return nullptr; }
};

class ActionKindRulesTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        registerActionKinds();
    }
    // EXPECT rather than ASSERT: an unknown kind is reported by name, and the caller gets a null
    // pointer.
    static ActionPtr make(const char* kind) {
        const ActionPtr action = ActionFactory::NewAction(QString::fromLatin1(kind));
        EXPECT_TRUE(action) << kind;
        return action;
    }
    // Adds the steps in order to a factory-made CombinedAction; this assumes the cast succeeds.
    static std::shared_ptr<ActionCombo> comboOf(std::initializer_list<ActionPtr> steps) {
        auto combo = std::dynamic_pointer_cast<ActionCombo>(make("CombinedAction"));
        for (const ActionPtr& step : steps)
            combo->ActionAdd(step);
        return combo;
    }
};

TEST_F(ActionKindRulesTest, WhichKindsRunPrograms) {
    for (const char* kind : {"ActionLaunch", "ActionLaunchDocument", "ActionQuitApp", "ActionQuitTimer",
                             "ActionShellExec", "ActionASExec", "ActionAutomatorExec", "ActionSleep"})
        EXPECT_TRUE(ActionKindRules::runsPrograms(make(kind))) << kind;
    for (const char* kind : {"PlaySound", "ActionSpeak", "ActionPing", "LogStatus", "ShowUrlHTTP"})
        EXPECT_FALSE(ActionKindRules::runsPrograms(make(kind))) << kind;
    // Null does not run programs. A combo runs programs when any step does: speech alone does not,
    // speech plus a shell step does.
    EXPECT_FALSE(ActionKindRules::runsPrograms(nullptr));
    EXPECT_FALSE(ActionKindRules::runsPrograms(comboOf({make("ActionSpeak")})));
    EXPECT_TRUE(ActionKindRules::runsPrograms(comboOf({make("ActionSpeak"), make("ActionShellExec")})));
}

TEST_F(ActionKindRulesTest, WhichEditorEachKindOpens) {
    using Editor = ActionKindRules::Editor;
    const struct {
        const char* kind;
        Editor editor;
    } cases[] = {{"ActionNone", Editor::None},        {"ActionQuitTimer", Editor::None},
                 {"ActionSpeak", Editor::SetupSheet}, {"PlaySound", Editor::SetupSheet},
                 {"ShowUrlMAIL", Editor::SetupSheet}, {"CombinedAction", Editor::CombinedEditor}};
    for (const auto& c : cases)
        EXPECT_EQ(ActionKindRules::editorOf(make(c.kind)), c.editor) << c.kind;
    EXPECT_EQ(ActionKindRules::editorOf(nullptr), Editor::None);
}

TEST_F(ActionKindRulesTest, NewActionsTakeTheRememberedTextAndSoundOnlyWhenEmpty) {
    const ActionPtr speech = make("ActionSpeak");
    const ActionPtr sound = make("PlaySystemSound");
    const ActionPtr ping = make("ActionPing");
    // The speech action takes the text into MESG and the system sound takes the path into URL;
    // ping takes neither, so its URL stays empty.
    for (const ActionPtr& action : {speech, sound, ping})
        ActionKindRules::putRemembered(action, "Tea", "/sounds/bell.oga");
    EXPECT_EQ(speech->Parameter("MESG").toString(), "Tea");
    EXPECT_EQ(sound->Parameter("URL").toString(), "/sounds/bell.oga");
    EXPECT_EQ(ping->Parameter("URL").toString(), "");
    // A second call with other text leaves "Tea" in place: remembered values fill only empty
    // parameters.
    ActionKindRules::putRemembered(speech, "Coffee", "");
    EXPECT_EQ(speech->Parameter("MESG").toString(), "Tea");

    QStringList remembered;
    // what is captured by value because the inner callback outlives this call of record;
    // remembered is captured by reference.
    auto record = [&](const char* what) {
        return [&, what](const QString& value) { remembered << what + value; };
    };
    for (const ActionPtr& action : {speech, sound, ping})
        ActionKindRules::remember(action, record("text:"), record("sound:"));
    // Only speech hands back text and only the sound hands back a path; ping calls neither
    // callback. Entries follow the loop's order.
    EXPECT_EQ(remembered, QStringList({"text:Tea", "sound:/sounds/bell.oga"}));
}

TEST_F(ActionKindRulesTest, LogStatusActionsAndStepsGetTheWindow) {
    NoTimers window;
    const auto direct = std::dynamic_pointer_cast<ActionLogStatus>(make("LogStatus"));
    const auto step = std::dynamic_pointer_cast<ActionLogStatus>(make("LogStatus"));
    ActionKindRules::attachContainer(direct, &window);
    // A LogStatus step inside a combo also gets the window. The calls with ping and with null must
    // simply return.
    ActionKindRules::attachContainer(comboOf({make("ActionSpeak"), step}), &window);
    ActionKindRules::attachContainer(make("ActionPing"), &window);
    ActionKindRules::attachContainer(nullptr, &window);
    EXPECT_EQ(direct->container(), &window);
    EXPECT_EQ(step->container(), &window);
}

} // namespace

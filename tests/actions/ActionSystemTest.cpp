/*
 * Tests the four power-command kinds built on ActionSystem. Each is made through ActionFactory,
 * sends its request to a RecordingSystemEventService installed as the current service, and reports
 * into an ErrorLog attached in make. The stored SYST code, not the class, picks the event that
 * Execute sends. A code outside 1 to 4, or a missing key, makes the action invalid, so Execute
 * reports and sends nothing. Further tests cover descriptions, the quit-silently handler reached
 * only through ActionFactory::ActionExecute, and copies and element-form reloads that keep the
 * code.
 */
#include "actions/ActionSystem.h"
#include "actions/ActionSystemLogOut.h"
#include "actions/ActionSystemRestart.h"
#include "actions/ActionSystemShutDown.h"
#include "actions/ActionSystemSleep.h"
#include "actions/ElementFormRoundTrip.h"
#include "macsys/RecordingSystemEventService.h"
#include "macsys/SystemEventService.h"
#include "timers/ActionTestSupport.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <optional>

using namespace actiontest;
using namespace kindtest;

namespace {

using Event = SystemEventService::Event;

// One row per registered kind: its factory name, the SYST code it starts with, the event Execute
// must send, and whether the factory counts it as requiring quit.
struct PowerKind {
    const char* name;
    std::int32_t code;
    Event event;
    bool requiresQuit;
};

// Codes run 1 to 4. Only sleep has requiresQuit false, matching SetUp, which registers it without
// RequiresQuit.
const PowerKind kPowerKinds[] = {
    {"ActionShutDown", 1, Event::ShutDown, true},
    {"ActionRestart", 2, Event::Restart, true},
    {"ActionSleep", 3, Event::Sleep, false},
    {"ActionLogOut", 4, Event::LogOut, true},
};

// Sets an environment variable for the life of the object, then puts the previous state back.
class ScopedEnvironment {
public:
    // The previous state is captured before set(value) overwrites it, so the destructor can
    // restore it; nullopt records "unset", as distinct from an empty value.
    ScopedEnvironment(const char* name, std::optional<QByteArray> value)
        : mName(name),
          mPrevious(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    ~ScopedEnvironment() { set(mPrevious); }

private:
    void set(const std::optional<QByteArray>& value) {
        // An empty optional unsets the variable rather than setting it to an empty value, so a
        // variable absent before the scope is absent again after it.
        if (value)
            qputenv(mName, *value);
        else
            qunsetenv(mName);
    }
    const char* mName;
    std::optional<QByteArray> mPrevious;
};

// A log-out action whose localised text holds the placeholder twice.
class TwoPlaceholderLogOut : public ActionSystemLogOut {
protected:
    // Returns the same template for every key; the test expects only the first ^0 to be replaced.
    QString localizedString(const QString&) const override { return QStringLiteral("^0 leaves (^0)"); }
};

class ActionSystemTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        ActionFactory::registerKind<ActionSystemLogOut>("ActionLogOut", ActionFactory::RequiresQuit);
        ActionFactory::registerKind<ActionSystemRestart>("ActionRestart", ActionFactory::RequiresQuit);
        ActionFactory::registerKind<ActionSystemShutDown>("ActionShutDown", ActionFactory::RequiresQuit);
        ActionFactory::registerKind<ActionSystemSleep>("ActionSleep");
        events = std::make_shared<RecordingSystemEventService>();
        // From here every action's Execute goes to the fake: sent lists each request in order, and
        // result is what the fake answers.
        SystemEventService::setCurrent(events);
        // Counts calls, so tests can tell whether a run asked the application to quit without
        // questions.
        ActionFactory::setQuitSilentlyHandler([this] { ++quitSilentlyCount; });
    }
    void TearDown() override {
        // Back to the fake the test main installs: no test may reach the real power service.
        SystemEventService::setCurrent(std::make_shared<RecordingSystemEventService>());
        ActionFixture::TearDown();
    }

    // NewAction can return null; the ErrorLog is attached only to a real action, so its reports
    // land in errors.
    ActionPtr make(const char* kind) {
        ActionPtr action = ActionFactory::NewAction(kind);
        if (action)
            errors.attach(*action);
        return action;
    }

    std::shared_ptr<RecordingSystemEventService> events;
    ErrorLog errors;
    int quitSilentlyCount = 0;
};

TEST_F(ActionSystemTest, EachKindStoresItsCodeAndSendsItsEvent) {
    for (const PowerKind& kind : kPowerKinds) {
        SCOPED_TRACE(kind.name);
        // Cleared on each pass so the final check sees only this kind's single event.
        events->sent.clear();
        const ActionPtr action = make(kind.name);
        ASSERT_NE(std::dynamic_pointer_cast<ActionSystem>(action), nullptr);
        EXPECT_EQ(action->Name(), kind.name);
        // The expected keys are the common ones with SYST appended last.
        QStringList keys = kCommonKeys;
        keys.append("SYST");
        EXPECT_EQ(keysOf(*action), keys);
        EXPECT_EQ(action->Parameter("SYST"), Variant(kind.code));
        // The code is held as an Int32, not as text.
        EXPECT_EQ(action->Parameter("SYST").kind(), VariantKind::Int32);
        EXPECT_FALSE(action->HasGUI());
        EXPECT_TRUE(action->IsValid());
        EXPECT_EQ(ActionFactory::IsActionRequiringQuit(action), kind.requiresQuit);

        action->Execute();
        EXPECT_EQ(events->sent, std::vector<Event>({kind.event}));
    }
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ActionSystemTest, TheStoredCodeNotTheClassChoosesTheEvent) {
    const ActionPtr restart = make("ActionRestart");
    // The string "3" is read as code 3, so this restart action sends Sleep.
    restart->Parameter("SYST", "3"); // as read back from a timer file
    EXPECT_TRUE(restart->IsValid());
    restart->Execute();

    const ActionPtr logOut = make("ActionLogOut");
    logOut->Parameter("SYST", std::int32_t{1});
    logOut->Execute();
    // Trace: restart holding 3 gives Sleep, and log-out holding 1 gives ShutDown.
    EXPECT_EQ(events->sent, std::vector<Event>({Event::Sleep, Event::ShutDown}));
}

TEST_F(ActionSystemTest, ACodeOutsideOneToFourIsInvalidReportedAndSendsNothing) {
    // Zero, one past the top, a negative value, a non-numeric text and an empty text.
    const Variant codes[] = {Variant(std::int32_t{0}), Variant(std::int32_t{5}), Variant(std::int32_t{-1}),
                             Variant("abc"), Variant("")};
    for (const Variant& code : codes) {
        SCOPED_TRACE(code.toString().toStdString());
        errors.reports.clear();
        const ActionPtr action = make("ActionShutDown");
        action->Parameter("SYST", code);
        EXPECT_FALSE(action->IsValid());
        action->Execute();
        EXPECT_EQ(errors.reports, QStringList({kInvalidReport}));
        // The run path sends nothing either, and says that the action is not set up.
        ActionFactory::ActionExecute(action);
        EXPECT_EQ(errors.reports,
                  QStringList({kInvalidReport,
                               "-50 Shut Down is not set up: its stored command is not a power command."}));
    }
    const ActionPtr withoutCode = make("ActionSleep");
    // With the key gone the action is invalid; the checks below show that neither Execute nor the
    // quit handler ran.
    withoutCode->propertiesList()->remove("SYST");
    EXPECT_FALSE(withoutCode->IsValid());
    withoutCode->Execute();
    EXPECT_TRUE(events->sent.empty());
    EXPECT_EQ(quitSilentlyCount, 0);
}

TEST_F(ActionSystemTest, TheBaseHasNoCodeAndIsNoKindOfTheFactory) {
    const auto base = NewObject<ActionSystem>();
    ErrorLog log;
    log.attach(*base);
    EXPECT_EQ(base->Name(), "ActionSystem");
    // The base starts at 0, which lies outside 1 to 4, so it is invalid.
    EXPECT_EQ(base->Parameter("SYST"), Variant(std::int32_t{0}));
    EXPECT_FALSE(base->IsValid());
    base->Execute();
    EXPECT_EQ(log.reports, QStringList({kInvalidReport}));
    EXPECT_TRUE(events->sent.empty());
    // registerKind refuses the base, so ActionSystem cannot be made by name.
    EXPECT_FALSE(ActionFactory::registerKind<ActionSystem>("ActionSystem"));
}

TEST_F(ActionSystemTest, ARefusedRequestGoesUnreported) {
    // With result false the fake refuses the request; Execute still sends it once and reports
    // nothing.
    events->result = false;
    const ActionPtr action = make("ActionSleep");
    action->Execute();
    EXPECT_EQ(events->sent.size(), 1u);
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ActionSystemTest, DescriptionsAreTheKindTextsAndLogOutNamesTheUser) {
    EXPECT_EQ(make("ActionShutDown")->ActionDescription(), "Shut down the computer");
    EXPECT_EQ(make("ActionRestart")->ActionDescription(), "Restart the computer");
    EXPECT_EQ(make("ActionSleep")->ActionDescription(), "Put the computer to sleep");
    {
        ScopedEnvironment user("USER", QByteArray("alice"));
        EXPECT_EQ(make("ActionLogOut")->ActionDescription(), "Log out alice");
        // With two placeholders only the first takes the user name, and the second ^0 stays
        // literal.
        EXPECT_EQ(NewObject<TwoPlaceholderLogOut>()->ActionDescription(), "alice leaves (^0)");
    }
    // With USER unset the name is empty, so the text ends in a trailing space.
    ScopedEnvironment noUser("USER", std::nullopt);
    EXPECT_EQ(make("ActionLogOut")->ActionDescription(), "Log out ");
}

TEST_F(ActionSystemTest, QuittingKindsSetTheQuitSilentlyFlagOnlyOnTheRunPath) {
    for (const PowerKind& kind : kPowerKinds) {
        SCOPED_TRACE(kind.name);
        quitSilentlyCount = 0;
        const ActionPtr action = make(kind.name);
        action->Execute();
        EXPECT_EQ(quitSilentlyCount, 0);
        // Set even when the system then refuses the request.
        events->result = false;
        ActionFactory::ActionExecute(action);
        events->result = true;
        EXPECT_EQ(quitSilentlyCount, kind.requiresQuit ? 1 : 0);
    }
    // 8 = 4 kinds × (one Execute + one ActionExecute); refused requests still count as sent.
    EXPECT_EQ(events->sent.size(), 8u);
}

TEST_F(ActionSystemTest, CopiesAndReloadedActionsCarryTheStoredCode) {
    const ActionPtr action = make("ActionShutDown");
    // A shut-down action now holding 2, the restart code.
    action->Parameter("SYST", std::int32_t{2});
    const ActionPtr copy = ActionFactory::NewActionCopy(action);
    const ActionPtr reloaded = throughElementForm(action);
    for (const ActionPtr& other : {copy, reloaded}) {
        ASSERT_NE(std::dynamic_pointer_cast<ActionSystemShutDown>(other), nullptr);
        EXPECT_EQ(other->Parameter("SYST").toInt32(), 2);
        EXPECT_TRUE(other->IsValid());
        other->Execute();
    }
    // The reload holds the code as text, yet toInt32 still reads 2 from it.
    EXPECT_EQ(reloaded->Parameter("SYST").kind(), VariantKind::String);
    // Both the copy and the reload send Restart, not ShutDown, because the code decides.
    EXPECT_EQ(events->sent, std::vector<Event>({Event::Restart, Event::Restart}));
}

} // namespace

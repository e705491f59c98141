/*
 * Tests the action factory: the fixed table of thirty kind names, the two built-in kinds, and how
 * registering kinds by class or by three functions decides what NewAction and NewActionCopy
 * return. It also covers which kinds count as special or as requiring a quit, and the order in
 * which ActionExecute and ActionExecuteOptions beep, alert, call the quit-silently handler and run
 * Execute. Every registered class here derives from RecordingKind, and every hook writes into the
 * fixture's events list stamped with the current tick, so most tests compare one list of events.
 * SetUp points the global list at the fixture before each test, and TearDown detaches it again.
 */
#include "timers/ActionTestSupport.h"

#include "timers/ActionFailureReceiver.h"
#include "timers/ActionNone.h"
#include "timers/ActionPlaySystemSnd.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// Stand-ins for the classes of the action-kinds library, with the same class tree.
QStringList* gEvents = nullptr;

// Appends "what@tick", for example "beep@1000" while the clock stands at 1000; does nothing while
// gEvents is null, so a hook that fires outside a test writes nowhere.
void logEvent(const QString& what) {
    if (gEvents)
        gEvents->append(QStringLiteral("%1@%2").arg(what).arg(Ticks()));
}

// Base of every registered class below: Constructor adds "OWN" = 5 after the common keys, so a
// test can see that the kind's own constructor ran; Execute only logs; IsValid lets a test mark an
// action as not set up.
class RecordingKind : public Action {
public:
    using Action::Constructor;
    void Constructor() override {
        Action::Constructor();
        // Checked by RegisteredKindsAreCreatedAndCopiedByName: the value shows up only if the
        // factory built the object through this constructor.
        pActionParams->setValue("OWN", std::int32_t{5});
    }
    void Execute() override { logEvent("execute"); }
    // "VALID" is nil on a fresh action, so an action counts as valid until a test stores false
    // there.
    bool IsValid() override { return Parameter("VALID").isNil() || Parameter("VALID").toBool(); }
};

// Each class below changes only actionName, which Name() is expected to return; their derivation
// matters because IsActionRequiringQuit and the speaking wait are expected to follow it.
class FakeShowURL : public RecordingKind {
protected:
    QString actionName() const override { return "ShowUrlHTTP"; }
};
class FakeSpeak : public RecordingKind {
protected:
    QString actionName() const override { return "ActionSpeak"; }
};
// Registered without the Speaking flag, yet SpeakingKindsStartOneSecondAfterTheBeep expects it to
// wait after the beep like its base FakeSpeak.
class FakeSpeakTime : public FakeSpeak {
protected:
    QString actionName() const override { return "ActionSpeakTime"; }
};
class FakeSystem : public RecordingKind {
protected:
    QString actionName() const override { return "ActionSystem"; }
};
// Registered with RequiresQuit, while its sibling FakeSleep is not, so the flag must not reach
// other classes that share the base FakeSystem.
class FakeLogOut : public FakeSystem {
protected:
    QString actionName() const override { return "ActionLogOut"; }
};
class FakeSleep : public FakeSystem {
protected:
    QString actionName() const override { return "ActionSleep"; }
};
// Not registered with RequiresQuit although its subclass FakeQuitTimer is: the flag must not pass
// from a derived class up to its base.
class FakeQuitApp : public RecordingKind {
protected:
    QString actionName() const override { return "ActionQuitApp"; }
};
class FakeQuitTimer : public FakeQuitApp {
protected:
    QString actionName() const override { return "ActionQuitTimer"; }
};
// Not in the table: derived from a quitting class, so it quits too.
class FakeQuitTimerVariant : public FakeQuitTimer {};

// A kind whose factory creation goes through its own constructor, as the full-screen clock does.
class FakeFullScreenClock : public RecordingKind {
public:
    using RecordingKind::Constructor;
    // Overload used only by the maker function of
    // KindsWithTheirOwnConstructorRegisterWithFunctions; it runs the common constructor, then sets
    // "SPTM" and takes the given clock.
    void Constructor(std::shared_ptr<Object> clock) {
        Action::Constructor();
        pActionParams->setValue("SPTM", false);
        mClock = std::move(clock);
    }
    // Non-null by default, so a null clock after NewAction can only have come from the overload
    // above.
    std::shared_ptr<Object> mClock = std::make_shared<Object>();

protected:
    QString actionName() const override { return "FullScreenClock"; }
};

// Runs each test with the hooks wired to logEvent and the global events list pointed at this
// fixture's list.
class ActionFactoryTest : public ActionFixture {
protected:
    // The quit-silently handler is global to the factory, so it is set again for every test; one
    // test clears it.
    void SetUp() override {
        ActionFixture::SetUp();
        gEvents = &events;
        beep->onBeep = [] { logEvent("beep"); };
        alerts->onAlert = [](const QString& message) { logEvent("alert " + message); };
        ActionFactory::setQuitSilentlyHandler([] { logEvent("quietly"); });
    }
    // gEvents is cleared before the base teardown so no hook fired later can write into this
    // fixture's destroyed list.
    void TearDown() override {
        gEvents = nullptr;
        ActionFixture::TearDown();
    }
    // Registers seven kinds of the table: only ActionSpeak gets Speaking, and only ActionLogOut
    // and ActionQuitTimer get RequiresQuit; the two-argument calls leave the other kinds with the
    // default flags.
    void registerFakes() {
        using namespace ActionFactory;
        ASSERT_TRUE(registerKind<FakeShowURL>("ShowUrlHTTP"));
        ASSERT_TRUE(registerKind<FakeSpeak>("ActionSpeak", Speaking));
        ASSERT_TRUE(registerKind<FakeSpeakTime>("ActionSpeakTime"));
        ASSERT_TRUE(registerKind<FakeLogOut>("ActionLogOut", RequiresQuit));
        ASSERT_TRUE(registerKind<FakeSleep>("ActionSleep"));
        ASSERT_TRUE(registerKind<FakeQuitApp>("ActionQuitApp"));
        ASSERT_TRUE(registerKind<FakeQuitTimer>("ActionQuitTimer", RequiresQuit));
    }

    // Filled by logEvent; each test reads or clears it.
    QStringList events;
};

// The table also fixes the order: ActionNone first, CombinedAction last.
TEST_F(ActionFactoryTest, KnowsTheThirtyKindNamesInTableOrder) {
    const QStringList& names = ActionFactory::kindNames();
    ASSERT_EQ(names.size(), 30);
    EXPECT_EQ(names.first(), "ActionNone");
    EXPECT_EQ(names.last(), "CombinedAction");
    QStringList unique = names;
    // removeDuplicates returns how many it removed, so 0 means every name is distinct.
    EXPECT_EQ(unique.removeDuplicates(), 0);
    // ActionSystem is used as a class name here but is not a kind name, and neither is
    // iTunesAction.
    EXPECT_FALSE(names.contains("ActionSystem"));
    EXPECT_FALSE(names.contains("iTunesAction"));
}

TEST_F(ActionFactoryTest, BuiltInKindsAreAlwaysAvailable) {
    // Neither kind is registered by this test: both exist from the start.
    const ActionPtr none = ActionFactory::NewAction("ActionNone");
    ASSERT_NE(std::dynamic_pointer_cast<ActionNone>(none), nullptr);
    EXPECT_EQ(none->Name(), "ActionNone");
    const ActionPtr sound = ActionFactory::NewAction("PlaySystemSound");
    ASSERT_NE(std::dynamic_pointer_cast<ActionPlaySystemSnd>(sound), nullptr);
    // "NTMS" = 1 shows the sound kind's own constructor ran.
    EXPECT_EQ(sound->Parameter("NTMS"), Variant(std::int32_t{1}));

    // They can't be replaced or removed.
    EXPECT_FALSE(ActionFactory::registerKind<FakeShowURL>("ActionNone"));
    // Unregistering a built-in kind is ignored.
    ActionFactory::unregisterKind("PlaySystemSound");
    EXPECT_TRUE(ActionFactory::isKindAvailable("PlaySystemSound"));
}

// Covers the empty name, names outside the table, a name differing only in case (so lookup is
// case-sensitive), and two table names that are not registered in this test.
TEST_F(ActionFactoryTest, NamesOutsideTheTableOrNotYetRegisteredGiveNil) {
    for (const char* name :
         {"", "ActionSystem", "iTunesAction", "actionnone", "CombinedAction", "ShowUrlHTTP"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ActionFactory::NewAction(name), nullptr);
        EXPECT_FALSE(ActionFactory::isKindAvailable(name));
    }
    // A kind of the table with its class not registered yet reads as unknown everywhere.
    const auto orphan = NewObject<FakeShowURL>();
    // The object carries the name "ShowUrlHTTP", but with no class registered for that name the
    // copy is nil.
    EXPECT_EQ(ActionFactory::NewActionCopy(orphan), nullptr);

    // A name outside the table is refused even when a class exists for it; the next two calls
    // refuse an unknown name and null functions.
    EXPECT_FALSE(ActionFactory::registerKind<FakeSystem>("ActionSystem"));
    EXPECT_FALSE(ActionFactory::registerKind<FakeShowURL>("NoSuchKind"));
    EXPECT_FALSE(ActionFactory::registerKind("ShowUrlHTTP", nullptr, nullptr, nullptr));
    EXPECT_EQ(ActionFactory::NewAction("NoSuchKind"), nullptr);
}

// After registerFakes, NewAction builds the registered class through its own constructor.
TEST_F(ActionFactoryTest, RegisteredKindsAreCreatedAndCopiedByName) {
    registerFakes();
    const ActionPtr created = ActionFactory::NewAction("ShowUrlHTTP");
    ASSERT_NE(std::dynamic_pointer_cast<FakeShowURL>(created), nullptr);
    EXPECT_EQ(created->Name(), "ShowUrlHTTP");
    EXPECT_EQ(created->Parameter("OWN"), Variant(std::int32_t{5}));

    // Once unregistered, the name gives nil again.
    ActionFactory::unregisterKind("ShowUrlHTTP");
    EXPECT_EQ(ActionFactory::NewAction("ShowUrlHTTP"), nullptr);
}

TEST_F(ActionFactoryTest, KindsWithTheirOwnConstructorRegisterWithFunctions) {
    // The three functions are the maker, the copier and the class test that recognises instances
    // of the kind; the maker calls the clock overload with an empty pointer.
    ASSERT_TRUE(ActionFactory::registerKind(
        "FullScreenClock",
        [] {
            auto action = std::make_shared<FakeFullScreenClock>();
            action->Constructor(std::shared_ptr<Object>());
            return ActionPtr(action);
        },
        [](const ActionPtr& source) { return ActionPtr(NewObject<FakeFullScreenClock>(source)); },
        [](const Action& action) { return dynamic_cast<const FakeFullScreenClock*>(&action) != nullptr; }));
    const auto clock =
        std::dynamic_pointer_cast<FakeFullScreenClock>(ActionFactory::NewAction("FullScreenClock"));
    ASSERT_NE(clock, nullptr);
    // A null clock proves NewAction went through the maker function rather than through the
    // default constructor.
    EXPECT_EQ(clock->mClock, nullptr);
    EXPECT_EQ(clock->Parameter("SPTM"), Variant(false));
}

TEST_F(ActionFactoryTest, CopyIsOfTheSameKindWithItsOwnDictionary) {
    // A nil source gives a nil copy.
    EXPECT_EQ(ActionFactory::NewActionCopy(nullptr), nullptr);

    QTemporaryDir folder;
    const auto source = NewObject<ActionPlaySystemSnd>();
    // The file in the temporary folder is never created; only the keys are compared.
    source->Parameter("URL", folder.path() + "/a.oga");
    source->Parameter("NTMS", std::int32_t{3});
    source->Parameter("EXTRA", "x");
    const ActionPtr copy = ActionFactory::NewActionCopy(source);
    ASSERT_NE(std::dynamic_pointer_cast<ActionPlaySystemSnd>(copy), nullptr);
    const DictionaryPtr a = source->propertiesList();
    const DictionaryPtr b = copy->propertiesList();
    // Different pointers: the copy has a dictionary of its own.
    ASSERT_NE(a, b);
    // Same count, keys and values in the same order, including the extra key "EXTRA".
    ASSERT_EQ(a->count(), b->count());
    for (std::size_t i = 0; i < a->count(); ++i) {
        EXPECT_EQ(a->keyAt(i), b->keyAt(i));
        EXPECT_EQ(a->valueAt(i), b->valueAt(i));
    }
    // Changing the copy leaves the source's 3 in place.
    copy->Parameter("NTMS", std::int32_t{9});
    EXPECT_EQ(source->Parameter("NTMS"), Variant(std::int32_t{3}));

    // The kind comes from "NAME": a dictionary holding another kind's name makes that kind.
    source->propertiesList()->setValue("NAME", "ActionNone");
    // NewActionCopy chooses the class from "NAME" and not from the source's class; an unknown name
    // gives nil.
    EXPECT_NE(std::dynamic_pointer_cast<ActionNone>(ActionFactory::NewActionCopy(source)), nullptr);
    source->propertiesList()->setValue("NAME", "Nonsense");
    EXPECT_EQ(ActionFactory::NewActionCopy(source), nullptr);
}

// IsActionSpecial answers by name alone: CombinedAction is special even though no class is
// registered for it.
TEST_F(ActionFactoryTest, OnlyTheCombinedActionIsSpecial) {
    for (const QString& name : ActionFactory::kindNames())
        EXPECT_EQ(ActionFactory::IsActionSpecial(name), name == "CombinedAction") << name.toStdString();
    EXPECT_FALSE(ActionFactory::IsActionSpecial(""));
}

TEST_F(ActionFactoryTest, QuittingKindsAreRecognisedByClass) {
    registerFakes();
    struct Case {
        ActionPtr action;
        bool quits;
    };
    // FakeQuitTimerVariant is never registered but quits through its base; FakeQuitApp, the base
    // of a quitting class, does not; FakeSleep, a sibling of FakeLogOut, does not; nil does not.
    const Case cases[] = {
        {NewObject<FakeLogOut>(), true},
        {NewObject<FakeQuitTimer>(), true},
        {NewObject<FakeQuitTimerVariant>(), true},
        {NewObject<FakeSleep>(), false},
        {NewObject<FakeQuitApp>(), false},
        {NewObject<ActionNone>(), false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action ? c.action->Name().toStdString() : "nil");
        EXPECT_EQ(ActionFactory::IsActionRequiringQuit(c.action), c.quits);
    }
    // Only the class decides, not the kind name it carries.
    const auto renamed = NewObject<FakeSleep>();
    // The stored name now says ActionQuitTimer, but the object is still a FakeSleep.
    renamed->propertiesList()->setValue("NAME", "ActionQuitTimer");
    EXPECT_FALSE(ActionFactory::IsActionRequiringQuit(renamed));
}

// An action that is not set up runs nothing (no beep, alert, quit flag or Execute) but says so to
// whoever hears the run's failures: the timer's event log, the Test button's box.
TEST_F(ActionFactoryTest, AnActionNotSetUpRunsNothingAndSaysSo) {
    // Every call below is expected to run nothing, and the invalid action reports exactly once.
    registerFakes();
    const ActionPtr action = ActionFactory::NewAction("ActionQuitTimer");
    // Makes IsValid false through RecordingKind.
    action->Parameter("VALID", false);
    action->playAlertBeforeExec(true);
    action->displayAlertBeforeExec(true);
    QStringList told;
    // The receiver collects each failure message the action reports while it is routed there.
    const auto receiver = ActionFailureReceiver::make([&told](const QString& message) { told << message; });
    action->routeFailuresTo(receiver);
    // Of these four calls, only the first reports: nil actions are ignored, and
    // ActionExecuteOptions skips an invalid action without a report.
    ActionFactory::ActionExecute(action);
    ActionFactory::ActionExecute(nullptr);
    ActionFactory::ActionExecuteOptions(action);
    ActionFactory::ActionExecuteOptions(nullptr);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(beep->count, 0);
    // The text names the kind, so it comes from the kind's own entry in the table.
    EXPECT_EQ(told, QStringList{"Quit Tarvex Timer is not set up: the application to quit is not named."});

    // Its own handler hears it first, as it hears every other failure of the action.
    QStringList handled;
    // With ActionError set, the report arrives with its code, -50 here.
    action->ActionError = [&handled](std::int32_t code, const QString& message) {
        handled << QStringLiteral("%1 %2").arg(code).arg(message);
    };
    ActionFactory::ActionExecute(action);
    EXPECT_EQ(handled,
              QStringList{"-50 Quit Tarvex Timer is not set up: the application to quit is not named."});
}

// A kind whose table has no "not set up" text falls back to the generic message.
TEST_F(ActionFactoryTest, AKindWithoutItsOwnTextSaysItsParametersAreInvalid) {
    registerFakes();
    // Speaking the time is always set up: its table has no text for the opposite.
    const ActionPtr action = ActionFactory::NewAction("ActionSpeakTime");
    ASSERT_TRUE(action);
    action->Parameter("VALID", false);
    QStringList told;
    const auto receiver = ActionFailureReceiver::make([&told](const QString& message) { told << message; });
    action->routeFailuresTo(receiver);
    ActionFactory::ActionExecute(action);
    EXPECT_EQ(told, QStringList{"Invalid Action Parameter(s)"});
}

// Each row names a kind, the beep and alert options and the alert text; the expected order is
// beep, alert, quiet quit, then Execute.
TEST_F(ActionFactoryTest, RunPathOrder) {
    registerFakes();
    struct Case {
        const char* kind;
        bool beep;
        bool alert;
        const char* message;
        // No ClockDriver runs here, so no wait can pass and every event carries tick 1000.
        QStringList expected; // events with the tick of the manual clock (starting at 1000)
    };
    // An empty alert text shows no alert even with the option on; the quiet-quit call comes only
    // for the two RequiresQuit kinds; ActionSpeak without a beep alerts and runs with no wait.
    const Case cases[] = {
        {"ShowUrlHTTP", false, false, "m", {"execute@1000"}},
        {"ShowUrlHTTP", true, true, "m", {"beep@1000", "alert m@1000", "execute@1000"}},
        {"ShowUrlHTTP", false, true, "", {"execute@1000"}},
        {"ActionQuitTimer", false, false, "m", {"quietly@1000", "execute@1000"}},
        {"ActionQuitTimer",
         true,
         true,
         "bye",
         {"beep@1000", "alert bye@1000", "quietly@1000", "execute@1000"}},
        {"ActionLogOut", false, false, "m", {"quietly@1000", "execute@1000"}},
        {"ActionSleep", false, false, "m", {"execute@1000"}},
        {"ActionQuitApp", false, false, "m", {"execute@1000"}},
        {"ActionSpeak", false, true, "m", {"alert m@1000", "execute@1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        events.clear();
        // Reset for each case, since a case could move the clock.
        clock->setTicks(1000);
        const ActionPtr action = ActionFactory::NewAction(c.kind);
        action->playAlertBeforeExec(c.beep);
        action->displayAlertBeforeExec(c.alert);
        action->displayAlertMessage(c.message);
        ActionFactory::ActionExecute(action);
        EXPECT_EQ(events, c.expected);
    }
}

// Both speaking kinds are expected to wait at least 60 ticks after the beep, then alert and
// execute at the same tick.
TEST_F(ActionFactoryTest, SpeakingKindsStartOneSecondAfterTheBeep) {
    registerFakes();
    for (const char* kind : {"ActionSpeak", "ActionSpeakTime"}) {
        SCOPED_TRACE(kind);
        events.clear();
        // The driver moves the clock while the wait runs; without it the wait could not end.
        ClockDriver driver(clock);
        const std::int64_t start = clock->ticks();
        const ActionPtr action = ActionFactory::NewAction(kind);
        action->playAlertBeforeExec(true);
        action->displayAlertBeforeExec(true);
        action->displayAlertMessage("hello");
        ActionFactory::ActionExecute(action);
        ASSERT_EQ(events.size(), 3);
        EXPECT_EQ(events[0], QStringLiteral("beep@%1").arg(start));
        EXPECT_TRUE(events[1].startsWith("alert hello@"));
        // section('@', 1) takes the tick after the '@'.
        const std::int64_t executedAt = events[2].section('@', 1).toLongLong();
        EXPECT_TRUE(events[2].startsWith("execute@"));
        EXPECT_GE(executedAt - start, 60);
        // The alert comes after the wait, right before the action.
        EXPECT_EQ(events[1].section('@', 1).toLongLong(), executedAt);
    }
}

// onTick counts the clock steps the driver makes while the wait runs; at least 60 shows the wait
// lets events run rather than blocking.
TEST_F(ActionFactoryTest, TheWaitLetsOtherWorkRun) {
    registerFakes();
    ClockDriver driver(clock);
    int ticksSeen = 0;
    driver.onTick = [&](std::int64_t) { ++ticksSeen; };
    const ActionPtr action = ActionFactory::NewAction("ActionSpeak");
    action->playAlertBeforeExec(true);
    ActionFactory::ActionExecute(action);
    EXPECT_GE(ticksSeen, 60);
}

// Told to quit, the application runs no event loop any more: the wait after the beep ends there
// (the clock stands still here, so a wait that went on would never end) and the action runs.
TEST_F(ActionFactoryTest, AQuitDuringTheWaitAfterTheBeepEndsItAtOnce) {
    // Only the beep is on, so the only wait is the one after it.
    registerFakes();
    const ActionPtr action = ActionFactory::NewAction("ActionSpeak");
    action->playAlertBeforeExec(true);
    // The outer timer runs ActionExecute inside the event loop; the inner one fires during the
    // wait and asks the application to exit, which is expected to end the wait at once; quit()
    // then ends exec.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        ActionFactory::ActionExecute(action);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    // Both events at 1000: the clock never moved, so the wait ended through the quit alone.
    EXPECT_EQ(events, QStringList({"beep@1000", "execute@1000"}));
    EXPECT_TRUE(app->isEnding());
}

// A nil handler means no quiet-quit call, and the RequiresQuit kind still executes.
TEST_F(ActionFactoryTest, WithoutAQuitHandlerTheActionStillRuns) {
    registerFakes();
    ActionFactory::setQuitSilentlyHandler(nullptr);
    ActionFactory::ActionExecute(ActionFactory::NewAction("ActionQuitTimer"));
    EXPECT_EQ(events, QStringList({"execute@1000"}));
}

// ActionExecuteOptions beeps and alerts with the default text, but neither calls the quit handler
// nor runs Execute, even for a RequiresQuit kind.
TEST_F(ActionFactoryTest, ExecuteOptionsAloneDoNotRunTheAction) {
    registerFakes();
    const ActionPtr action = ActionFactory::NewAction("ActionQuitTimer");
    action->playAlertBeforeExec(true);
    action->displayAlertBeforeExec(true);
    ActionFactory::ActionExecuteOptions(action);
    EXPECT_EQ(events, QStringList({"beep@1000", "alert Tarvex Timer - Action Done@1000"}));
}

} // namespace

/*
 * Tests the combined action, which holds other actions as its steps in a dictionary kept as its
 * URL parameter and runs them in order. The fixture registers the combined kind with its own
 * copier and the shell-script kind, installs a recording command runner so shell steps are
 * recorded, and attaches an error log to a fresh combined action. Each test builds steps with
 * step(), runs, copies or converts the combined action, then checks the scripts run, the reports,
 * the dictionary's keys or the element form's children.
 */
#include "actions/ActionCombo.h"
#include "actions/ActionSHExec.h"
#include "actions/CommandRunner.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/RecordingCommandRunner.h"
#include "platform/CancellableRun.h"
#include "platform/RuntimeException.h"
#include "timers/ActionFailureReceiver.h"
#include "timers/ActionTestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

// A shell-script action whose Execute lets an exception pass, as an unguarded kind may.
class ThrowingAction : public ActionSHExec {
public:
    // Throws before running anything, so no command is recorded for it.
    void Execute() override { throw NilObjectException(QStringLiteral("no object")); }
};

// A step that fails when it runs, and again when told to, after the run.
class FailingStep : public Action {
public:
    FailingStep() = default;
    using Action::Constructor;
    void Constructor() override { Action::Constructor(); }
    // Reports error -50 from within the run; failLater sends the same kind of report after the run
    // has ended, to show where failures go then.
    void Execute() override { NotifyActionErrorEvent(-50, QStringLiteral("step failed")); }
    void failLater() { NotifyActionErrorEvent(-50, QStringLiteral("step failed later")); }

protected:
    QString actionName() const override { return QStringLiteral("FailingStep"); }
};

// A step that does, as it runs, what the user may do while a step waits on the event loop.
class MeanwhileStep : public Action {
public:
    MeanwhileStep() = default;
    using Action::Constructor;
    void Constructor() override { Action::Constructor(); }
    // Runs the test's callback in the middle of a run, with steps before and after it.
    void Execute() override {
        if (meanwhile)
            meanwhile();
    }
    std::function<void()> meanwhile;

protected:
    QString actionName() const override { return QStringLiteral("MeanwhileStep"); }
};

class ActionComboTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        // The combined action's registration, with its own copier.
        ASSERT_TRUE(ActionFactory::registerKind(
            "CombinedAction", [] { return ActionPtr(NewObject<ActionCombo>()); },
            [](const ActionPtr& source) { return ActionPtr(NewObject<ActionCombo>(source)); },
            [](const Action& action) { return dynamic_cast<const ActionCombo*>(&action) != nullptr; }));
        // The shell-script kind is registered by its type, so step() can make it by name.
        ASSERT_TRUE(ActionFactory::registerKind<ActionSHExec>("ActionShellExec"));
        runner = std::make_shared<RecordingCommandRunner>();
        // From here shell steps go to the recording runner; TearDown clears it before the
        // fixture's own teardown.
        CommandRunner::setCurrent(runner);
        combo = NewObject<ActionCombo>();
        // Only combo's own reports reach errors; any other combined action must be attached when
        // it is made.
        errors.attach(*combo);
    }
    void TearDown() override {
        CommandRunner::setCurrent(nullptr);
        ActionFixture::TearDown();
    }

    // A shell-script action on a script of that name; the recording runner sees its argument.
    ActionPtr step(const QString& name) {
        const FolderItemPtr script = FolderItem::fromPath(folder.path() + "/" + name);
        // The script file is written so the step's URL names an existing file; a step pointed at a
        // missing path is invalid and is skipped.
        EXPECT_TRUE(script->writeAll("#!/bin/sh\n"));
        const ActionPtr action = ActionFactory::NewAction("ActionShellExec");
        action->Parameter("URL", script->absolutePath());
        action->Parameter("SHPM", name);
        return action;
    }
    // The arguments ("SHPM") of the scripts run, in order.
    QStringList ran() const {
        QStringList names;
        for (const ProgramCommand& command : runner->commands)
            names << command.arguments.last().section(' ', -1);
        return names;
    }
    static QStringList childNames(const XmlNode& node) {
        QStringList names;
        for (XmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            names << child.name();
        return names;
    }
    static QList<Variant> mapKeys(ActionCombo& action) {
        // The keys in the dictionary's own order; added steps get Int32 keys, while steps read
        // from the element form keep their element names.
        const std::vector<Variant> keys = action.Parameter("URL").toDictionary()->keys();
        return QList<Variant>(keys.begin(), keys.end());
    }

    QTemporaryDir folder;
    std::shared_ptr<RecordingCommandRunner> runner;
    std::shared_ptr<ActionCombo> combo;
    ErrorLog errors;
};

TEST_F(ActionComboTest, AnEmptyCombinedActionIsInvalidAndWritesOnlyItsNameAndList) {
    const ActionPtr made = ActionFactory::NewAction("CombinedAction");
    ASSERT_NE(std::dynamic_pointer_cast<ActionCombo>(made), nullptr);
    EXPECT_TRUE(ActionFactory::IsActionSpecial("CombinedAction"));
    // Even empty, it has the common keys and a dictionary that is not nil.
    EXPECT_EQ(keysOf(*made), kCommonKeys);
    EXPECT_NE(made->Parameter("URL").toDictionary(), nullptr);
    EXPECT_TRUE(made->HasGUI());
    EXPECT_EQ(made->ShellEquivalent(), "");
    EXPECT_EQ(made->ActionTarget(), nullptr);

    EXPECT_FALSE(combo->IsValid());
    EXPECT_EQ(combo->ActionCount(), 0);
    EXPECT_EQ(combo->ActionGet(0), nullptr);
    combo->ActionClear();
    EXPECT_EQ(combo->ActionDescription(), "Combined actions");
    // Running an empty combined action sends one invalid report and runs nothing.
    combo->Execute();
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});

    combo->Parameter("BEEP", true);
    XmlDocument doc;
    XmlNode element = doc.appendElement("ACTION");
    combo->XmlWrite(&doc, element);
    EXPECT_EQ(element.attribute("NAME"), "CombinedAction");
    // Empty, it writes only the URL element, with no children; BEEP, set just before, is not
    // written, so the action read back does not beep.
    EXPECT_EQ(childNames(element), QStringList{"URL"});
    EXPECT_EQ(element.firstChild().childCount(), 0);
    const ActionPtr back = throughElementForm(combo);
    EXPECT_FALSE(back->IsValid());
    EXPECT_FALSE(back->playAlertBeforeExec()) << "options of an empty combined action are not written";
}

TEST_F(ActionComboTest, SubActionsAreHeldThemselvesAndRunInOrderThroughTheRunPath) {
    const ActionPtr first = step("first");
    const ActionPtr invalid = step("invalid");
    const ActionPtr last = step("last");
    invalid->Parameter("URL", folder.path() + "/not-there");
    last->Parameter("BEEP", true);
    combo->ActionAdd(first);
    // A nil step is not added: four adds give three steps, keyed 1 to 3.
    combo->ActionAdd(nullptr);
    combo->ActionAdd(invalid);
    combo->ActionAdd(last);

    EXPECT_TRUE(combo->IsValid());
    EXPECT_EQ(combo->ActionCount(), 3);
    // ActionGet is zero-based while the keys start at 1; indexes out of range give nil.
    EXPECT_EQ(combo->ActionGet(0), first);
    EXPECT_EQ(combo->ActionGet(2), last);
    EXPECT_EQ(combo->ActionGet(3), nullptr);
    EXPECT_EQ(combo->ActionGet(-1), nullptr);
    EXPECT_EQ(mapKeys(*combo), QList<Variant>({std::int32_t{1}, std::int32_t{2}, std::int32_t{3}}));

    combo->Execute();
    // The invalid step is skipped without a report; the last step's own beep is played.
    EXPECT_EQ(ran(), QStringList({"first", "last"}));
    // The one beep comes from the last step; the combined action's own BEEP was never set.
    EXPECT_EQ(beep->count, 1);
    EXPECT_TRUE(errors.reports.isEmpty());

    // Clearing keeps the dictionary itself, now empty.
    combo->ActionClear();
    EXPECT_FALSE(combo->IsValid());
    EXPECT_NE(combo->Parameter("URL").toDictionary(), nullptr);
}

TEST_F(ActionComboTest, AnExceptionEndsTheRunWithAReport) {
    combo->ActionAdd(step("before"));
    combo->ActionAdd(NewObject<ThrowingAction>());
    combo->ActionAdd(step("after"));
    const auto throwing = std::dynamic_pointer_cast<ActionSHExec>(combo->ActionGet(1));
    // The throwing step gets the first step's script path, so it is valid and its Execute is
    // reached rather than skipped.
    throwing->Parameter("URL", combo->ActionGet(0)->Parameter("URL"));
    combo->Execute();
    EXPECT_EQ(ran(), QStringList{"before"});
    // The throw ends the run before "after", and the combined action reports invalid once.
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});

    // An entry that is no action ends the run the same way.
    runner->clear();
    errors.reports.clear();
    auto other = NewObject<ActionCombo>();
    errors.attach(*other);
    other->ActionAdd(step("one"));
    // Key 2 now holds a string, so the next add takes key 3; the run reaches key 2 and ends there.
    other->Parameter("URL").toDictionary()->setValue(std::int32_t{2}, QStringLiteral("not an action"));
    other->ActionAdd(step("never"));
    other->Execute();
    EXPECT_EQ(ran(), QStringList{"one"});
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
}

TEST_F(ActionComboTest, CopiesHoldCopiesOfTheStepsAndTheDefaultOptions) {
    combo->ActionAdd(step("a"));
    combo->ActionAdd(step("b"));
    combo->Parameter("BEEP", true);
    combo->Parameter("ALRT", true);
    combo->Parameter("LOGF", "/tmp/log");

    const auto copy = std::dynamic_pointer_cast<ActionCombo>(ActionFactory::NewActionCopy(combo));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->ActionCount(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        // Each copied step is a new object with the same shell command.
        EXPECT_NE(copy->ActionGet(i), combo->ActionGet(i));
        EXPECT_EQ(copy->ActionGet(i)->ShellEquivalent(), combo->ActionGet(i)->ShellEquivalent());
    }
    // The source's BEEP, ALRT and LOGF are not carried over: the copy has the default options.
    EXPECT_FALSE(copy->playAlertBeforeExec());
    EXPECT_FALSE(copy->displayAlertBeforeExec());
    EXPECT_EQ(copy->Parameter("LOGF").toString(), "");

    // Copying an empty combined action, or an action of another kind, gives an empty, invalid
    // combined action that still has the combined name.
    const auto ofEmpty = NewObject<ActionCombo>(ActionPtr(NewObject<ActionCombo>()));
    EXPECT_FALSE(ofEmpty->IsValid());
    const auto ofOtherKind = NewObject<ActionCombo>(step("c"));
    EXPECT_FALSE(ofOtherKind->IsValid());
    EXPECT_EQ(ofOtherKind->Name(), "CombinedAction");
}

TEST_F(ActionComboTest, TheElementFormNestsTheStepsAndReadsBackInOrder) {
    combo->ActionAdd(step("one"));
    combo->ActionAdd(step("two"));
    combo->Parameter("ALRT", true);

    XmlDocument doc;
    XmlNode element = doc.appendElement("ACTION");
    combo->XmlWrite(&doc, element);
    EXPECT_EQ(element.attribute("NAME"), "CombinedAction");
    // With steps, the list comes first and every option element follows, in this order.
    EXPECT_EQ(childNames(element), QStringList({"URL", "LOGF", "BEEP", "ALRT", "ALRTMSG", "TIME", "DATE"}));
    const XmlNode list = element.firstChild();
    // Entries are named by their one-based position, zero-padded to three digits.
    EXPECT_EQ(childNames(list), QStringList({"Action_001", "Action_002"}));
    EXPECT_EQ(list.firstChild().attribute("NAME"), "ActionShellExec");
    EXPECT_TRUE(childNames(list.firstChild()).contains("SHPM"));

    const auto back = std::dynamic_pointer_cast<ActionCombo>(throughElementForm(combo));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->ActionCount(), 2);
    EXPECT_EQ(back->ActionGet(1)->ShellEquivalent(), combo->ActionGet(1)->ShellEquivalent());
    EXPECT_TRUE(back->displayAlertBeforeExec());
    // ALRT reads back as a String value, yet the alert option still holds.
    EXPECT_EQ(back->Parameter("ALRT").kind(), VariantKind::String);
    // Keys read back are the element names, not Int32 values.
    EXPECT_EQ(mapKeys(*back), QList<Variant>({QStringLiteral("Action_001"), QStringLiteral("Action_002")}));

    // A later add takes the Int32 key count + 1 beside the text keys.
    back->ActionAdd(step("three"));
    EXPECT_EQ(mapKeys(*back).last(), Variant(std::int32_t{3}));
    back->Execute();
    // The text keys and the later Int32 key run in the dictionary's order.
    EXPECT_EQ(ran(), QStringList({"one", "two", "three"}));
}

TEST_F(ActionComboTest, UnknownKindsLeaveGapsThatAreClosedWhenWrittenAgain) {
    const QString path = step("s")->Parameter("URL").toString();
    XmlDocument doc;
    // The second entry's kind is not registered, and its element name is outside the Action_
    // numbering.
    doc.loadXml("<ACTION NAME=\"CombinedAction\"><URL>"
                "<Action_001 NAME=\"ActionShellExec\"><URL>" +
                path +
                "</URL></Action_001>"
                "<Whatever NAME=\"iTunesAction\"/>"
                "<Action_003 NAME=\"ActionShellExec\"><URL>" +
                path +
                "</URL><SHPM>x</SHPM></Action_003>"
                "</URL><BEEP>True</BEEP></ACTION>");
    const auto read = NewObject<ActionCombo>();
    read->XmlRead(doc.documentElement());
    // The unknown entry is dropped and leaves a gap: keys Action_001 and Action_003.
    EXPECT_EQ(mapKeys(*read), QList<Variant>({QStringLiteral("Action_001"), QStringLiteral("Action_003")}));
    EXPECT_TRUE(read->playAlertBeforeExec());
    // ActionGet counts held steps, so index 1 is the entry read from Action_003.
    EXPECT_EQ(read->ActionGet(1)->Parameter("SHPM").toString(), "x");

    XmlDocument out;
    XmlNode element = out.appendElement("ACTION");
    read->XmlWrite(&out, element);
    // Written again, the entries are numbered without the gap.
    EXPECT_EQ(childNames(element.firstChild()), QStringList({"Action_001", "Action_002"}));

    // Reading again adds to what is there.
    read->XmlRead(doc.documentElement());
    EXPECT_EQ(read->ActionCount(), 2) << "the same text keys are replaced";
}

TEST_F(ActionComboTest, NestedAndLongListsAreReadWrittenAndRun) {
    auto inner = NewObject<ActionCombo>();
    inner->ActionAdd(step("inner1"));
    inner->ActionAdd(step("inner2"));
    combo->ActionAdd(step("outer1"));
    combo->ActionAdd(inner);
    // Thirteen entries carry the names past Action_009, so the order read back is checked across
    // two-digit numbers.
    for (int i = 0; i < 11; ++i)
        combo->ActionAdd(step(QString("n%1").arg(i)));
    ASSERT_EQ(combo->ActionCount(), 13);

    const auto back = std::dynamic_pointer_cast<ActionCombo>(throughElementForm(combo));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->ActionCount(), 13);
    // The nested combined action comes back as a combined action with its own two steps.
    const auto nested = std::dynamic_pointer_cast<ActionCombo>(back->ActionGet(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->ActionCount(), 2);

    back->Execute();
    QStringList expected{"outer1", "inner1", "inner2"};
    for (int i = 0; i < 11; ++i)
        expected << QString("n%1").arg(i);
    // The nested steps run in place, between outer1 and n0.
    EXPECT_EQ(ran(), expected);

    // Every combined action has the same description.
    EXPECT_EQ(nested->ActionDescription(), back->ActionDescription());
}

// A step fails for the combined action: its failures, during the run and after it, reach whoever
// holds the combined action, and the run goes on with the next step.
TEST_F(ActionComboTest, AStepsFailuresGoWhereTheCombinedActionsGo) {
    QStringList held;
    const auto holder = ActionFailureReceiver::make([&held](const QString& message) { held << message; });
    // The holder receives each failure of a step, including one sent after the run.
    combo->routeFailuresTo(holder);
    const auto failing = NewObject<FailingStep>();
    combo->ActionAdd(failing);
    combo->ActionAdd(step("after"));
    combo->Execute();
    failing->failLater();
    EXPECT_EQ(held, QStringList({"step failed", "step failed later"}));
    EXPECT_EQ(ran(), QStringList{"after"});
    EXPECT_TRUE(errors.reports.isEmpty()) << "the combined action itself did not fail";
}

} // namespace

// While a step runs, the user edits the list (an editor shares it), lets the combined action go, or
// closes its window: the run goes on over the steps it started with, or, called off, starts none
// after the one running, and tells nothing.
TEST_F(ActionComboTest, WhatTheUserDoesDuringAStepNeverBreaksTheRun) {
    // Each case does one thing from inside the middle step and names the scripts expected to have
    // run.
    struct Case {
        const char* what;
        // slot is the holder's only reference to the combined action.
        std::function<void(ActionPtr& slot)> meanwhile;
        QStringList ran;
    };
    // Every case's slot still holds a combined action when list is called on it; the static cast
    // does no check.
    const auto list = [](const ActionPtr& slot) { return std::static_pointer_cast<ActionCombo>(slot); };
    // Emptying, refilling or letting go leave the run over the three steps it started with; only
    // calling the run off stops it before "last".
    const Case cases[] = {
        {"the list is emptied", [&](ActionPtr& slot) { list(slot)->ActionClear(); }, {"first", "last"}},
        {"the list is emptied and refilled",
         [&](ActionPtr& slot) {
             list(slot)->ActionClear();
             // The step added here is never run: the run keeps the steps it started with.
             list(slot)->ActionAdd(step("other"));
         },
         {"first", "last"}},
        {"the combined action is let go", [](ActionPtr& slot) { slot.reset(); }, {"first", "last"}},
        {"its run is called off", [](ActionPtr& slot) { CancellableRun::callOff(slot.get()); }, {"first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner->clear();
        errors.reports.clear();
        // A fresh combined action for each case, attached to the error log, since a case may have
        // cleared or let go of the one before.
        ActionPtr slot = NewObject<ActionCombo>();
        errors.attach(*slot);
        auto meanwhile = NewObject<MeanwhileStep>();
        // The callback captures slot by reference, so a reset in the case empties this loop's slot
        // while the run is still going.
        meanwhile->meanwhile = [&] { c.meanwhile(slot); };
        list(slot)->ActionAdd(step("first"));
        list(slot)->ActionAdd(meanwhile);
        list(slot)->ActionAdd(step("last"));
        // Runs through the factory's run path rather than calling Execute directly.
        ActionFactory::ActionExecute(slot);
        EXPECT_EQ(ran(), c.ran);
        // No case gives a report; any that came are joined into the failure message.
        EXPECT_TRUE(errors.reports.isEmpty()) << errors.reports.join("; ").toStdString();
    }
}

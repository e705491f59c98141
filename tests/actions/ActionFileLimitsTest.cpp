// Timer settings files and their actions as a hostile sender makes them: numbers beyond any span
// or moment, combined actions nested past the readers, and elements by the ten thousand.
#include "actions/ActionCombo.h"
#include "platform/FolderItem.h"
#include "platform/NestingLimit.h"
#include "timers/ActionFactory.h"
#include "timers/TimerClock.h"
#include "timers/TimerCountDown.h"
#include "timers/TimerTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads TimerCountDown and TimerClock from settings files with out-of-range numbers, very many
// elements and deeply nested combined actions, and checks what each timer ends up with. The NAME
// of TIMERSERVICE must match the timer's service: kCountDown for the count down, ServiceID() for
// the clock. SetUp registers the CombinedAction kind with ActionFactory so nested combos can be
// read, and TearDown removes it again. settingsFile rewrites the same settings.xml on each call,
// so each Load reads only the latest text.
const QByteArray kCountDown = "CountDown";

class ActionFileLimitsTest : public TimerFixture {
protected:
    void SetUp() override {
        TimerFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The three lambdas make a new combo, copy a combo from a source action, and tell whether
        // an action is a combo. If registration fails, the test stops here.
        ASSERT_TRUE(ActionFactory::registerKind(
            "CombinedAction", [] { return ActionPtr(NewObject<ActionCombo>()); },
            [](const ActionPtr& source) { return ActionPtr(NewObject<ActionCombo>(source)); },
            [](const Action& action) { return dynamic_cast<const ActionCombo*>(&action) != nullptr; }));
    }
    void TearDown() override {
        // Unregistering before the base TearDown keeps the kind from leaking into later tests.
        ActionFactory::unregisterKind("CombinedAction");
        TimerFixture::TearDown();
    }

    // Builds TIMERSERVICE with STATUS holding status, then rest placed after STATUS, for example
    // an ACTIONSLIST. A failed write records a non-fatal failure, but the file item is still
    // returned.
    FolderItemPtr settingsFile(const QByteArray& service, const QByteArray& status,
                               const QByteArray& rest = {}) const {
        const FolderItemPtr file = FolderItem::fromPath(folder.filePath("settings.xml"));
        EXPECT_TRUE(file->writeAll("<?xml version=\"1.0\"?><TIMERSERVICE NAME=\"" + service + "\"><STATUS>" +
                                   status + "</STATUS>" + rest + "</TIMERSERVICE>"));
        return file;
    }

    // count combined actions, each the only step of the one before, the innermost empty.
    static QByteArray nestedCombos(int count) {
        // For count 3 this gives ACTION/URL, then two Action_001/URL openings, then their
        // closings; only the outermost element is named ACTION. Count 1 repeats nothing and gives
        // one empty combo.
        return QByteArray("<ACTION NAME=\"CombinedAction\"><URL>") +
               QByteArray("<Action_001 NAME=\"CombinedAction\"><URL>").repeated(count - 1) +
               QByteArray("</URL></Action_001>").repeated(count - 1) + "</URL></ACTION>";
    }

    // Follows step 0 downward while each action is an ActionCombo, adding one per level; a null or
    // non-combo action gives 0. So nestedCombos(n), read whole, gives n.
    static int comboDepth(const ActionPtr& action) {
        int depth = 0;
        for (auto combo = std::dynamic_pointer_cast<ActionCombo>(action); combo;
             combo = std::dynamic_pointer_cast<ActionCombo>(combo->ActionGet(0)))
            ++depth;
        return depth;
    }

    // Tests compare this count before and after a load to see whether the reader raised exactly
    // one report.
    static std::size_t dialogCount() { return TestEnvironment::dialogs().messages.size(); }

    QTemporaryDir folder;
};

TEST_F(ActionFileLimitsTest, SpansAndMomentsBeyondTheTimersReadAsNone) {
    // Each value is too large, too small or not a number for a span. It is written as DefaultTime,
    // as the status action's TIME and inside ACTIONSLIST, so all three readers meet it.
    for (const QByteArray time : {"1e300", "-1e300", "1e15", "9e18", "2147483648", "nan", "inf"}) {
        SCOPED_TRACE(time.toStdString());
        const QByteArray action = "<ACTION NAME=\"ActionNone\"><TIME>" + time + "</TIME></ACTION>";
        const auto countDown = openTimer<TimerCountDown>();
        countDown->Load(settingsFile(kCountDown, "<DefaultTime value=\"" + time + "\"/>" + action,
                                     "<ACTIONSLIST>" + action + "</ACTIONSLIST>"));
        ASSERT_NE(countDown->ActionToFire(), nullptr);
        EXPECT_EQ(countDown->ActionToFire()->ActionTime(), 0.0);
        EXPECT_EQ(countDown->TimeLimit(), 0);
        // Reset, both descriptions, the actions list (one line for the one listed action), Start
        // and a tick after 60 must all work on a zero span.
        countDown->Reset();
        EXPECT_FALSE(countDown->StatusShortDescription().isEmpty());
        EXPECT_NE(countDown->StatusDescription(), nullptr);
        QStringList lines;
        countDown->ActionsList(lines);
        EXPECT_EQ(lines.size(), 1);
        countDown->Start();
        tickAfter(*countDown, 60);
    }
    // A real span still counts.
    const auto countDown = openTimer<TimerCountDown>();
    countDown->Load(settingsFile(kCountDown, "<ACTION NAME=\"ActionNone\"><TIME>90.5</TIME></ACTION>"));
    // The limit is whole seconds: 90.5 gives 90.
    EXPECT_EQ(countDown->TimeLimit(), 90);

    // The same checks for dates, through the clock timer.
    for (const QByteArray date : {"1e300", "-1e300", "9e18", "nan"}) {
        SCOPED_TRACE(date.toStdString());
        const auto alarm = openTimer<TimerClock>();
        alarm->Load(settingsFile(
            alarm->ServiceID().toUtf8(), "<ACTION NAME=\"ActionNone\"><DATE>" + date + "</DATE></ACTION>",
            "<ACTIONSLIST><ACTION NAME=\"ActionNone\"><DATE>" + date + "</DATE></ACTION></ACTIONSLIST>"));
        ASSERT_NE(alarm->ActionToFire(), nullptr);
        EXPECT_EQ(alarm->ActionToFire()->ActionDate(), 0.0);
        EXPECT_NE(alarm->StatusDescription(), nullptr);
        QStringList lines;
        alarm->ActionsList(lines);
        alarm->Start();
        tickAfter(*alarm, 60);
    }
}

TEST_F(ActionFileLimitsTest, ManyChildrenAndStepsAreReadWhole) {
    // 20 000 empty elements in the status before the action: all are passed over, the action read.
    const auto countDown = openTimer<TimerCountDown>();
    countDown->Load(settingsFile(kCountDown, QByteArray("<x/>").repeated(20000) +
                                                 "<ACTION NAME=\"ActionNone\"><TIME>42</TIME></ACTION>"));
    EXPECT_EQ(countDown->TimeLimit(), 42);

    // A combined action of 20 000 steps keeps them in order, each under its position.
    QByteArray steps;
    // Step i is named Action_i and has TIME i, so step 0 should have time 1 and step 19999 time
    // 20000.
    for (int i = 1; i <= 20000; ++i)
        steps += "<Action_" + QByteArray::number(i) + " NAME=\"ActionNone\"><TIME>" + QByteArray::number(i) +
                 "</TIME></Action_" + QByteArray::number(i) + ">";
    countDown->Load(
        settingsFile(kCountDown, "<ACTION NAME=\"CombinedAction\"><URL>" + steps + "</URL></ACTION>"));
    const auto combo = std::dynamic_pointer_cast<ActionCombo>(countDown->ActionToFire());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->ActionCount(), 20000);
    EXPECT_EQ(combo->ActionGet(0)->ActionTime(), 1.0);
    EXPECT_EQ(combo->ActionGet(19999)->ActionTime(), 20000.0);
    // The stored URL dictionary keeps the step keys in file order, so the last key is the last
    // step's name.
    EXPECT_EQ(combo->propertiesList()->value("URL").toDictionary()->keyAt(19999).toString(), "Action_20000");
}

TEST_F(ActionFileLimitsTest, CombinedActionsNestedToTheLimitRoundTripAndDeeperAreRefused) {
    // TIMERSERVICE, STATUS, then two levels per combined action ("ACTION" or "Action_001", "URL").
    const int deepest = (kMaximumNestingDepth - 2) / 2;
    const auto countDown = openTimer<TimerCountDown>();
    countDown->Load(settingsFile(kCountDown, nestedCombos(deepest)));
    ASSERT_EQ(comboDepth(countDown->ActionToFire()), deepest);
    EXPECT_EQ(dialogCount(), 0u);

    const FolderItemPtr saved = FolderItem::fromPath(folder.filePath("saved.xml"));
    // A Store followed by a Load must give back the same depth, with no report.
    ASSERT_TRUE(countDown->Store(saved, "", ""));
    const auto again = openTimer<TimerCountDown>();
    again->Load(saved);
    EXPECT_EQ(comboDepth(again->ActionToFire()), deepest) << "what the reader accepts, the writer writes";
    EXPECT_EQ(dialogCount(), 0u);

    // deepest + 1 is the first count over the limit; 3000 and 8000 are far past it.
    for (const int count : {deepest + 1, 3000, 8000}) {
        SCOPED_TRACE(count);
        const std::size_t before = dialogCount();
        const auto refused = openTimer<TimerCountDown>();
        refused->Load(settingsFile(kCountDown, nestedCombos(count)));
        // A refused file yields no combo at all (depth 0) and exactly one dialog.
        EXPECT_EQ(comboDepth(refused->ActionToFire()), 0);
        EXPECT_EQ(dialogCount(), before + 1) << "the settings reader's own report";
    }

    // The element form alone (an action file) refuses the same way: the document does not load.
    XmlDocument document;
    // Without a timer around it, loadBytes throws XmlException for the over-deep element.
    EXPECT_THROW(document.loadBytes(nestedCombos(8000)), XmlException);
}

} // namespace

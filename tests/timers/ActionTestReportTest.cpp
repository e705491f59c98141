#include "timers/ActionTestReport.h"

#include "timers/ActionFailureReceiver.h"
#include "timers/ActionTestSupport.h"

#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// An action that reports whatever failure it is told to.
class TellingAction : public Action {
public:
    TellingAction() = default;
    using Action::Constructor;
    void Constructor() override { Action::Constructor(); }
    void fail(const QString& message) { NotifyActionErrorEvent(-50, message); }

protected:
    QString actionName() const override { return QStringLiteral("TellingAction"); }
};

class ActionTestReportTest : public ActionFixture {};

// While a test runs, the tested actions' failures are the report's, each told once in one box; the
// holder they belong to hears none of them, and hears the next ones again once the test is over.
TEST_F(ActionTestReportTest, TheTestedActionsFailuresAreTheReportsUntilItEndsThenTheHoldersAgain) {
    QStringList held;
    const auto timer = ActionFailureReceiver::make([&held](const QString& message) { held << message; });
    const auto action = NewObject<TellingAction>();
    action->routeFailuresTo(timer);
    const auto unheld = NewObject<TellingAction>();
    {
        ActionTestReport report;
        report.tell(nullptr);
        EXPECT_TRUE(dialogs().messages.empty()) << "a test that went well tells nothing";
        report.follow(action);
        report.follow(action);
        report.follow(unheld);
        report.follow(nullptr);
        action->fail("one");
        action->fail("one");
        unheld->fail("two");
        EXPECT_EQ(report.failures(), QStringList({"one", "two"}));
        report.tell(nullptr);
    }
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].message, "The test of the action failed.");
    EXPECT_EQ(dialogs().messages[0].explanation, "one\ntwo");
    EXPECT_TRUE(held.isEmpty());

    action->fail("three");
    EXPECT_EQ(held, QStringList{"three"});
    EXPECT_TRUE(unheld->failureReceiver().expired());
}

} // namespace

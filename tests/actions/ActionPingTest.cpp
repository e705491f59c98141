#include "actions/NetworkActionTestSupport.h"

#include "actions/ActionPing.h"

#include <gtest/gtest.h>

using namespace networkactiontest;

namespace {

class ActionPingTest : public NetworkActionFixture {
protected:
    void SetUp() override {
        NetworkActionFixture::SetUp();
        runner->setInstalled("ping", "/usr/bin/ping");
    }

    std::shared_ptr<ActionPing> ping(const QString& host) {
        auto action = make<ActionPing>();
        action->Parameter("URL", host);
        return action;
    }
};

TEST_F(ActionPingTest, DefaultsAreTwoRequestsOneSecondApart) {
    const auto action = NewObject<ActionPing>();
    EXPECT_EQ(action->Parameter("PACK"), Variant(std::int32_t{2}));
    EXPECT_EQ(action->Parameter("PACK").kind(), VariantKind::Int32);
    EXPECT_EQ(action->Parameter("TRNG"), Variant(std::int32_t{1}));
    EXPECT_EQ(action->Parameter("TRNG").kind(), VariantKind::Int32);
}

TEST_F(ActionPingTest, ShownCommandLine) {
    const QString log = scratch.filePath("ping \"log\".txt");
    struct Case {
        Variant count, interval;
        QString host, log, expected;
    };
    const Case cases[] = {
        {std::int32_t{2}, std::int32_t{1}, "h", "", "ping -c 2 -i 1 h"},
        {std::int32_t{2}, std::int32_t{0}, "h", "", "ping -c 2 h"},
        {std::int32_t{4}, std::int32_t{-3}, "h", "", "ping -c 4 h"},
        {QString("3"), QString("5"), "h", "", "ping -c 3 -i 5 h"},
        {std::int32_t{0}, std::int32_t{1}, "h", "", "ping  -i 1 h"},
        {std::int32_t{2}, std::int32_t{1}, "h; rm -rf ~", "", "ping -c 2 -i 1 'h; rm -rf ~'"},
        {std::int32_t{2}, std::int32_t{1}, "h", log,
         "ping -c 2 -i 1 h >> \"" + scratch.path() + "/ping \\\"log\\\".txt\""},
        {std::int32_t{2}, std::int32_t{1}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        auto action = ping(c.host);
        action->Parameter("PACK", c.count);
        action->Parameter("TRNG", c.interval);
        if (!c.log.isEmpty())
            action->LogEnable(FolderItem::fromPath(c.log));
        EXPECT_EQ(action->ShellEquivalent(), c.expected);
    }
}

TEST_F(ActionPingTest, RunIsAnArgumentListWithACountAndATimeLimit) {
    struct Case {
        Variant count, interval;
        QStringList arguments;
        int timeoutMs;
    };
    const Case cases[] = {
        {std::int32_t{2}, std::int32_t{1}, {"-c", "2", "-i", "1", "--", "-h"}, 21'000},
        {QString("3"), QString("2"), {"-c", "3", "-i", "2", "--", "-h"}, 24'000},
        // Without a count ping would never end: one request is sent.
        {std::int32_t{0}, std::int32_t{1}, {"-c", "1", "-i", "1", "--", "-h"}, 20'000},
        {std::int32_t{-5}, std::int32_t{0}, {"-c", "1", "--", "-h"}, 20'000},
        {QString("lots"), QString("?"), {"-c", "1", "--", "-h"}, 20'000},
        {std::int32_t{10}, std::int32_t{10}, {"-c", "10", "-i", "10", "--", "-h"}, 110'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        runner->clear();
        auto action = ping("-h");
        action->Parameter("PACK", c.count);
        action->Parameter("TRNG", c.interval);
        action->Execute();
        ASSERT_EQ(runner->commands.size(), 1u);
        EXPECT_EQ(runner->commands.front().program, "/usr/bin/ping");
        EXPECT_EQ(runner->commands.front().arguments, c.arguments);
        EXPECT_EQ(runner->commands.front().timeoutMs, c.timeoutMs);
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ActionPingTest, ReportIsAppendedToTheLogFile) {
    const QString log = fileWith("it's a log.txt", "first run\n");
    auto action = ping("example.org");
    action->LogEnable(FolderItem::fromPath(log));
    runner->respond = [](const ProgramCommand&) {
        return RecordingCommandRunner::exited(0, "2 packets transmitted, 2 received\n", "warning\n");
    };
    action->Execute();
    action->Execute();
    EXPECT_EQ(contents(log),
              "first run\n2 packets transmitted, 2 received\n2 packets transmitted, 2 received\n");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ActionPingTest, PingsThatDoNotSucceedAreReported) {
    const QString log = fileWith("ping.log", "");
    CommandResult killed;
    killed.started = true;
    killed.timedOut = true;
    killed.crashed = true;
    killed.standardOutput = "PING example.org\n";
    killed.errorMessage = "ping did not end";
    const std::pair<CommandResult, QString> cases[] = {
        {RecordingCommandRunner::exited(1, "2 packets transmitted, 0 received\n"), "exit status 1"},
        {RecordingCommandRunner::exited(2, {}, "ping: example.org: Name or service not known\n"),
         "ping: example.org: Name or service not known"},
        {killed, "ping did not end"},
    };
    for (const auto& [result, detail] : cases) {
        SCOPED_TRACE(detail.toStdString());
        errors.clear();
        auto action = ping("example.org");
        action->LogEnable(FolderItem::fromPath(log));
        runner->respond = [&result](const ProgramCommand&) { return result; };
        action->Execute();
        EXPECT_EQ(errors, QStringList{"-50 The ping of \"example.org\" failed: " + detail});
    }
    // What ping printed before it failed is still logged.
    EXPECT_EQ(contents(log), "2 packets transmitted, 0 received\nPING example.org\n");
}

TEST_F(ActionPingTest, InvalidOrMissingPingRunsNothing) {
    auto empty = ping("");
    EXPECT_FALSE(empty->IsValid());
    EXPECT_EQ(empty->ActionDescription(), "");
    empty->Execute();
    EXPECT_EQ(errors, QStringList{"-50 Invalid Action Parameter(s)"});

    errors.clear();
    runner->setInstalled("ping", "");
    ping("example.org")->Execute();
    EXPECT_EQ(errors, QStringList{"-50 ping is not installed on this computer."});
    EXPECT_TRUE(runner->commands.empty());
}

TEST_F(ActionPingTest, DescriptionQuotesTheHost) {
    EXPECT_EQ(ping("example.org")->ActionDescription(), "Ping \"example.org\"");
}

TEST_F(ActionPingTest, RealRunGivesPingItsArgumentsAndLogsItsReport) {
    FakeProgramFolder fakes;
    fakes.install("ping");
    fakes.setOutput("ping", "PING example.org: 2 packets transmitted, 2 received\n");
    useRealRunner();
    const QString log = fileWith("ping.log", "");
    auto action = ping("example.org");
    action->Parameter("PACK", QString("0"));
    action->LogEnable(FolderItem::fromPath(log));
    action->Execute();

    EXPECT_EQ(fakes.arguments("ping"), (QStringList{"-c", "1", "-i", "1", "--", "example.org"}));
    EXPECT_EQ(contents(log), "PING example.org: 2 packets transmitted, 2 received\n");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
}

} // namespace

/*
 * Tests ActionPing through NetworkActionFixture, whose recording runner is told that ping is at
 * /usr/bin/ping. The tests cover the defaults, the shown command line, the argument list with its
 * time limit, appending to a log file, failure reports with a -50 prefix, blank hosts and a
 * missing program, and the clamping of stored values. The last test runs a fake ping program with
 * the real runner.
 */
#include "actions/NetworkActionTestSupport.h"

#include "actions/ActionPing.h"
#include "platform/XmlDocument.h"
#include "support/SystemLogCapture.h"
#include "timers/ActionFactory.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace networkactiontest;

namespace {

class ActionPingTest : public NetworkActionFixture {
protected:
    void SetUp() override {
        NetworkActionFixture::SetUp();
        runner->setInstalled("ping", "/usr/bin/ping");
    }

    // Makes the action through the fixture and sets URL to the host unchanged.
    std::shared_ptr<ActionPing> ping(const QString& host) {
        auto action = make<ActionPing>();
        action->Parameter("URL", host);
        return action;
    }
};

TEST_F(ActionPingTest, DefaultsAreTwoRequestsOneSecondApart) {
    const auto action = NewObject<ActionPing>();
    // The defaults must be Int32 values, not just compare equal to them.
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
    // A count of 0 or less drops "-c" and leaves a double space; an interval of 0 or less drops
    // "-i"; strings are read as numbers. A host with shell characters is single-quoted. The log is
    // appended with ">>" and a double-quoted path whose own quotes are backslash-escaped. An empty
    // host gives empty text.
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
    // The limit is 20 s plus (count − 1) × interval seconds. For 3 and 2 that is 20 000 + 4 000 =
    // 24 000 ms; for 10 and 10 it is 20 000 + 90 000 = 110 000. A count that is unreadable or not
    // above 0 becomes 1, and an interval that is not above 0 is left out.
    const Case cases[] = {
        {std::int32_t{2}, std::int32_t{1}, {"-c", "2", "-i", "1", "--", "-h"}, 21'000},
        {QString("3"), QString("2"), {"-c", "3", "-i", "2", "--", "-h"}, 24'000},
        // Without a count ping would never end: one request is sent.
        {std::int32_t{0}, std::int32_t{1}, {"-c", "1", "-i", "1", "--", "-h"}, 20'000},
        {std::int32_t{-5}, std::int32_t{0}, {"-c", "1", "--", "-h"}, 20'000},
        {QString("lots"), QString("?"), {"-c", "1", "--", "-h"}, 20'000},
        {std::int32_t{10}, std::int32_t{10}, {"-c", "10", "-i", "10", "--", "-h"}, 110'000},
        // Counts and intervals set by code beyond the sliders: the limit never overflows, and one
        // longer than the longest wait is that wait.
        {std::int32_t{25'000}, std::int32_t{1}, {"-c", "25000", "-i", "1", "--", "-h"}, 25'019'000},
        {std::int32_t{2'147'464}, std::int32_t{1}, {"-c", "2147464", "-i", "1", "--", "-h"}, 2'147'483'000},
        {std::int32_t{2'147'465},
         std::int32_t{1},
         {"-c", "2147465", "-i", "1", "--", "-h"},
         std::numeric_limits<int>::max()},
        {std::int32_t{2'147'483'647},
         std::int32_t{2'147'483'647},
         {"-c", "2147483647", "-i", "2147483647", "--", "-h"},
         std::numeric_limits<int>::max()},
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
    // Each run appends ping's standard output after what the file already held; "warning" on
    // standard error is not logged.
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
    // A run that started and then timed out and crashed; its report uses errorMessage.
    CommandResult killed;
    killed.started = true;
    killed.timedOut = true;
    killed.crashed = true;
    killed.standardOutput = "PING example.org\n";
    killed.errorMessage = "ping did not end";
    // Exit 1 with nothing on standard error is reported as "exit status 1"; exit 2 uses the
    // standard error text without its final newline.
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
    // A direct Execute gives the generic invalid-parameter text; through
    // ActionFactory::ActionExecute the text names the kind, as the next test shows.
    EXPECT_EQ(errors, QStringList{"-50 Invalid Action Parameter(s)"});

    errors.clear();
    runner->setInstalled("ping", "");
    ping("example.org")->Execute();
    EXPECT_EQ(errors, QStringList{"-50 ping is not installed on this computer."});
    EXPECT_TRUE(runner->commands.empty());
}

TEST_F(ActionPingTest, AHostOfWhiteSpaceOnlyIsNotSetUp) {
    for (const char* host : {"", " ", "   ", "\t \n"}) {
        SCOPED_TRACE(QString(host).toStdString());
        errors.clear();
        auto action = ping(host);
        EXPECT_FALSE(action->IsValid());
        EXPECT_EQ(action->ShellEquivalent(), "");
        ActionFactory::ActionExecute(action);
        // The report starts with the menu name "Ping Host" and then says what is missing.
        EXPECT_EQ(errors, QStringList{"-50 Ping Host is not set up: no host address is given."});
    }
    EXPECT_TRUE(runner->commands.empty());
    // Spaces around an address are no part of it.
    auto padded = ping(" example.org ");
    EXPECT_TRUE(padded->IsValid());
    ActionFactory::ActionExecute(padded);
    ASSERT_EQ(runner->commands.size(), 1u);
    // The host reaches ping trimmed of the spaces around it.
    EXPECT_EQ(runner->commands.front().arguments.constLast(), "example.org");
}

// Requests and intervals read from a timer file or a dictionary are those the ping page's sliders
// offer (1 to 10 each): anything else is replaced, with a line in the system log, and never used.
TEST_F(ActionPingTest, RequestsAndIntervalsReadFromFilesAreHeldToTheSlidersRange) {
    SystemLogCapture systemLog;
    struct Case {
        const char* stored;
        std::int32_t requests;
        std::int32_t interval;
    };
    // 2147483647, 11, 1e300 and inf become 10; 0 and -2147483648 become 1; 2.5 becomes 2 for both.
    // For nan and lots, requests become 2 and the interval 1, the defaults. 1, 7 and 10 are kept.
    const Case cases[] = {
        {"2147483647", 10, 10},
        {"11", 10, 10},
        {"1e300", 10, 10},
        {"inf", 10, 10},
        {"0", 1, 1},
        {"-2147483648", 1, 1},
        {"2.5", 2, 2},
        {"nan", 2, 1},
        {"lots", 2, 1},
        {"1", 1, 1},
        {"7", 7, 7},
        {"10", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A value counts as kept only when its number written back as text equals the stored text.
        // Only then are no log lines expected; otherwise there is one line for PACK and then one
        // for TRNG, each quoting the key and the stored text.
        const bool kept = QString::number(c.requests) == c.stored;
        XmlDocument timerFile;
        timerFile.loadXml(
            QStringLiteral("<ACTION NAME=\"ActionPing\"><URL>h</URL><PACK>%1</PACK><TRNG>%1</TRNG></ACTION>")
                .arg(c.stored));
        auto dictionary = std::make_shared<Dictionary>();
        dictionary->setValue("NAME", QStringLiteral("ActionPing"));
        dictionary->setValue("PACK", QString(c.stored));
        dictionary->setValue("TRNG", QString(c.stored));
        // The element form and the dictionary form, each read into a fresh action, must clamp and
        // log alike.
        const std::function<void(ActionPing&)> reads[] = {
            [&](ActionPing& read) { read.XmlRead(timerFile.documentElement()); },
            [&](ActionPing& read) { read.propertiesList(dictionary); }};
        for (const auto& readInto : reads) {
            systemLog.lines.clear();
            const auto read = make<ActionPing>();
            readInto(*read);
            EXPECT_EQ(read->Parameter("PACK").toInt32(), c.requests);
            EXPECT_EQ(read->Parameter("TRNG").toInt32(), c.interval);
            ASSERT_EQ(systemLog.lines.size(), kept ? 0 : 2) << systemLog.lines.join('\n').toStdString();
            if (!kept) {
                EXPECT_TRUE(systemLog.lines[0].contains(QStringLiteral("\"PACK\" \"%1\"").arg(c.stored)))
                    << systemLog.lines[0].toStdString();
                EXPECT_TRUE(systemLog.lines[1].contains(QStringLiteral("\"TRNG\" \"%1\"").arg(c.stored)))
                    << systemLog.lines[1].toStdString();
            }
        }
    }
}

TEST_F(ActionPingTest, DescriptionQuotesTheHost) {
    EXPECT_EQ(ping("example.org")->ActionDescription(), "Ping \"example.org\"");
}

TEST_F(ActionPingTest, RealRunGivesPingItsArgumentsAndLogsItsReport) {
    // A fake ping with fixed output is installed and the real runner is used, so the real command
    // path is exercised. PACK "0" still reaches ping as "-c 1".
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

/*
 * Tests ActionLogStatus with a FakeTimersContainer and a RecordingCommandRunner set as the current
 * runner, so no real mail program runs. Without EMAIL the action asks the container to log its
 * status. With EMAIL it pipes into mail either that status (EVTFLG 0) or the whole log (any other
 * flag), under a subject built from the present time. Results are read from ErrorLog reports, the
 * recorded commands, the container's log and a log file.
 */
#include "actions/ActionLogStatus.h"
#include "actions/CommandRunner.h"
#include "actions/ElementFormRoundTrip.h"
#include "actions/RecordingCommandRunner.h"
#include "platform/Date.h"
#include "timers/ActionTestSupport.h"
#include "timers/TimersContainer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace actiontest;
using namespace kindtest;

namespace {

// A timer window's event log: each status logged goes on top.
class FakeTimersContainer final : public TimersContainer {
public:
    // Prepends, so the newest entry comes first; LogAndGetAll only joins the entries and adds
    // none.
    QString TMCNT_LogAndGet() override {
        log.prepend(status);
        return status;
    }
    QString TMCNT_LogAndGetAll() override { return log.join(QStringLiteral("\n")); }
    TimerSimpleClock* TMCNT_SimpleClockInstance() override { return nullptr; }

    QString status = QStringLiteral("Count down: 00:05:00 left");
    QStringList log;
};

class ActionLogStatusTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        ASSERT_TRUE(ActionFactory::registerKind<ActionLogStatus>("LogStatus"));
        // The recorder claims mail is at /usr/bin/mail; a test sets an empty path to make it
        // missing.
        runner = std::make_shared<RecordingCommandRunner>();
        runner->setInstalled("mail", "/usr/bin/mail");
        CommandRunner::setCurrent(runner);
        window = std::make_shared<FakeTimersContainer>();
        action = NewObject<ActionLogStatus>();
        errors.attach(*action);
    }
    void TearDown() override {
        // Clearing the current runner keeps later tests from using this fixture's recorder.
        CommandRunner::setCurrent(nullptr);
        ActionFixture::TearDown();
    }
    // EVTFLG 0 mails the current status; a non-zero flag mails the whole log, as the tests below
    // show.
    void mailTo(const QString& address, std::int32_t flag) {
        action->Parameter("EMAIL", true);
        action->Parameter("URL", address);
        action->Parameter("EVTFLG", flag);
    }
    // The subject for the clock's present moment.
    static QString subject() {
        // Built when the check runs, to compare with the subject the action builds from its own
        // Date.
        const Date now;
        return "Tarvex Timer Log " + now.shortDate() + " - " + now.shortTime();
    }

    QTemporaryDir folder;
    std::shared_ptr<RecordingCommandRunner> runner;
    std::shared_ptr<FakeTimersContainer> window;
    std::shared_ptr<ActionLogStatus> action;
    ErrorLog errors;
};

TEST_F(ActionLogStatusTest, NewActionLogsAndHasItsKeys) {
    // The keys are the common keys followed by EMAIL and EVTFLG, in that order.
    EXPECT_EQ(keysOf(*action), kCommonKeys + QStringList({"EMAIL", "EVTFLG"}));
    EXPECT_TRUE(action->IsValid());
    EXPECT_TRUE(action->HasGUI());
    EXPECT_EQ(action->ActionDescription(), "Log the timer's status");
    const ActionPtr made = ActionFactory::NewAction("LogStatus");
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::dynamic_pointer_cast<ActionLogStatus>(made));
}

TEST_F(ActionLogStatusTest, WithoutAContainerNothingRunsAndTheFailureIsReported) {
    action->Execute();
    // Execute without a container reports the action as invalid; ShellEquivalent then returns
    // empty and adds a second report.
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    EXPECT_EQ(action->ShellEquivalent(), "");
    EXPECT_EQ(errors.reports.size(), 2);
    // A factory copy has no container either.
    action->ActionContainerSource(window.get());
    const auto copy = std::dynamic_pointer_cast<ActionLogStatus>(ActionFactory::NewActionCopy(action));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->container(), nullptr);
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_TRUE(window->log.isEmpty());
}

TEST_F(ActionLogStatusTest, MailingWithoutAnAddressIsInvalid) {
    action->ActionContainerSource(window.get());
    mailTo("", 0);
    EXPECT_FALSE(action->IsValid());
    action->Execute();
    EXPECT_EQ(errors.reports, QStringList{kInvalidReport});
    EXPECT_TRUE(window->log.isEmpty()); // the container is not even asked
    mailTo("nobody", 0);                // no check for "@"
    EXPECT_TRUE(action->IsValid());
    EXPECT_EQ(action->ActionDescription(), "Mail the timer's status to \"nobody\"");
}

TEST_F(ActionLogStatusTest, LoggingWritesOneEntryAndMailsNothing) {
    action->ActionContainerSource(window.get());
    action->Execute();
    EXPECT_EQ(window->log, QStringList{window->status});
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ActionLogStatusTest, MailingTheStatusLogsItAndPipesItIntoMail) {
    action->ActionContainerSource(window.get());
    mailTo("me@example.org", 0);
    // This status holds apostrophes and a CRLF. In the mail input the apostrophes are dropped,
    // \r\n becomes \n, and a newline ends the text.
    window->status = "It's 5\r\nminutes' left";
    action->Execute();
    EXPECT_EQ(window->log.size(), 1);
    ASSERT_EQ(runner->commands.size(), 1u);
    const ProgramCommand& command = runner->commands.at(0);
    EXPECT_EQ(command.program, "/usr/bin/mail");
    // "--" ends mail's options, so the address can't be read as one.
    EXPECT_EQ(command.arguments, QStringList({"-s", subject(), "--", "me@example.org"}));
    EXPECT_EQ(command.standardInput, QByteArray("Its 5\nminutes left\n"));
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ActionLogStatusTest, MailingTheWholeLogAddsNoEntry) {
    window->log = {"second", "first"};
    action->ActionContainerSource(window.get());
    // Flags 1 and 7 both mail the log, newest entry first, each line ending in a newline, and
    // neither adds an entry (size stays 2).
    for (const std::int32_t flag : {1, 7}) {
        runner->clear();
        mailTo("me@example.org", flag);
        action->Execute();
        ASSERT_EQ(runner->commands.size(), 1u);
        EXPECT_EQ(runner->commands.at(0).standardInput, QByteArray("second\nfirst\n"));
    }
    EXPECT_EQ(window->log.size(), 2);
    // As read back from a timer file.
    runner->clear();
    // A flag stored as the string "0" still means the status alone.
    action->Parameter("EVTFLG", "0");
    action->Execute();
    EXPECT_EQ(runner->commands.at(0).standardInput, window->status.toUtf8() + "\n");
}

TEST_F(ActionLogStatusTest, TheCommandLineIsTheMailPipe) {
    action->ActionContainerSource(window.get());
    mailTo("me@example.org", 1);
    window->log = {"b's", "a"};
    // For the log, the apostrophe is removed inside the single-quoted echo, and the subject and
    // address are double-quoted.
    EXPECT_EQ(action->ShellEquivalent(), "echo 'bs\na' | mail -s \"" + subject() + "\" \"me@example.org\"");
    // Building it for the status logs the status.
    mailTo("me@example.org", 0);
    const FolderItemPtr log = FolderItem::fromPath(folder.path() + "/my log.txt");
    // With a log file, ">>" and the file's shell path are appended. Building the status form calls
    // LogAndGet, so the log grows from two entries to three, and no command runs.
    action->LogEnable(log);
    EXPECT_EQ(action->ShellEquivalent(), "echo '" + window->status + "' | mail -s \"" + subject() +
                                             "\" \"me@example.org\" >>" + log->shellPath());
    EXPECT_EQ(window->log.size(), 3);
    EXPECT_TRUE(runner->commands.empty());
}

TEST_F(ActionLogStatusTest, MailOutputGoesToTheLogFile) {
    action->ActionContainerSource(window.get());
    mailTo("me@example.org", 0);
    const FolderItemPtr log = FolderItem::fromPath(folder.path() + "/mail.log");
    action->LogEnable(log);
    // mail exits with 1 and prints "queued"; that output is what the log file must hold.
    runner->respond = [](const ProgramCommand&) { return RecordingCommandRunner::exited(1, "queued\n"); };
    action->Execute();
    QByteArray written;
    ASSERT_TRUE(log->readAll(written));
    EXPECT_EQ(written, QByteArray("queued\n"));
    // Whether the mail went out is not known: a non-zero status is no report.
    EXPECT_TRUE(errors.reports.isEmpty());
}

TEST_F(ActionLogStatusTest, AMissingMailProgramIsReported) {
    runner->setInstalled("mail", "");
    action->ActionContainerSource(window.get());
    mailTo("me@example.org", 0);
    action->Execute();
    // Reports carry the -50 prefix. An empty install path gives the not-installed text; a runner
    // that cannot start gives its own message.
    EXPECT_EQ(errors.reports, QStringList{"-50 mail is not installed on this computer."});
    runner->setInstalled("mail", "/usr/bin/mail");
    runner->respond = [](const ProgramCommand&) {
        return RecordingCommandRunner::notStarted("cannot run mail");
    };
    errors.reports.clear();
    action->Execute();
    EXPECT_EQ(errors.reports, QStringList{"-50 cannot run mail"});
}

TEST_F(ActionLogStatusTest, RecipientsThatMailWouldRunOrWriteToAreRefused) {
    action->ActionContainerSource(window.get());
    // The cases are a leading pipe, a second recipient that is a path, a leading plus and a
    // trailing pipe. Each must be refused before anything is logged or run.
    for (const QString& address : {QString("|touch x"), QString("me@example.org, /tmp/file"),
                                   QString("+folder"), QString("me@example.org |cmd")}) {
        SCOPED_TRACE(address.toStdString());
        errors.reports.clear();
        mailTo(address, 0);
        action->Execute();
        EXPECT_TRUE(runner->commands.empty());
        ASSERT_EQ(errors.reports.size(), 1);
        EXPECT_TRUE(errors.reports.at(0).contains("is not an address mail can be sent to"));
        EXPECT_TRUE(window->log.isEmpty()) << "nothing logged for a refused mail";
    }
}

} // namespace

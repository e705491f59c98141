/*
 * Tests ActionURLMail under NetworkActionFixture, whose recording runner and URL opener take the
 * place of the mail program and the desktop. With SEND false, Execute opens the mailto URL built
 * by DoURL. With SEND true, it runs the installed mail program with the subject and recipients as
 * arguments and the body on standard input, and ShellEquivalent shows a quoted sh line for the
 * same call. A recipient must hold an @, and one that mail would read as a file, folder or pipe is
 * refused before any command runs. The last test uses the real runner and a fake mail program to
 * follow the path the timer window uses to mail its log.
 */
#include "actions/NetworkActionTestSupport.h"

#include "actions/ActionURLMail.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace networkactiontest;

namespace {

// Makes the protected DoURL callable, so tests can read the built URL without opening it.
class MailProbe : public ActionURLMail {
public:
    using ActionURLMail::DoURL;
};

class ActionURLMailTest : public NetworkActionFixture {
protected:
    void SetUp() override {
        NetworkActionFixture::SetUp();
        // Marks mail as installed at this path, which the send path then runs as the command's
        // program.
        runner->setInstalled("mail", "/usr/bin/mail");
    }

    // SEND defaults to true, so this helper's actions take the mail-program path unless told
    // otherwise.
    std::shared_ptr<ActionURLMail> mail(const QString& to, bool send = true) {
        auto action = make<ActionURLMail>();
        action->Parameter("URL", to);
        action->Parameter("SEND", send);
        return action;
    }
};

TEST_F(ActionURLMailTest, AnAddressIsValidWhenItHoldsAnAt) {
    // Only the presence of an @ decides: a lone "@" is valid, and a comma list is judged as one
    // text.
    const std::pair<QString, bool> cases[] = {
        {"", false}, {"nobody", false}, {"@", true}, {"ann@example.org", true}, {"a@b, c@d", true}};
    for (const auto& [address, valid] : cases) {
        SCOPED_TRACE(address.toStdString());
        auto action = mail(address);
        EXPECT_EQ(action->IsValid(), valid);
        // An invalid action gives an empty shell line and description, and Execute only reports
        // -50; the checks after the loop show that nothing was run or opened.
        if (!valid) {
            errors.clear();
            EXPECT_EQ(action->ShellEquivalent(), "");
            EXPECT_EQ(action->ActionDescription(), "");
            action->Execute();
            EXPECT_EQ(errors, QStringList{"-50 Invalid Action Parameter(s)"});
        }
    }
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_TRUE(opener->urls.empty());
}

TEST_F(ActionURLMailTest, MailtoAddressAlwaysHasTheCopyFieldAndEncodesSubjectAndBody) {
    struct Case {
        QString subject, body, expected;
    };
    // cc= always comes first; an empty subject or body is left out, and the rest is
    // percent-encoded (space %20, & %26, ? %3F, newline %0A, = %3D, % %25).
    const Case cases[] = {
        {"", "", "mailto:ann@example.org?cc="},
        {"Hi", "", "mailto:ann@example.org?cc=&subject=Hi"},
        {"", "x", "mailto:ann@example.org?cc=&body=x"},
        {"Time & again?", "Line 1\nLine 2 = 100%",
         "mailto:ann@example.org?cc=&subject=Time%20%26%20again%3F&body=Line%201%0ALine%202%20%3D%20100%25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        auto action = NewObject<MailProbe>();
        action->Parameter("URL", QString("ann@example.org"));
        action->Parameter("SUBJ", c.subject);
        action->Parameter("BODY", c.body);
        EXPECT_EQ(action->DoURL(), c.expected);
    }
}

TEST_F(ActionURLMailTest, MailtoIsAddedOnlyWhenTheRecipientHasNone) {
    const struct {
        QString url, expected;
    } cases[] = {
        {"ann@example.org", "mailto:ann@example.org?cc="},
        {"mailto:ann@example.org", "mailto:ann@example.org?cc="},
        {"MailTo:ann@example.org", "MailTo:ann@example.org?cc="},
        {"ann@example.org,mailto:bob@example.org", "mailto:ann@example.org,mailto:bob@example.org?cc="},
    };
    // A mailto prefix in any letter case is kept as given. Only the start of the text is checked,
    // so the last case gains a prefix even though a later entry already has one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        auto action = NewObject<MailProbe>();
        action->Parameter("URL", c.url);
        EXPECT_EQ(action->DoURL(), c.expected);
    }
}

TEST_F(ActionURLMailTest, WithoutSendTheMessageOpensInTheMailApplicationEvenOffline) {
    // Opening in the mail application needs no network, so being offline brings no dialog and no
    // report.
    setConnected(false);
    auto action = mail("ann@example.org", false);
    action->Parameter("SUBJ", QString("Tea & cake"));
    action->Parameter("BODY", QString("at 5?"));
    action->Execute();

    ASSERT_EQ(opener->urls.size(), 1u);
    const QUrl opened = opener->urls.front();
    EXPECT_EQ(opened.scheme(), "mailto");
    EXPECT_EQ(opened.path(), "ann@example.org");
    const QUrlQuery query(opened);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Tea & cake");
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), "at 5?");
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(runner->commands.empty());
    // The shown form for the open path is open followed by the single-quoted URL.
    EXPECT_EQ(action->ShellEquivalent(),
              "open 'mailto:ann@example.org?cc=&subject=Tea%20%26%20cake&body=at%205%3F'");
}

TEST_F(ActionURLMailTest, ShownSendCommandQuotesEveryValueForSh) {
    const QString logPath = scratch.filePath("mail.log");
    struct Case {
        QString subject, body, log, expected;
    };
    const Case cases[] = {
        {"", "", "", "echo '' | mail -s \"\" \"ann@example.org\""},
        {"Report", "it's\ndone", "", "echo 'its\ndone' | mail -s \"Report\" \"ann@example.org\""},
        {"say \"hi\" to $USER `now` \\o/", "x", "",
         "echo 'x' | mail -s \"say \\\"hi\\\" to \\$USER \\`now\\` \\\\o/\" \"ann@example.org\""},
        {"", "", logPath, "echo '' | mail -s \"\" \"ann@example.org\" >>'" + logPath + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        auto action = mail("ann@example.org");
        action->Parameter("SUBJ", c.subject);
        action->Parameter("BODY", c.body);
        if (!c.log.isEmpty())
            action->LogEnable(FolderItem::fromPath(c.log));
        EXPECT_EQ(action->ShellEquivalent(), c.expected);
    }
}

TEST_F(ActionURLMailTest, WithoutSubjectOrBodyKeysTheirPartsAreLeftOut) {
    auto action = mail("ann@example.org");
    action->propertiesList()->remove("SUBJ");
    action->propertiesList()->remove("BODY");
    // Without the keys there is no echo pipe and no -s option.
    EXPECT_EQ(action->ShellEquivalent(), "mail \"ann@example.org\"");
    action->Execute();
    ASSERT_EQ(runner->commands.size(), 1u);
    // "--" ends option parsing, so a recipient starting with "-" is not taken as an option.
    EXPECT_EQ(runner->commands.front().arguments, (QStringList{"--", "ann@example.org"}));
    EXPECT_TRUE(runner->commands.front().standardInput.isEmpty());
}

TEST_F(ActionURLMailTest, SendRunsMailWithArgumentsAndTheBodyOnStandardInput) {
    // Commas and runs of spaces both split recipients into separate arguments.
    auto action = mail("ann@example.org, -bob@example.org  carl@example.org");
    action->Parameter("SUBJ", QString("Log of \"Timer 1\"\nBcc: eve@example.org"));
    action->Parameter("BODY", QString("10:00 started\n10:05 it's done\n~! rm -rf ~"));
    action->Execute();

    ASSERT_EQ(runner->commands.size(), 1u);
    const ProgramCommand& command = runner->commands.front();
    EXPECT_EQ(command.program, "/usr/bin/mail");
    // A line end in the subject never becomes a header line of its own.
    EXPECT_EQ(command.arguments, (QStringList{"-s", "Log of \"Timer 1\" Bcc: eve@example.org", "--",
                                              "ann@example.org", "-bob@example.org", "carl@example.org"}));
    // The apostrophe is dropped and a final newline is added; the "~!" line passes through
    // unchanged on standard input.
    EXPECT_EQ(command.standardInput, "10:00 started\n10:05 its done\n~! rm -rf ~\n");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(opener->urls.empty());
}

TEST_F(ActionURLMailTest, RecipientsMailWouldTakeForAFileOrACommandAreRefused) {
    // Each holds an @ and so passes IsValid, yet Execute refuses it: a pipe, a plus-folder, a
    // relative path, and a pipe in a later list entry.
    for (const QString to :
         {"|touch /tmp/x@y", "+folder@example.org", "../../x@example.org", "ann@example.org,|sh@x"}) {
        SCOPED_TRACE(to.toStdString());
        errors.clear();
        mail(to)->Execute();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.front().endsWith("is not an address mail can be sent to."))
            << errors.front().toStdString();
    }
    EXPECT_TRUE(runner->commands.empty());
}

TEST_F(ActionURLMailTest, FailedMailIsReportedAndItsOutputStillLogged) {
    const QString log = fileWith("mail.log", "before\n");
    auto action = mail("ann@example.org");
    action->LogEnable(FolderItem::fromPath(log));
    // The runner answers with exit status 1, some standard output and some error output.
    runner->respond = [](const ProgramCommand&) {
        return RecordingCommandRunner::exited(1, "queued? no\n", "send-mail: cannot connect\n");
    };
    action->Execute();
    EXPECT_EQ(
        errors,
        QStringList{"-50 The mail to \"ann@example.org\" could not be sent: send-mail: cannot connect"});
    // Standard output is appended after the log's existing text, while the error output goes into
    // the report.
    EXPECT_EQ(contents(log), "before\nqueued? no\n");

    errors.clear();
    runner->respond = nullptr;
    // An empty path means not installed; the command count stays at 1, so nothing new was run.
    runner->setInstalled("mail", "");
    action->Execute();
    EXPECT_EQ(errors, QStringList{"-50 mail is not installed on this computer."});
    EXPECT_EQ(runner->commands.size(), 1u);
}

TEST_F(ActionURLMailTest, DescriptionUsesTheSendKey) {
    auto action = mail("ann@example.org", false);
    EXPECT_EQ(action->ActionDescription(), "Write an e-mail to \"ann@example.org\"");
    // The text "true" is read as a send, which switches the description's verb.
    action->Parameter("SEND", QString("true"));
    EXPECT_EQ(action->ActionDescription(), "Send an e-mail to \"ann@example.org\"");
}

TEST_F(ActionURLMailTest, LogMailRunOfAFreshActionSendsThroughTheMailProgram) {
    FakeProgramFolder fakes;
    fakes.install("mail");
    useRealRunner();
    // As the timer window mails its event log: the message made to be sent, then Execute.
    auto action = ActionURLMail::messageToSend(QString("ann@example.org"), QString("Event log; $(id)"),
                                               QString("'quoted' line\n`date` $HOME"));
    action->ActionError = [this](std::int32_t code, const QString& message) {
        errors.append(QStringLiteral("%1 %2").arg(code).arg(message));
    };
    ASSERT_TRUE(action->IsValid());
    action->Execute();

    ASSERT_TRUE(fakes.ran("mail"));
    // "$(id)" reaches mail literally because no shell runs between them.
    EXPECT_EQ(fakes.arguments("mail"), (QStringList{"-s", "Event log; $(id)", "--", "ann@example.org"}));
    // Apostrophes are dropped here too, while the backticks and $HOME stay literal and a final
    // newline is added.
    EXPECT_EQ(fakes.standardInput("mail"), "quoted line\n`date` $HOME\n");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

    fakes.setExitCode("mail", 1);
    action->Execute();
    // With no error output, the report falls back to the exit status.
    EXPECT_EQ(errors, QStringList{"-50 The mail to \"ann@example.org\" could not be sent: exit status 1"});
}

} // namespace

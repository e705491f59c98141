#include "actions/NetworkActionTestSupport.h"

#include "actions/ActionPing.h"
#include "actions/ActionShowURL.h"
#include "actions/ActionURLFTP.h"
#include "actions/ActionURLMail.h"
#include "platform/Date.h"

#include <gtest/gtest.h>

using namespace networkactiontest;

namespace {

// The protected address builder in view.
class ShowURLProbe : public ActionShowURL {
public:
    using ActionShowURL::DoURL;
};
class FTPProbe : public ActionURLFTP {
public:
    using ActionURLFTP::DoURL;
};

// The arguments curl gets before the output file, whatever the action.
const QStringList kCurlOptions = {"--silent", "--show-error",  "--fail", "--connect-timeout",
                                  "60",       "--speed-limit", "1",      "--speed-time",
                                  "60"};

class ActionShowURLTest : public NetworkActionFixture {
protected:
    void SetUp() override {
        NetworkActionFixture::SetUp();
        // Thursday 5 March 2026, 07:04:09 local time: every field but the year below ten.
        clock->setNowSeconds(Date(2026, 3, 5, 7, 4, 9).totalSeconds());
        downloadPath = desktop + "/20260305070409.htm";
        runner->setInstalled("curl", "/usr/bin/curl");
    }

    std::shared_ptr<ActionShowURL> web(const QString& url, bool send = false) {
        auto action = make<ActionShowURL>();
        action->Parameter("URL", url);
        action->Parameter("SEND", send);
        return action;
    }

    QString downloadPath;
};

TEST_F(ActionShowURLTest, NewActionsAddTheirKeysAfterTheCommonOnes) {
    struct Case {
        ActionPtr action;
        QString name;
        QStringList keys;
    };
    const QStringList common = {"NAME", "URL", "LOGF", "BEEP", "ALRT", "ALRTMSG", "TIME", "DATE"};
    const Case cases[] = {
        {NewObject<ActionShowURL>(), "ShowUrlHTTP", common + QStringList{"USER", "PASS", "SEND"}},
        {NewObject<ActionURLFTP>(), "ShowUrlFTP", common + QStringList{"USER", "PASS", "SEND"}},
        {NewObject<ActionURLMail>(), "ShowUrlMAIL",
         common + QStringList{"USER", "PASS", "SEND", "SUBJ", "BODY"}},
        {NewObject<ActionPing>(), "ActionPing", common + QStringList{"PACK", "TRNG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const DictionaryPtr params = c.action->propertiesList();
        QStringList keys;
        for (std::size_t i = 0; i < params->count(); ++i)
            keys.append(params->keyAt(i).toString());
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(c.action->Name(), c.name);
        EXPECT_TRUE(c.action->HasGUI());
        EXPECT_FALSE(c.action->IsRunning());
        EXPECT_FALSE(c.action->IsValid());
        if (params->hasKey("SEND")) {
            EXPECT_EQ(params->value("USER"), Variant(QString()));
            EXPECT_EQ(params->value("PASS"), Variant(QString()));
            EXPECT_EQ(params->value("SEND").kind(), VariantKind::Boolean);
            EXPECT_FALSE(params->value("SEND").toBool());
        }
    }
}

TEST_F(ActionShowURLTest, RegisteredKindsAreMadeAndCopiedByTheFactory) {
    ASSERT_TRUE(ActionFactory::registerKind<ActionShowURL>("ShowUrlHTTP"));
    ASSERT_TRUE(ActionFactory::registerKind<ActionURLFTP>("ShowUrlFTP"));
    ASSERT_TRUE(ActionFactory::registerKind<ActionURLMail>("ShowUrlMAIL"));
    ASSERT_TRUE(ActionFactory::registerKind<ActionPing>("ActionPing"));
    for (const QString kind : {"ShowUrlHTTP", "ShowUrlFTP", "ShowUrlMAIL", "ActionPing"}) {
        SCOPED_TRACE(kind.toStdString());
        const ActionPtr made = ActionFactory::NewAction(kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Name(), kind);
        made->Parameter("URL", QString("someone@example.org"));
        made->propertiesList()->remove(made->propertiesList()->keyAt(8));
        const ActionPtr copy = ActionFactory::NewActionCopy(made);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Name(), kind);
        EXPECT_EQ(copy->Parameter("URL").toString(), "someone@example.org");
        // A key the source lacks is not brought back by the copy.
        EXPECT_EQ(copy->propertiesList()->count(), made->propertiesList()->count());
        EXPECT_FALSE(ActionFactory::IsActionRequiringQuit(made));
    }
}

TEST_F(ActionShowURLTest, AddressPutsTheCredentialsBetweenSchemeAndUrlAsStored) {
    struct Case {
        QString user, password, expected;
    };
    const Case cases[] = {
        {"", "", "://example.org/a b"},
        {"ann", "", "://ann:@example.org/a b"},
        {"", "s3cret", "://:s3cret@example.org/a b"},
        {"ann", "p@ss:w/rd", "://ann:p@ss:w/rd@example.org/a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        auto http = NewObject<ShowURLProbe>();
        auto ftp = NewObject<FTPProbe>();
        for (const ActionPtr& action : {ActionPtr(http), ActionPtr(ftp)}) {
            action->Parameter("URL", QString("example.org/a b"));
            action->Parameter("USER", c.user);
            action->Parameter("PASS", c.password);
        }
        EXPECT_EQ(http->DoURL(), "http" + c.expected);
        EXPECT_EQ(ftp->DoURL(), "ftp" + c.expected);
    }
}

TEST_F(ActionShowURLTest, TheKindsSchemeIsAddedOnlyToAnAddressWithoutOne) {
    struct Case {
        QString url;
        QString http, ftp;
    };
    const Case cases[] = {
        {"example.org/a", "http://ann:pw@example.org/a", "ftp://ann:pw@example.org/a"},
        {"https://example.org/a", "https://ann:pw@example.org/a", "https://ann:pw@example.org/a"},
        {"ftp://files.example.org", "ftp://ann:pw@files.example.org", "ftp://ann:pw@files.example.org"},
        {"HTTP://example.org", "HTTP://ann:pw@example.org", "HTTP://ann:pw@example.org"},
        // A port or a scheme further on is part of the address, not its scheme.
        {"example.org:8080/x", "http://ann:pw@example.org:8080/x", "ftp://ann:pw@example.org:8080/x"},
        {"example.org/?next=http://a.b", "http://ann:pw@example.org/?next=http://a.b",
         "ftp://ann:pw@example.org/?next=http://a.b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        auto http = NewObject<ShowURLProbe>();
        auto ftp = NewObject<FTPProbe>();
        for (const ActionPtr& action : {ActionPtr(http), ActionPtr(ftp)}) {
            action->Parameter("URL", c.url);
            action->Parameter("USER", QString("ann"));
            action->Parameter("PASS", QString("pw"));
        }
        EXPECT_EQ(http->DoURL(), c.http);
        EXPECT_EQ(ftp->DoURL(), c.ftp);
    }

    // The address opened and the one downloaded follow the same rule.
    auto secure = web("https://example.org/page");
    secure->Execute();
    ASSERT_EQ(opener->urls.size(), 1u);
    EXPECT_EQ(opener->urls[0].toString(), "https://example.org/page");
    secure->Parameter("SEND", true);
    secure->Execute();
    ASSERT_EQ(runner->commands.size(), 1u);
    EXPECT_EQ(runner->commands[0].arguments.last(), "https://example.org/page");
    EXPECT_TRUE(secure->ShellEquivalent().endsWith(" https://example.org/page"))
        << secure->ShellEquivalent().toStdString();
}

TEST_F(ActionShowURLTest, AnAddressFieldDropsTheSchemeOnlyAtTheStart) {
    const struct {
        QString text, scheme, stored;
    } cases[] = {
        {"http://example.org", "http://", "example.org"},
        {"HTTP://example.org", "http://", "example.org"},
        {"https://example.org", "http://", "https://example.org"},
        {"example.org/?u=http://x", "http://", "example.org/?u=http://x"},
        {" http://example.org", "http://", " http://example.org"},
        {"http://http://x", "http://", "http://x"},
        {"ftp://files.org", "http://", "ftp://files.org"},
        {"Ftp://files.org", "ftp://", "files.org"},
        {"MAILTO:ann@example.org", "mailto:", "ann@example.org"},
        {"ann@example.org?body=mailto:x", "mailto:", "ann@example.org?body=mailto:x"},
        {"http:/", "http://", "http:/"},
        {"", "http://", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ActionShowURL::withoutScheme(c.text, c.scheme), c.stored);
    }
}

TEST_F(ActionShowURLTest, EmptyUrlIsInvalidAndExecuteReportsWithoutOpeningOrRunning) {
    for (const bool send : {false, true}) {
        SCOPED_TRACE(send);
        errors.clear();
        auto action = web("", send);
        action->Parameter("USER", QString("ann"));
        EXPECT_FALSE(action->IsValid());
        EXPECT_EQ(action->ActionDescription(), "");
        EXPECT_EQ(action->ShellEquivalent(), "");
        action->Execute();
        EXPECT_EQ(errors, QStringList{"-50 Invalid Action Parameter(s)"});
    }
    EXPECT_TRUE(opener->urls.empty());
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(ActionShowURLTest, WithoutSendTheAddressGoesToTheOpenerUnchanged) {
    auto action = web("example.org");
    action->Parameter("USER", QString("ann"));
    action->Parameter("PASS", QString("p@ss/w:rd"));
    action->Execute();

    ASSERT_EQ(opener->urls.size(), 1u);
    const QUrl opened = opener->urls.front();
    EXPECT_EQ(opened.scheme(), "http");
    EXPECT_EQ(opened.host(), "example.org");
    // Characters special to URLs in the credentials stay part of them.
    EXPECT_EQ(opened.userName(), "ann");
    EXPECT_EQ(opened.password(), "p@ss/w:rd");
    EXPECT_EQ(action->Parameter("URL").toString(), "example.org");
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(runner->commands.empty());

    auto ftp = make<ActionURLFTP>();
    ftp->Parameter("URL", QString("files.example.org/pub"));
    ftp->Execute();
    ASSERT_EQ(opener->urls.size(), 2u);
    EXPECT_EQ(opener->urls.back().toString(), "ftp://files.example.org/pub");
}

TEST_F(ActionShowURLTest, WithoutNetworkNothingOpensAndTheUserIsTold) {
    setConnected(false);
    auto action = web("example.org");
    action->Execute();
    EXPECT_TRUE(opener->urls.empty());
    EXPECT_EQ(dialogs().messages.size(), 1u);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith("-50 ")) << errors.front().toStdString();
    EXPECT_GT(errors.front().size(), 4);
}

TEST_F(ActionShowURLTest, AnAddressTheOpenerRefusesIsReported) {
    opener->answer = false;
    auto action = web("example.org/x");
    action->Execute();
    EXPECT_EQ(opener->urls.size(), 1u);
    EXPECT_EQ(errors, QStringList{"-50 The address \"example.org/x\" could not be opened."});
}

TEST_F(ActionShowURLTest, DescriptionDependsOnSendAndNotOnTheStoredType) {
    struct Case {
        bool ftp;
        Variant send;
        QString expected;
    };
    const Case cases[] = {
        {false, false, "Open the web page \"example.org\""},
        {false, true, "Download \"example.org\""},
        {false, QString("True"), "Download \"example.org\""},
        {false, QString("False"), "Open the web page \"example.org\""},
        {true, false, "Open the FTP address \"example.org\""},
        {true, true, "Download \"example.org\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        const ActionPtr action =
            c.ftp ? ActionPtr(NewObject<ActionURLFTP>()) : ActionPtr(NewObject<ActionShowURL>());
        action->Parameter("URL", QString("example.org"));
        action->Parameter("PASS", QString("hidden"));
        action->Parameter("SEND", c.send);
        EXPECT_EQ(action->ActionDescription(), c.expected);
    }
}

TEST_F(ActionShowURLTest, ShownCommandLinesQuoteAndMaskThePassword) {
    struct Case {
        bool send;
        QString user, password, log, expected;
    };
    const QString logPath = scratch.filePath("curl errors.log");
    const Case cases[] = {
        {false, "", "", "", "open http://example.org"},
        {false, "ann", "s3cret", "", "open 'http://ann:****@example.org'"},
        {false, "ann", "", "", "open http://ann:@example.org"},
        {true, "", "", "", "curl -o '" + downloadPath + "' http://example.org/"},
        {true, "ann", "s3cret", "", "curl -o '" + downloadPath + "' 'http://ann:****@example.org/'"},
        {true, "", "", logPath,
         "curl -o '" + downloadPath + "' --stderr '" + logPath + "' http://example.org/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        auto action = web("example.org", c.send);
        action->Parameter("USER", c.user);
        action->Parameter("PASS", c.password);
        if (!c.log.isEmpty())
            action->LogEnable(FolderItem::fromPath(c.log));
        const QString line = action->ShellEquivalent();
        EXPECT_EQ(line, c.expected);
        if (!c.password.isEmpty()) {
            EXPECT_FALSE(line.contains(c.password));
        }
    }
}

TEST_F(ActionShowURLTest, BuildingTheDownloadAppendsASlashThatStays) {
    auto action = web("example.org", true);
    action->ShellEquivalent();
    EXPECT_EQ(action->Parameter("URL").toString(), "example.org/");
    // An address with a path anywhere keeps its form.
    auto other = web("example.org/page?x=1", true);
    other->ShellEquivalent();
    EXPECT_EQ(other->Parameter("URL").toString(), "example.org/page?x=1");
    // Only the download changes "URL"; opening never does.
    auto open = web("example.org");
    open->ShellEquivalent();
    open->Execute();
    EXPECT_EQ(open->Parameter("URL").toString(), "example.org");
}

TEST_F(ActionShowURLTest, DownloadFileNameHasEveryFieldButTheYearInTwoDigits) {
    clock->setNowSeconds(Date(2031, 12, 24, 23, 59, 58).totalSeconds());
    auto action = web("example.org/", true);
    EXPECT_EQ(action->ShellEquivalent(), "curl -o '" + desktop + "/20311224235958.htm' http://example.org/");
}

TEST_F(ActionShowURLTest, DownloadRunsCurlWithTheCredentialsOnItsStandardInputOnly) {
    auto action = web("example.org", true);
    action->Parameter("USER", QString("ann \"the\" admin"));
    action->Parameter("PASS", QString("pa\\ss\"wörd"));
    action->Execute();

    ASSERT_EQ(runner->commands.size(), 1u);
    const ProgramCommand& command = runner->commands.front();
    EXPECT_EQ(command.program, "/usr/bin/curl");
    EXPECT_EQ(command.arguments,
              (kCurlOptions + QStringList{"-o", downloadPath, "--config", "-", "http://example.org/"}));
    EXPECT_EQ(command.standardInput, QString("user = \"ann \\\"the\\\" admin:pa\\\\ss\\\"wörd\"\n").toUtf8());
    for (const QString& argument : command.arguments)
        EXPECT_FALSE(argument.contains("wörd")) << argument.toStdString();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(opener->urls.empty());

    // Without credentials curl reads no configuration.
    runner->clear();
    auto plain = web("ftp.example.org/pub/", true);
    plain->Execute();
    ASSERT_EQ(runner->commands.size(), 1u);
    EXPECT_EQ(runner->commands.front().arguments,
              (kCurlOptions + QStringList{"-o", downloadPath, "http://ftp.example.org/pub/"}));
    EXPECT_TRUE(runner->commands.front().standardInput.isEmpty());
}

TEST_F(ActionShowURLTest, FtpDownloadFetchesTheFtpAddress) {
    auto action = make<ActionURLFTP>();
    action->Parameter("URL", QString("files.example.org"));
    action->Parameter("SEND", true);
    EXPECT_EQ(action->ShellEquivalent(), "curl -o '" + downloadPath + "' ftp://files.example.org/");
    action->Execute();
    ASSERT_EQ(runner->commands.size(), 1u);
    EXPECT_EQ(runner->commands.front().arguments.last(), "ftp://files.example.org/");
}

TEST_F(ActionShowURLTest, FailedDownloadIsReportedWithCurlsMessageAndLogged) {
    const QString log = fileWith("download.log", "earlier line\n");
    auto action = web("example.org/missing", true);
    action->Parameter("USER", QString("ann"));
    action->Parameter("PASS", QString("s3cret"));
    action->LogEnable(FolderItem::fromPath(log));
    runner->respond = [](const ProgramCommand&) {
        return RecordingCommandRunner::exited(
            22, {}, "curl: (22) The requested URL returned error: 404 for s3cret\n");
    };
    action->Execute();

    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(),
              "-50 The download of \"http://ann:****@example.org/missing\" failed: curl: (22) "
              "The requested URL returned error: 404 for ****");
    EXPECT_EQ(contents(log), "earlier line\ncurl: (22) The requested URL returned error: 404 for ****\n");
}

TEST_F(ActionShowURLTest, RunsThatDoNotEndWellAreAllReported) {
    struct Case {
        CommandResult result;
        QString expected;
    };
    CommandResult killed;
    killed.started = true;
    killed.timedOut = true;
    killed.crashed = true;
    killed.errorMessage = "curl did not end";
    const Case cases[] = {
        {RecordingCommandRunner::exited(0), ""},
        {RecordingCommandRunner::exited(6),
         "-50 The download of \"http://example.org/\" failed: exit status 6"},
        {RecordingCommandRunner::notStarted("No such file"),
         "-50 The download of \"http://example.org/\" failed: No such file"},
        {killed, "-50 The download of \"http://example.org/\" failed: curl did not end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        errors.clear();
        runner->respond = [&c](const ProgramCommand&) { return c.result; };
        web("example.org", true)->Execute();
        EXPECT_EQ(errors.join("|"), c.expected);
    }
}

TEST_F(ActionShowURLTest, MissingCurlIsReportedAndNothingRuns) {
    runner->setInstalled("curl", "");
    web("example.org", true)->Execute();
    EXPECT_TRUE(runner->commands.empty());
    EXPECT_EQ(errors, QStringList{"-50 curl is not installed on this computer."});
}

TEST_F(ActionShowURLTest, RealRunHandsArgumentsAndCredentialsToTheProgram) {
    FakeProgramFolder fakes;
    fakes.install("curl");
    useRealRunner();
    auto action = web("example.org/a;b&c", true);
    action->Parameter("USER", QString("ann"));
    action->Parameter("PASS", QString("it's $HOME"));
    action->Execute();

    ASSERT_TRUE(fakes.ran("curl"));
    EXPECT_EQ(fakes.arguments("curl"),
              (kCurlOptions + QStringList{"-o", downloadPath, "--config", "-", "http://example.org/a;b&c"}));
    EXPECT_EQ(fakes.standardInput("curl"), "user = \"ann:it's $HOME\"\n");
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();

    fakes.setExitCode("curl", 7);
    fakes.setErrorOutput("curl", "curl: (7) Failed to connect\n");
    action->Execute();
    EXPECT_EQ(errors,
              QStringList{"-50 The download of \"http://ann:****@example.org/a;b&c\" failed: curl: (7) "
                          "Failed to connect"});
}

} // namespace

#include "actions/CommandRunner.h"
#include "actions/ActionKind.h"
#include "actions/OwnApplication.h"
#include "actions/ProcessCommandRunner.h"
#include "actions/RecordingCommandRunner.h"
#include "actions/Shell.h"
#include "actions/ShellQuote.h"
#include "macsys/ProcessService.h"
#include "macsys/RecordingProcessService.h"
#include "support/FileModes.h"
#include "timers/ActionTestSupport.h"

#include "platform/CancellableRun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <vector>

using namespace actiontest;

namespace {

// The real runner, run against harmless programs of the base system.
class ProcessCommandRunnerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The programs a test left running end with it, whatever it found.
        for (const qint64 pid : programs) {
            if (QFileInfo::exists(procOf(pid)))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }

    ProgramCommand command(const QString& program, const QStringList& arguments = {}) {
        ProgramCommand c;
        c.program = program;
        c.arguments = arguments;
        return c;
    }

    // A program that writes its process number into pidFile, then waits a minute.
    ProgramCommand waitingProgram(const QString& pidFile) {
        return command("/bin/sh", {"-c", "echo early; echo $$ > \"$1\"; exec sleep 60", "sh", pidFile});
    }

    // Runs c (a waitingProgram) in a run that is called off once the program has written its number,
    // after beforeCallOff, which runs from the wait's event loop. Sets pid (0 when the program never
    // got that far); TearDown kills the program.
    CommandResult runCalledOff(const ProgramCommand& c, const QString& pidFile, qint64& pid,
                               const std::function<void()>& beforeCallOff = {}) {
        const int subject = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QFile file(pidFile);
            if (!file.open(QIODevice::ReadOnly) || !file.readAll().endsWith('\n'))
                return;
            file.seek(0);
            pid = file.readAll().trimmed().toLongLong();
            programs.push_back(pid);
            watch.stop();
            if (beforeCallOff)
                beforeCallOff();
            CancellableRun::callOff(&subject);
        });
        watch.start(5);
        // A runner that waits for the program's end is rescued, and fails its test.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&pid] {
            if (pid > 0)
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        });
        rescue.start(10000);
        const CancellableRun run(&subject);
        return runner.run(c);
    }

    static QString procOf(qint64 pid) { return QStringLiteral("/proc/%1").arg(pid); }
    // Whether the program is still there (a zombie too: it has not been reaped).
    static bool present(qint64 pid) { return QFileInfo::exists(procOf(pid)); }
    // Waits, with the event loop running, for the program to end and be reaped, up to afterMs
    // milliseconds and ten seconds more.
    static bool reaped(qint64 pid, int afterMs = 0) {
        const QDeadlineTimer deadline(afterMs + 10000);
        while (present(pid) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return !present(pid);
    }

    ProcessCommandRunner runner;
    std::vector<qint64> programs;
};

TEST_F(ProcessCommandRunnerTest, EachArgumentReachesTheProgramAsOneWordWithoutAShell) {
    // Texts a shell would expand, split or run stay literal arguments.
    const CommandResult result = runner.run(command("/bin/echo", {"a b", "$HOME", "'q'", "x;true", "*"}));
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    EXPECT_EQ(result.standardOutput, "a b $HOME 'q' x;true *\n");
}

TEST_F(ProcessCommandRunnerTest, StandardInputIsWrittenAndClosed) {
    ProgramCommand c = command("/bin/cat");
    c.standardInput = "body line\n";
    const CommandResult result = runner.run(c);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput, "body line\n");
}

TEST_F(ProcessCommandRunnerTest, ExitStatusAndErrorOutputAreGivenBack) {
    const CommandResult result = runner.run(command("/bin/ls", {"/no/such/folder/for/the/test"}));
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.succeeded());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(result.standardError.isEmpty());
}

TEST_F(ProcessCommandRunnerTest, AMissingProgramIsNotStarted) {
    const CommandResult result = runner.run(command("/no/such/program"));
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.succeeded());
    EXPECT_FALSE(result.errorMessage.isEmpty());
}

TEST_F(ProcessCommandRunnerTest, AProgramPastItsTimeLimitIsKilled) {
    ProgramCommand c = command("/bin/sleep", {"30"});
    c.timeoutMs = 100;
    const CommandResult result = runner.run(c);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.succeeded());
}

TEST_F(ProcessCommandRunnerTest, TheEventLoopKeepsRunningWhileAProgramRuns) {
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    EXPECT_TRUE(runner.run(command("/bin/sleep", {"0.3"})).succeeded());
    EXPECT_TRUE(fired);
}

// The run a program belongs to is called off (its window closed, its sheet cancelled) while the
// program would run on for a minute: the wait ends at once, the program is not killed and goes on,
// what it wrote is not read, and it is reaped once it ends.
TEST_F(ProcessCommandRunnerTest, ACallOffEndsTheWaitAndLeavesTheProgramRunning) {
    QTemporaryDir folder;
    const QString pidFile = folder.filePath("pid");
    ProgramCommand c = waitingProgram(pidFile);
    c.timeoutMs = ProgramCommand::kNoTimeLimit;
    qint64 pid = 0;
    const CommandResult result = runCalledOff(c, pidFile, pid);
    ASSERT_GT(pid, 0) << "the program never started";
    const bool runningOn = ::kill(static_cast<pid_t>(pid), 0) == 0;
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    EXPECT_TRUE(runningOn) << "the program was stopped with its run";
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.calledOff);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.succeeded());
    EXPECT_TRUE(result.standardOutput.isEmpty()) << result.standardOutput.toStdString();

    // Reaped once it ends: no process (nor zombie) of that number is left.
    EXPECT_TRUE(reaped(pid)) << "the program was not reaped";
}

// A program left to run after a call-off keeps its time limit, counted from its start. With time
// left it runs on, and is killed and reaped when the limit runs out; when the limit ran out in the
// same turn as the call-off (its timer fired, then the call-off came), it is killed at once, as any
// program past its limit.
TEST_F(ProcessCommandRunnerTest, ACalledOffProgramKeepsItsTimeLimit) {
    // The first limit tried. Each case needs the shell to write its number before the limit runs
    // out, and the time-left case its run called off and returned within the limit too: a machine
    // too slow for that gets twice the limit, up to the longest.
    constexpr int kFirstLimitMs = 500;
    constexpr int kLongestLimitMs = 16000;
    struct Case {
        const char* what;
        // The call-off waits for the limit to run out first.
        bool limitRunsOutFirst;
    };
    for (const Case c : {Case{"time left", false}, Case{"limit run out with the call-off", true}}) {
        SCOPED_TRACE(c.what);
        int limitMs = kFirstLimitMs;
        QTemporaryDir folder;
        const QString pidFile = folder.filePath("pid");
        qint64 pid = 0;
        CommandResult result;
        for (;; limitMs *= 2) {
            QFile::remove(pidFile);
            pid = 0;
            ProgramCommand program = waitingProgram(pidFile);
            program.timeoutMs = limitMs;
            // The program started before it wrote its number: once this much time has passed after
            // that, its limit has run out.
            const auto untilTheLimitHasRunOut = [limitMs] {
                const QDeadlineTimer limit(limitMs);
                while (!limit.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            };
            // The runner's limit starts after this: a run that returned within the limit from here
            // was called off with time left.
            QElapsedTimer sinceBeforeTheRun;
            sinceBeforeTheRun.start();
            result =
                runCalledOff(program, pidFile, pid,
                             c.limitRunsOutFirst ? std::function<void()>(untilTheLimitHasRunOut) : nullptr);
            if (pid > 0 && (c.limitRunsOutFirst || sinceBeforeTheRun.elapsed() < limitMs))
                break;
            ASSERT_LT(limitMs, kLongestLimitMs)
                << "the program never started, or was never called off in time";
            if (pid > 0) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                ASSERT_TRUE(reaped(pid));
            }
        }
        ASSERT_GT(pid, 0) << "the program never started";
        EXPECT_EQ(present(pid), !c.limitRunsOutFirst)
            << (c.limitRunsOutFirst ? "the program past its limit was left running"
                                    : "the program was stopped with its run");
        EXPECT_TRUE(result.started);
        EXPECT_TRUE(result.calledOff);
        EXPECT_EQ(result.timedOut, c.limitRunsOutFirst);
        EXPECT_FALSE(result.succeeded());
        EXPECT_TRUE(result.standardOutput.isEmpty()) << result.standardOutput.toStdString();
        EXPECT_TRUE(reaped(pid, limitMs)) << "the program outlived its limit";
    }
}

// The application quits while a program runs (the last window closed, a quit without questions):
// the wait ends at once, and the program goes with it, as before; the result says it was stopped,
// not that it succeeded.
TEST_F(ProcessCommandRunnerTest, AQuitEndsTheWaitAndStopsTheProgram) {
    CommandResult result;
    bool returned = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
        result = runner.run(command("/bin/sleep", {"30"}));
        returned = true;
    });
    QCoreApplication::exec();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.crashed);
    EXPECT_FALSE(result.calledOff);
    EXPECT_FALSE(result.succeeded());
    EXPECT_TRUE(result.errorMessage.contains("quit")) << result.errorMessage.toStdString();
}

TEST_F(ProcessCommandRunnerTest, WorkingDirectoryIsUsed) {
    QTemporaryDir folder;
    ProgramCommand c = command("/bin/pwd");
    c.workingDirectory = folder.path();
    EXPECT_EQ(runner.run(c).standardOutput.trimmed(), QFile::encodeName(folder.path()));
}

TEST_F(ProcessCommandRunnerTest, FindsInstalledProgramsOnly) {
    EXPECT_FALSE(runner.findExecutable("sh").isEmpty());
    EXPECT_TRUE(runner.findExecutable("no-such-program-for-the-test").isEmpty());
}

TEST_F(ProcessCommandRunnerTest, StartsADetachedProgram) {
    EXPECT_TRUE(runner.startDetached(command("/bin/true")));
    EXPECT_FALSE(runner.startDetached(command("/no/such/program")));
}

TEST(ShellTest, RunsTheLineThroughShAndTheCurrentRunner) {
    const ProgramCommand c = Shell::command("echo $((1 + 2))");
    EXPECT_EQ(c.program, "/bin/sh");
    EXPECT_EQ(c.arguments, QStringList({"-c", "echo $((1 + 2))"}));
    EXPECT_EQ(c.timeoutMs, ProgramCommand::kNoTimeLimit);
    // The real shell interprets the line.
    EXPECT_EQ(Shell::execute("echo $((1 + 2))").standardOutput, "3\n");

    auto recorder = std::make_shared<RecordingCommandRunner>();
    CommandRunner::setCurrent(recorder);
    Shell::execute("ls -l", 500);
    CommandRunner::setCurrent(nullptr);
    ASSERT_EQ(recorder->commands.size(), 1u);
    EXPECT_EQ(recorder->commands[0].arguments, QStringList({"-c", "ls -l"}));
    EXPECT_EQ(recorder->commands[0].timeoutMs, 500);
}

TEST(ShellQuoteTest, QuotesWordsSoShReadsThemBack) {
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {"plain-name_1.txt", "plain-name_1.txt"},
        {"/usr/bin/curl", "/usr/bin/curl"},
        {"", "''"},
        {"two words", "'two words'"},
        {"it's", "'it'\\''s'"},
        {"$HOME", "'$HOME'"},
        {"a;b|c&d", "'a;b|c&d'"},
        {"caf\u00e9", "'caf\u00e9'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellQuote::word(c.text), c.quoted) << c.text.toStdString();
        // sh turns the quoted form back into the exact text.
        const CommandResult echoed = Shell::execute("printf %s " + ShellQuote::word(c.text));
        EXPECT_EQ(QString::fromUtf8(echoed.standardOutput), c.text) << c.text.toStdString();
    }
    EXPECT_EQ(ShellQuote::commandLine("ping", {"-c", "3", "my host"}), "ping -c 3 'my host'");
}

// Exposes the protected helpers of the kinds' base.
class ProbeKind : public ActionKind {
public:
    using ActionKind::appendToLog;
    using ActionKind::reportFailure;
    using ActionKind::reportInvalidParameters;
    using ActionKind::reportProgramMissing;

protected:
    QString actionName() const override { return QStringLiteral("ActionNone"); }
};

class ActionKindTest : public ActionFixture {};

TEST_F(ActionKindTest, FailureReportsCarryMinus50AndTheirTexts) {
    const auto kind = NewObject<ProbeKind>();
    QStringList reports;
    kind->ActionError = [&](std::int32_t code, const QString& message) {
        reports << QString::number(code) + " " + message;
    };
    kind->reportInvalidParameters();
    kind->reportProgramMissing("osascript");
    kind->reportFailure("own text");
    EXPECT_EQ(reports, QStringList({"-50 Invalid Action Parameter(s)",
                                    "-50 osascript is not installed on this computer.", "-50 own text"}));
}

TEST_F(ActionKindTest, AppendsToTheLogFileNamedByLogf) {
    const auto kind = NewObject<ProbeKind>();
    EXPECT_FALSE(kind->appendToLog("nothing to append to"));

    QTemporaryDir folder;
    // A name that a shell would misread: our code opens the file itself.
    const FolderItemPtr log = FolderItem::fromPath(folder.path() + "/it's a log; rm -rf x");
    ASSERT_TRUE(log->writeAll("first\n"));
    kind->LogEnable(log);
    EXPECT_TRUE(kind->appendToLog("second\n"));
    QByteArray bytes;
    ASSERT_TRUE(log->readAll(bytes));
    EXPECT_EQ(bytes, "first\nsecond\n");

    kind->LogEnable(FolderItem::fromPath(folder.path() + "/missing folder/log"));
    EXPECT_FALSE(kind->appendToLog("lost"));
}

TEST_F(ActionKindTest, ALogFileAmongTheApplicationsOwnIsOwnerOnlyAndElsewhereFollowsTheUmask) {
    const UmaskScope mask(022);
    const auto kind = NewObject<ProbeKind>();
    const QString support = TestEnvironment::homePath() + "/.local/share/Tarvex/Timer";
    ASSERT_TRUE(QDir().mkpath(support));
    QTemporaryDir elsewhere;
    const struct {
        QString path;
        int mode;
    } cases[] = {{support + "/ping.log", 0600}, {elsewhere.path() + "/ping.log", 0644}};
    for (const auto& [path, mode] : cases) {
        kind->LogEnable(FolderItem::fromPath(path));
        EXPECT_TRUE(kind->appendToLog("line\n"));
        EXPECT_EQ(fileMode(path), mode) << path.toStdString();
    }
    QDir(TestEnvironment::homePath() + "/.local/share/Tarvex").removeRecursively();
}

// The application brought to the front is this process, whatever else runs: no process of its
// name listed, or a second copy of the program listed before it (a lower id, as one started
// earlier on another display, session bus or from another build would be).
TEST_F(ActionKindTest, OwnApplicationIsItsOwnProcessNotTheFirstOfItsName) {
    const QString ownName = app->executableFile()->name();
    const std::vector<RunningProcess> lists[] = {
        {},
        {{1, {ownName}}},
        {{1, {"other"}}, {2, {ownName}}, {QCoreApplication::applicationPid(), {ownName}}},
    };
    for (const std::vector<RunningProcess>& list : lists) {
        SCOPED_TRACE(list.size());
        auto processes = std::make_shared<RecordingProcessService>();
        processes->processList = list;
        ProcessService::setCurrent(processes);
        EXPECT_TRUE(OwnApplication::bringToFront());
        processes->frontResult = false;
        EXPECT_FALSE(OwnApplication::bringToFront()) << "the desktop's answer is the answer";
        EXPECT_EQ(processes->broughtToFront, std::vector<qint64>(2, QCoreApplication::applicationPid()));
    }
    ProcessService::setCurrent(std::make_shared<RecordingProcessService>());
}

} // namespace

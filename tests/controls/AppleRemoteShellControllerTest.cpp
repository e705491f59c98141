/*
 * Checks that AppleRemoteShellController turns the text printed by a helper tool named iremoted
 * into PlayPause, Next and Previous signals. Parameterised cases feed text straight to dispatch,
 * and a faked Gestalt answer for the system version chooses which set of words counts. The other
 * tests write a shell script into a temporary bundle as the tool. They check that the controller
 * starts it, relays what it prints, sends its error output to the system log, and ends and reaps
 * it on destruction. TearDown restores the Gestalt answerer and the log writer so nothing carries
 * into the next test.
 */
#include "controls/AppleRemoteShellController.h"

#include "foundation/TemporaryBundle.h"
#include "foundation/ZRKAppBundle.h"
#include "platform/Gestalt.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

namespace {

// The order must match the names table in PrintTo, which is indexed by the enum's integer value.
enum class Button { None, PlayPause, Next, Previous };

// The listener's three events, counted.
struct ButtonSpies {
    // Each spy counts only signals raised after it connects; tool output arrives through the event
    // loop, so spies built just after the listener still see it.
    explicit ButtonSpies(AppleRemoteShellController& listener)
        : playPause(&listener, &AppleRemoteShellController::PlayPauseButtonPressed),
          next(&listener, &AppleRemoteShellController::NextButtonPressed),
          previous(&listener, &AppleRemoteShellController::PreviousButtonPressed) {}

    // Exactly the one button was raised once, or nothing at all for None.
    void expectOnly(Button button) const {
        EXPECT_EQ(playPause.count(), button == Button::PlayPause ? 1 : 0);
        EXPECT_EQ(next.count(), button == Button::Next ? 1 : 0);
        EXPECT_EQ(previous.count(), button == Button::Previous ? 1 : 0);
    }

    QSignalSpy playPause;
    QSignalSpy next;
    QSignalSpy previous;
};

// A bundle of the test's own (without the tool unless a test writes one), the system version the
// listener is told, and the system log lines.
class AppleRemoteShellControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every system log line is captured here, so tests can compare the exact lines and their
        // count.
        SystemLog::setWriter([this](const QString& line) { logLines << line; });
    }
    void TearDown() override {
        // An empty answerer undoes answerSystemVersion; cases without a version rely on it so that
        // the query fails.
        SetGestaltAnswerer({});
        SystemLog::setWriter(nullptr);
    }

    static void answerSystemVersion(std::int32_t version) {
        // Answers only the system version selector and reports failure for any other, so the
        // listener's other queries behave as if unanswered.
        SetGestaltAnswerer([version](std::uint32_t selector) -> std::optional<std::int32_t> {
            if (selector == FourCharCode("sysv"))
                return version;
            return std::nullopt;
        });
    }

    // Puts a shell script in the bundle as the tool.
    void writeTool(const QByteArray& script, bool executable = true) {
        // Overwrites the bundle's iremoted on each call; the shebang makes the script runnable as
        // a program on its own.
        bundle.write(QStringLiteral("iremoted"), "#!/bin/sh\n" + script);
        // Owner read, write and execute only; leaving out the execute bit is how the cannot-start
        // test makes the start fail.
        if (executable)
            QFile::setPermissions(toolPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString toolPath() const { return bundle.resources()->child(QStringLiteral("iremoted"))->absolutePath(); }

    // Lets the listener see everything the tool wrote until it ended by itself.
    static void waitForToolEnd(AppleRemoteShellController& listener) {
        QProcess* tool = listener.toolProcess();
        ASSERT_NE(tool, nullptr);
        // A tool that has already ended will not emit finished again, so waiting is skipped rather
        // than timing out.
        if (tool->state() != QProcess::NotRunning) {
            QSignalSpy finished(tool, &QProcess::finished);
            ASSERT_TRUE(finished.wait(10000));
        }
        // After finished, output events may still be queued; processing them lets the listener
        // dispatch the last of it before counts are checked.
        QCoreApplication::processEvents();
    }

    TemporaryBundle bundle;
    QStringList logLines;
};

struct OutputCase {
    // When empty, no answerer is installed and the version query fails.
    std::optional<std::int32_t> systemVersion; // nothing: the query fails
    // The raw text handed to dispatch, newlines included.
    const char* output;
    Button expected;
};

// Lets gtest print each case readably in failure messages, for example: sysv 0x1050, "D" ->
// Previous.
void PrintTo(const OutputCase& c, std::ostream* os) {
    static const char* const names[] = {"nothing", "PlayPause", "Next", "Previous"};
    *os << "sysv ";
    if (c.systemVersion)
        *os << std::hex << "0x" << *c.systemVersion << std::dec;
    else
        *os << "unknown";
    *os << ", \"" << c.output << "\" -> " << names[static_cast<int>(c.expected)];
}

class AppleRemoteVocabularyTest : public AppleRemoteShellControllerTest,
                                  public ::testing::WithParamInterface<OutputCase> {};

TEST_P(AppleRemoteVocabularyTest, TheFirstWordOfTheVocabularyDecides) {
    const OutputCase& c = GetParam();
    if (c.systemVersion)
        answerSystemVersion(*c.systemVersion);
    AppleRemoteShellController listener;
    ButtonSpies spies(listener);
    // No tool is written in these cases, so dispatch alone decides which signal is raised.
    listener.dispatch(QString::fromUtf8(c.output));
    spies.expectOnly(c.expected);
}

// Each output raises at most one signal, chosen by a fixed priority of words rather than by their
// order in the text. Matching is case sensitive and finds a word anywhere in the text, so
// "Play/Pause\nNext\n" raises only Next, "button: Previous pressed" raises Previous, and
// "next\nplay/pause\n" raises nothing.
INSTANTIATE_TEST_SUITE_P(
    Outputs, AppleRemoteVocabularyTest,
    ::testing::Values(
        // The earlier vocabulary: Next, then Previous, then Play/Pause.
        OutputCase{std::nullopt, "Next\n", Button::Next},
        OutputCase{std::nullopt, "Previous\n", Button::Previous},
        OutputCase{std::nullopt, "Play/Pause\n", Button::PlayPause},
        OutputCase{std::nullopt, "Play/Pause\nNext\n", Button::Next},
        OutputCase{std::nullopt, "Play/Pause\nPrevious\n", Button::Previous},
        OutputCase{std::nullopt, "Previous\nNext\n", Button::Next},
        OutputCase{std::nullopt, "button: Previous pressed", Button::Previous},
        OutputCase{std::nullopt, "next\nplay/pause\n", Button::None},
        OutputCase{std::nullopt, "", Button::None}, OutputCase{std::nullopt, "h (null) D", Button::None},
        // A system before 10.5 keeps the earlier vocabulary.
        OutputCase{0x104F, "Next", Button::Next}, OutputCase{0x104F, "h (null) D", Button::None},
        // From 10.5: h, then (null), then D; the earlier words mean nothing there.
        OutputCase{0x1050, "h", Button::PlayPause}, OutputCase{0x1050, "h (null) D", Button::PlayPause},
        OutputCase{0x1050, "(null) D", Button::Next}, OutputCase{0x1050, "D", Button::Previous},
        OutputCase{0x1050, "Next", Button::None}, OutputCase{0x1050, "Play/Pause", Button::None},
        OutputCase{0x1050, "Previous", Button::None}, OutputCase{0x1060, "(null)", Button::Next}));

TEST_F(AppleRemoteShellControllerTest, WithoutTheToolNothingRunsAndNothingIsReported) {
    // A missing tool is not treated as an error: no process exists and no log line is written.
    AppleRemoteShellController listener;
    EXPECT_EQ(listener.toolProcess(), nullptr);
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(AppleRemoteShellControllerTest, TheToolFromTheApplicationsBundleRaisesWhatItWrites) {
    writeTool("printf 'Next\\n'\n");
    // With an application bundle open, the tool is taken from that bundle.
    ZRKAppBundle app;
    app.open();
    AppleRemoteShellController listener;
    ButtonSpies spies(listener);
    ASSERT_NE(listener.toolProcess(), nullptr);
    // The tool itself is run, without a shell command line and without arguments.
    EXPECT_EQ(listener.toolProcess()->program(), toolPath());
    EXPECT_TRUE(listener.toolProcess()->arguments().isEmpty());

    // Waiting spins the event loop, which is what lets the tool's output be read and dispatched.
    ASSERT_TRUE(spies.next.wait(10000));
    // The tool ending by itself raises nothing more, and nothing starts it again.
    waitForToolEnd(listener);
    spies.expectOnly(Button::Next);
    // The process object is kept after the tool ends, so its state can still be read.
    EXPECT_EQ(listener.toolProcess()->state(), QProcess::NotRunning);
}

TEST_F(AppleRemoteShellControllerTest, WithoutAnApplicationObjectTheMainBundleHoldsTheTool) {
    ASSERT_EQ(ZRKAppBundle::current(), nullptr);
    writeTool("printf 'Previous\\n'\n");
    AppleRemoteShellController listener;
    ButtonSpies spies(listener);
    ASSERT_TRUE(spies.previous.wait(10000));
    waitForToolEnd(listener);
    spies.expectOnly(Button::Previous);
}

TEST_F(AppleRemoteShellControllerTest, EachListenerRunsItsOwnTool) {
    writeTool("printf 'Play/Pause\\n'\n");
    AppleRemoteShellController first;
    AppleRemoteShellController second;
    ButtonSpies firstSpies(first);
    ButtonSpies secondSpies(second);
    ASSERT_NE(first.toolProcess(), nullptr);
    ASSERT_NE(second.toolProcess(), nullptr);
    // Different process ids show that two listeners start two separate processes rather than
    // sharing one.
    EXPECT_NE(first.toolProcess()->processId(), second.toolProcess()->processId());
    waitForToolEnd(first);
    waitForToolEnd(second);
    firstSpies.expectOnly(Button::PlayPause);
    secondSpies.expectOnly(Button::PlayPause);
}

TEST_F(AppleRemoteShellControllerTest, DestroyingTheListenerEndsItsTool) {
    // The tool waits for input that never comes.
    writeTool("exec cat\n");
    auto listener = std::make_unique<AppleRemoteShellController>();
    QProcess* tool = listener->toolProcess();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->waitForStarted(10000));
    const auto pid = static_cast<pid_t>(tool->processId());
    ASSERT_GT(pid, 0);
    // Signal 0 only checks that the process exists; the tool is still running here.
    ASSERT_EQ(::kill(pid, 0), 0);

    listener.reset();
    // Ended and reaped: not even a zombie is left.
    EXPECT_EQ(::kill(pid, 0), -1);
    // ESRCH means no such process; an unreaped zombie would still answer signal 0 with success, so
    // destruction must both end the tool and wait for it.
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(AppleRemoteShellControllerTest, TheToolsErrorOutputGoesToTheSystemLogAndRaisesNothing) {
    // Error lines that contain button words raise nothing. A line already starting with the tool's
    // name keeps that name once, while the other line gets the name put in front. The exit status
    // 1 adds no log line of its own.
    writeTool("echo 'iremoted: no Next device could be read' >&2\necho 'Previous' >&2\nexit 1\n");
    AppleRemoteShellController listener;
    ButtonSpies spies(listener);
    waitForToolEnd(listener);
    spies.expectOnly(Button::None);
    // Each line once, named after the tool.
    EXPECT_EQ(logLines.join('|').toStdString(), "iremoted: no Next device could be read|iremoted: Previous");
}

TEST_F(AppleRemoteShellControllerTest, AToolThatCannotStartIsLoggedAndRaisesNothing) {
    // The file exists but cannot be executed, so a process object is made and its start fails.
    writeTool("printf 'Next\\n'\n", /*executable=*/false);
    AppleRemoteShellController listener;
    ButtonSpies spies(listener);
    ASSERT_NE(listener.toolProcess(), nullptr);
    EXPECT_FALSE(listener.toolProcess()->waitForStarted(10000));
    // Lets the queued start-failure signal reach the listener so it can log before the checks.
    QCoreApplication::processEvents();
    spies.expectOnly(Button::None);
    ASSERT_EQ(logLines.size(), 1);
    // The log line begins with the full tool path, so it names the file that could not start.
    EXPECT_TRUE(logLines.first().startsWith(QStringLiteral("Cannot start ") + toolPath()))
        << logLines.first().toStdString();
}

} // namespace

// The end of the session (the session manager's save request, SIGTERM, SIGHUP, SIGINT) is the quit
// the user would choose, without the questions nobody is there to answer: in the application with
// a real timer window, and in the real program sent a signal.
#include "AppRealWindowFixture.h"
#include "OnPrivateBus.h"
#include "ProgramEnvironment.h"
#include "app/AppDBusService.h"
#include "timers/TimerServiceInterface.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>

namespace {
const int kTargetSeconds = 4321;

QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The package holds the count-down's target time and, in its event log, the count-down's start.
bool holdsTheRunningCountDown(const QString& package) {
    return fileText(package + "/CountDown.xml").contains(QString("<TIME>%1</TIME>").arg(kTargetSeconds)) &&
           fileText(package + "/Info.rtf").contains("Timer Started");
}
} // namespace

// The quit that the recording quitter stands for closes every window, as Qt's quit does before the
// event loop ends.
using AppSessionEndTest = AppRealWindowFixture;

TEST_F(AppSessionEndTest, TheSessionEndsWithoutAQuestionAndTheWorkIsWritten) {
    quitter->onQuit = [] { QApplication::closeAllWindows(); };
    // A count-down set and running, with quit-on-idle on: every question a quit can ask.
    app->gAppPref->quitOnIdle(true);
    window->TMCNT_SelectTimer(1);
    ASSERT_TRUE(window->TMCNT_TimerStopTime(kTargetSeconds));
    window->TMCNT_Start();
    ASSERT_TRUE(window->shownTimer()->IsRunning());

    // The user's own quit asks, and a cancelled alert keeps the window.
    dialogs().buttonAnswers = {DialogService::Button::Cancel};
    QApplication::closeAllWindows();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    ASSERT_TRUE(window && window->isVisible());
    dialogs().clear();

    app->quitWithoutQuestions();
    EXPECT_TRUE(app->quittingWithoutQuestions());
    EXPECT_EQ(quitter->exitCodes, std::vector<int>{0});
    EXPECT_TRUE(dialogs().messages.empty()) << "no quit alert";
    EXPECT_TRUE(authorization->rights.isEmpty()) << "no administrator authentication";
    EXPECT_TRUE(!window || !window->isVisible());
    // The default document went to the support folder, as when its window closes.
    EXPECT_TRUE(holdsTheRunningCountDown(supportPath() + "/TimerInfo.tmr"));

    // Then the event loop ends, and the preferences are written as at every quit.
    EXPECT_FALSE(preferenceFile()->exists());
    app->close();
    ASSERT_TRUE(preferenceFile()->exists());
    EXPECT_TRUE(NewObject<AppPreferences>()->quitOnIdle());
}

// A quit without questions never waits for a person: what fails while it writes the work goes to
// the system log, the rest is still written, and the exit status tells that something was lost.
struct SessionEndFailure {
    const char* what;
    // Makes the failure once the application runs: at the support folder, at the preference file.
    std::function<void(const QString& support, const QString& preferences)> make;
    bool documentWritten;
    bool preferencesWritten;
};

void PrintTo(const SessionEndFailure& failure, std::ostream* out) {
    *out << failure.what;
}

class SessionEndFailureTest : public AppRealWindowFixture,
                              public ::testing::WithParamInterface<SessionEndFailure> {};

TEST_P(SessionEndFailureTest, NothingWaitsForAnAnswerAndTheExitStatusTellsWhatWasLost) {
    const SessionEndFailure& c = GetParam();
    quitter->onQuit = [] { QApplication::closeAllWindows(); };
    c.make(supportPath(), preferenceFile()->absolutePath());
    logLines.clear();

    app->quitWithoutQuestions();
    app->close();

    EXPECT_TRUE(dialogs().messages.empty()) << "a dialog waited for an answer";
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(QFileInfo(supportPath() + "/TimerInfo.tmr/WDInfo.plist").isFile(), c.documentWritten);
    EXPECT_EQ(preferenceFile()->exists() && !preferenceFile()->isDirectory(), c.preferencesWritten);
    const bool lost = !c.documentWritten || !c.preferencesWritten;
    EXPECT_EQ(app->somethingUnsaved(), lost);
    EXPECT_EQ(app->exitStatus(0), lost ? App::kUnsavedExitStatus : 0);
    EXPECT_EQ(quitter->exitCodes, std::vector<int>{0});
    const QString log = logLines.join("\n");
    if (!c.documentWritten) {
        EXPECT_EQ(
            logLines.filter("the document \"" + supportPath() + "/TimerInfo\" could not be saved").size(), 1)
            << log.toStdString();
    }
    if (!c.preferencesWritten) {
        EXPECT_EQ(logLines.filter("preferences could not be written").size(), 1) << log.toStdString();
    }
    if (!lost) {
        EXPECT_TRUE(logLines.isEmpty()) << log.toStdString();
    }
    // What stood in the way goes, so that the next test finds a fresh user.
    if (QFileInfo(supportPath()).isFile())
        QFile::remove(supportPath());
    QDir(preferenceFile()->absolutePath()).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SessionEndFailureTest,
    ::testing::Values(SessionEndFailure{"nothing fails", [](const QString&, const QString&) {}, true, true},
                      // A file where the support folder was: no package can be made in it.
                      SessionEndFailure{"the document",
                                        [](const QString& support, const QString&) {
                                            QDir(support).removeRecursively();
                                            QFile file(support);
                                            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                        },
                                        false, true},
                      // A folder where the preference file goes: it cannot take the file's place.
                      SessionEndFailure{"the preferences",
                                        [](const QString&, const QString& preferences) {
                                            ASSERT_TRUE(QDir().mkpath(preferences + "/in-the-way"));
                                        },
                                        true, false}),
    [](const ::testing::TestParamInfo<SessionEndFailure>& info) {
        return std::string(info.index == 0   ? "NothingFails"
                           : info.index == 1 ? "TheDocument"
                                             : "ThePreferences");
    });

// The built program, sent a signal while a count-down it was told to set runs. It runs with a home
// of its own, on a private session bus (through which the test drives it as a script would) and
// with no system bus, so that an administrator authentication could only be refused.
class SessionEndProgramTest : public OnPrivateBus<AppShellFixture> {
protected:
    void SetUp() override {
        OnPrivateBus::SetUp();
        ASSERT_TRUE(home.isValid());
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        QDBusConnection::disconnectFromBus("session-end");
        OnPrivateBus::TearDown();
    }

    QString configPath() const { return home.path() + "/config"; }
    QString supportFolderPath() const { return home.path() + "/data/Tarvex/Timer"; }
    QString preferencePath() const { return configPath() + "/" + ApplicationId() + ".plist"; }

    // The program's preferences: quit-on-idle on, no update checks.
    void writePreferences() {
        const std::unique_ptr<App> helper = App::current() ? nullptr : std::make_unique<App>();
        const auto preferences = NewObject<AppPreferences>();
        preferences->quitOnIdle(true);
        preferences->sparkleUserDetected(true);
        preferences->checkVersion(false);
        ASSERT_TRUE(preferences->write());
        QDir().mkpath(configPath());
        ASSERT_TRUE(QFile::rename(preferenceFile()->absolutePath(), preferencePath()));
    }

    // The preferences the program wrote, read here as the program reads them.
    std::shared_ptr<AppPreferences> writtenPreferences() {
        preferenceFile()->remove();
        EXPECT_TRUE(QFile::rename(preferencePath(), preferenceFile()->absolutePath()));
        const std::unique_ptr<App> helper = App::current() ? nullptr : std::make_unique<App>();
        return NewObject<AppPreferences>();
    }

    // Starts the program and waits until it owns its name on the bus.
    void launch() {
        program.setProcessEnvironment(programEnvironment(home.path(), bus->address()));
        QDBusServiceWatcher watcher(ApplicationId(), connection(), QDBusServiceWatcher::WatchForRegistration);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
        QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
        // A bound for a program that never comes up, so that the test fails instead of waiting.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        program.start(QStringLiteral(TARVEX_TIMER_EXECUTABLE), QStringList{});
        loop.exec();
        ASSERT_TRUE(connection().interface()->isServiceRegistered(ApplicationId()).value())
            << program.readAllStandardError().toStdString();
    }

    static QDBusConnection connection() {
        return QDBusConnection::connectToBus(bus->address(), "session-end");
    }

    static QDBusMessage call(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(ApplicationId(), AppDBusService::objectPath(),
                                                              AppDBusService::interfaceName(), method);
        message.setArguments(arguments);
        return connection().call(message);
    }

    QTemporaryDir home;
    QProcess program;
};

TEST_F(SessionEndProgramTest, ATerminationSignalQuitsWithExitCodeZeroAndWritesTheWork) {
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(number));
        QDir(home.path()).removeRecursively();
        QDir().mkpath(home.path());
        writePreferences();
        launch();
        // The count-down set and started by a script, as the user might have done.
        ASSERT_EQ(call("SLTM", {1}).type(), QDBusMessage::ReplyMessage);
        ASSERT_EQ(call("SSTP", {kTargetSeconds}).type(), QDBusMessage::ReplyMessage);
        ASSERT_EQ(call("RUNT").type(), QDBusMessage::ReplyMessage);
        // What the program holds now is only in memory.
        ASSERT_TRUE(QFile::remove(preferencePath()));
        ASSERT_FALSE(QFileInfo::exists(supportFolderPath() + "/TimerInfo.tmr"));

        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), number), 0);
        ASSERT_TRUE(program.waitForFinished(30000)) << "the quit stopped at a question";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        EXPECT_TRUE(holdsTheRunningCountDown(supportFolderPath() + "/TimerInfo.tmr"));
        EXPECT_TRUE(writtenPreferences()->quitOnIdle());
    }
}

// The program itself, sent SIGTERM while the default document cannot be saved: it logs the failure,
// writes the preferences and ends at once, with a status that says something was lost.
TEST_F(SessionEndProgramTest, ASaveThatFailsAtTheEndNeverHoldsTheProgram) {
    writePreferences();
    launch();
    ASSERT_EQ(call("SSTP", {kTargetSeconds}).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(QFile::remove(preferencePath()));
    ASSERT_TRUE(QDir(supportFolderPath()).removeRecursively());
    QFile inTheWay(supportFolderPath());
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the quit waited for an answer";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), App::kUnsavedExitStatus);
    EXPECT_TRUE(QFileInfo(preferencePath()).isFile()) << "the preferences were not written";
}

#include "AppShellFixture.h"
#include "OnPrivateBus.h"
#include "ProgramEnvironment.h"
#include "app/AppDBusService.h"
#include "platform/AlertSoundPlayer.h"
#include "platform/Application.h"
#include "platform/ApplicationId.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/RecordingAlertSoundPlayer.h"
#include "platform/SystemLog.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// One instance per user: the first owns the application's name on the session bus, a second
// launch of the program hands its documents to it and ends. A bus of the test's own stands in for
// the session bus.
class SingleInstanceTest : public OnPrivateBus<::testing::Test> {
protected:
    static QDBusConnection connect(const QString& name) {
        return QDBusConnection::connectToBus(bus->address(), name);
    }

    // Runs the program with arguments on the private bus; the event loop keeps running meanwhile,
    // so that this process can answer. Gives the exit code (-1 when it did not end normally).
    static int launchSecond(const QStringList& arguments, const QString& workingFolder) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", TestEnvironment::homePath());
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(workingFolder);
        QEventLoop loop;
        QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&program, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        // A bound for a program that hangs, so that the test fails instead of waiting for ever.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        program.start(QStringLiteral(TARVEX_TIMER_EXECUTABLE), arguments);
        loop.exec();
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsDocumentsToTheFirstAndEnds) {
    const QDBusConnection first = connect("first-instance");
    AppDBusService service;
    QStringList opened;
    service.openDocument = [&](const QString& path) { opened << path; };
    // The running instance comes forward after the documents it was handed, each time.
    std::vector<qsizetype> broughtForwardAfter;
    service.bringForward = [&] { broughtForwardAfter.push_back(opened.size()); };
    ASSERT_EQ(service.claim(first), AppDBusService::Claim::Owned);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Relative names are resolved in the second launch's working folder.
    EXPECT_EQ(launchSecond({"some.tmr", folder.path() + "/other.tmr"}, folder.path()), 0);
    // The documents open right after the answer.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (QStringList{folder.path() + "/some.tmr", folder.path() + "/other.tmr"}));

    // Without documents it ends all the same, and nothing is opened.
    opened.clear();
    EXPECT_EQ(launchSecond({}, folder.path()), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(broughtForwardAfter, (std::vector<qsizetype>{2, 0}));
    QDBusConnection::disconnectFromBus("first-instance");
}

TEST_F(SingleInstanceTest, TheNameHasOneOwnerAtATimeAndIsFreeAgainWhenItEnds) {
    const QDBusConnection first = connect("owner-a");
    const QDBusConnection second = connect("owner-b");
    {
        AppDBusService owner;
        ASSERT_EQ(owner.claim(first), AppDBusService::Claim::Owned);
        AppDBusService other;
        EXPECT_EQ(other.claim(second), AppDBusService::Claim::AnotherInstance);
    }
    // The first instance ended: the next one owns the name.
    AppDBusService next;
    EXPECT_EQ(next.claim(second), AppDBusService::Claim::Owned);
    QDBusConnection::disconnectFromBus("owner-a");
    QDBusConnection::disconnectFromBus("owner-b");
}

TEST_F(SingleInstanceTest, WithoutABusTheApplicationRunsOnItsOwn) {
    const QDBusConnection nowhere = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=%1/no-such-bus").arg(TestEnvironment::homePath()), "nowhere");
    AppDBusService service;
    EXPECT_EQ(service.claim(nowhere), AppDBusService::Claim::NoBus);
    EXPECT_EQ(AppDBusService::handOver(nowhere, {"/tmp/a.tmr"}), AppDBusService::HandOver::NoAnswer);
    QDBusConnection::disconnectFromBus("nowhere");
}

// A document that brings up a message as it opens (a damaged package) waits there for the user:
// the caller of Open has its answer before that, instead of waiting with the user.
TEST_F(SingleInstanceTest, OpenAnswersTheCallerBeforeAnyDocumentOpens) {
    const QDBusConnection owner = connect("open-owner");
    QDBusConnection caller = connect("open-caller");
    AppDBusService service;
    ASSERT_EQ(service.claim(owner), AppDBusService::Claim::Owned);
    QDBusMessage open = QDBusMessage::createMethodCall(ApplicationId(), AppDBusService::objectPath(),
                                                       AppDBusService::interfaceName(), "Open");
    open << QStringList{"/tmp/damaged.tmr", "/tmp/other.tmr"};
    QDBusPendingCall pending = caller.asyncCall(open, 5000);

    QStringList opened;
    QEventLoop loop;
    service.openDocument = [&](const QString& path) {
        // As long as a message box would stay up: the caller's answer has come meanwhile.
        pending.waitForFinished();
        opened << path + (pending.isError() ? " before the answer" : " after the answer");
        if (opened.size() == 2)
            loop.quit();
    };
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(opened, (QStringList{"/tmp/damaged.tmr after the answer", "/tmp/other.tmr after the answer"}));
    EXPECT_EQ(pending.reply().type(), QDBusMessage::ReplyMessage);
    QDBusConnection::disconnectFromBus("open-owner");
    QDBusConnection::disconnectFromBus("open-caller");
}

namespace {
// An instance that is quitting but keeps the name (one that let it go would not be asked): it
// refuses every hand-over. It answers from a thread of its own, since the launch under test waits
// for the answer on this one.
class RefusingInstance final : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Open"))
            return false;
        ++refused;
        connection.send(message.createErrorReply(AppDBusService::kErrorQuitting, "quitting"));
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    std::atomic<int> refused = 0;
};
} // namespace

// A quitting instance answers a hand-over with an error after it let the name go: the launch takes
// the name itself. One that refuses and still holds the name leaves the launch on its own.
TEST_F(SingleInstanceTest, ALaunchStartsOnItsOwnWhenTheInstanceThereIsQuitting) {
    const QDBusConnection first = connect("quitting-first");
    const QDBusConnection second = connect("quitting-second");
    QStringList logLines;
    SystemLog::setWriter([&](const QString& line) { logLines << line; });
    {
        AppDBusService quitting;
        ASSERT_EQ(quitting.claim(first), AppDBusService::Claim::Owned);
        QStringList opened;
        quitting.openDocument = [&](const QString& path) { opened << path; };
        int broughtForward = 0;
        quitting.bringForward = [&] { ++broughtForward; };
        // Handed over before the quit began, not opened yet.
        quitting.Open({"/tmp/before.tmr"});
        logLines.clear();
        quitting.withdraw();
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(broughtForward, 0);
        EXPECT_EQ(logLines.filter("before it opened 1 document(s)").size(), 1)
            << logLines.join("\n").toStdString();
        EXPECT_FALSE(second.interface()->isServiceRegistered(ApplicationId()).value());

        // A call that still reaches it (sent to it before the name went) is refused.
        QDBusMessage open = QDBusMessage::createMethodCall(first.baseService(), AppDBusService::objectPath(),
                                                           AppDBusService::interfaceName(), "Open");
        open << QStringList{"/tmp/late.tmr"};
        QDBusPendingCall late = QDBusConnection(second).asyncCall(open, 5000);
        QEventLoop loop;
        QDBusPendingCallWatcher watcher(late);
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(late.error().name(), AppDBusService::kErrorQuitting);
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(broughtForward, 0);

        AppDBusService launch;
        EXPECT_EQ(launch.start(second, {"/tmp/new.tmr"}), AppDBusService::Start::Owned);
    }
    SystemLog::setWriter(nullptr);

    // One that refuses and keeps the name: the launch asks a few times, then runs on its own.
    QThread thread;
    thread.start();
    RefusingInstance refusing;
    refusing.moveToThread(&thread);
    const QDBusConnection holder = connect("refusing-holder");
    ASSERT_TRUE(QDBusConnection(holder).registerVirtualObject(AppDBusService::objectPath(), &refusing));
    ASSERT_TRUE(QDBusConnection(holder).registerService(ApplicationId()));
    AppDBusService launch;
    EXPECT_EQ(launch.start(second, {"/tmp/new.tmr"}, std::chrono::milliseconds(200)),
              AppDBusService::Start::OnItsOwn);
    EXPECT_GE(refusing.refused.load(), 2);
    EXPECT_EQ(second.interface()->serviceOwner(ApplicationId()).value(), holder.baseService());

    // One that refuses while it saves and lets the name go afterwards: the launch waits for the
    // name and takes it.
    QTimer::singleShot(100, [&] { QDBusConnection(holder).unregisterService(ApplicationId()); });
    AppDBusService waiting;
    EXPECT_EQ(waiting.start(second, {"/tmp/new.tmr"}, std::chrono::seconds(20)),
              AppDBusService::Start::Owned);
    QDBusConnection(holder).unregisterObject(AppDBusService::objectPath());
    thread.quit();
    thread.wait();
    QDBusConnection::disconnectFromBus("refusing-holder");
    QDBusConnection::disconnectFromBus("quitting-first");
    QDBusConnection::disconnectFromBus("quitting-second");
}

// The built program launched while this process quits: it is not handed over to the quitting
// instance (its window would vanish with it) but stands as the instance of its own, with the name.
TEST_F(SingleInstanceTest, TheProgramLaunchedDuringAQuitStandsOnItsOwn) {
    const QDBusConnection first = connect("ending-first");
    AppDBusService quitting;
    QStringList opened;
    quitting.openDocument = [&](const QString& path) { opened << path; };
    ASSERT_EQ(quitting.claim(first), AppDBusService::Claim::Owned);
    // The quit without questions has begun here.
    Application application;
    application.markEnding();

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    program.setProcessEnvironment(programEnvironment(home.path(), bus->address()));
    const QDBusConnection watching = connect("ending-watch");
    QDBusServiceWatcher watcher(ApplicationId(), watching, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    // A bound for a program that hangs, so that the test fails instead of waiting for ever.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    program.start(QStringLiteral(TARVEX_TIMER_EXECUTABLE), {home.path() + "/new.tmr"});
    // The quitting instance refuses the hand-over while it saves, then lets the name go, as its
    // close does once the documents and the preferences are written.
    bool released = false;
    QTimer::singleShot(1000, [&] {
        released = true;
        quitting.withdraw();
    });
    loop.exec();

    EXPECT_TRUE(released) << "the launch took the name while the quitting instance held it";
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(program.state(), QProcess::Running) << "the launch ended, exit code " << program.exitCode();
    EXPECT_EQ(watching.interface()->servicePid(ApplicationId()).value(),
              static_cast<uint>(program.processId()));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    QDBusConnection::disconnectFromBus("ending-first");
    QDBusConnection::disconnectFromBus("ending-watch");
}

// The application's own quit: the name goes as soon as it begins, and what was handed over just
// before it does not open in the windows that are closing.
class QuittingApplicationTest : public OnPrivateBus<AppShellFixture> {
protected:
    void TearDown() override {
        AlertSoundPlayer::setCurrent(nullptr);
        Clock::setCurrent(nullptr);
        OnPrivateBus::TearDown();
        QDBusConnection::disconnectFromBus("application");
        QDBusConnection::disconnectFromBus("other");
    }
};

TEST_F(QuittingApplicationTest, TheQuitLetsTheNameGoAndDropsWhatWaitsToOpen) {
    auto clock = std::make_shared<ManualClock>(1000, 0.0);
    Clock::setCurrent(clock);
    auto player = std::make_shared<RecordingAlertSoundPlayer>();
    AlertSoundPlayer::setCurrent(player);
    const QDBusConnection own = QDBusConnection::connectToBus(bus->address(), "application");
    const QDBusConnection other = QDBusConnection::connectToBus(bus->address(), "other");
    const auto nameTaken = [&] { return other.interface()->isServiceRegistered(ApplicationId()).value(); };
    const FolderItemPtr handedOver = makePackage(TestEnvironment::homePath() + "/Handed", "Handed");
    const struct {
        const char* name;
        bool withoutQuestions;
    } cases[] = {
        {"File > Quit, its quit action's sound playing", false},
        {"a quit without questions", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        app->gAppPref->actionOnExit(ActionFactory::NewAction(QStringLiteral("ActionNone")));
        AppDBusService service;
        ASSERT_EQ(service.claim(own), AppDBusService::Claim::Owned);
        app->serveOnBus(service);
        const std::size_t documents = app->listOfDocuments().size();
        service.Open({handedOver->absolutePath()});
        // The quit action's sound plays on for a few passes of the event loop.
        int asked = 0;
        std::vector<bool> nameDuringTheWait;
        player->stillPlaying = [&] {
            nameDuringTheWait.push_back(nameTaken());
            clock->advanceTicks(60);
            return ++asked < 4;
        };
        if (c.withoutQuestions) {
            app->quitWithoutQuestions();
            // The windows still save their documents: a new instance must not read or tidy them
            // yet, so the name stays while Open refuses.
            EXPECT_TRUE(nameTaken());
        }
        app->close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(nameTaken());
        if (!c.withoutQuestions) {
            EXPECT_EQ(nameDuringTheWait, std::vector<bool>(4, false));
        }
        EXPECT_EQ(app->listOfDocuments().size(), documents);
        EXPECT_EQ(logLines.filter("before it opened 1 document(s)").size(), 1)
            << logLines.join("\n").toStdString();
        player->stillPlaying = nullptr;
        logLines.clear();
        app.reset();
    }
}

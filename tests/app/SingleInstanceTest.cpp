#include "OnPrivateBus.h"
#include "app/AppDBusService.h"
#include "platform/ApplicationId.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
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
    EXPECT_FALSE(AppDBusService::handOver(nowhere, {"/tmp/a.tmr"}));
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

/*
 * Drives SessionSystemEventService against fake D-Bus services on a private dbus-daemon. The
 * shutdown, restart and sleep events become logind Manager calls. Log-out goes to whichever
 * desktop session manager is on the bus; when none is there, it falls back to looking up this
 * process's logind session and terminating it. Each FakeBusService records the calls it receives,
 * and waitForCalls blocks until a given number has arrived, so expectations read the recorded
 * messages after the fact.
 */
#include "macsys/SessionSystemEventService.h"
#include "macsys/FakeBusService.h"
#include "macsys/PrivateBus.h"
#include "platform/EventLoop.h"

#include <QDBusObjectPath>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {
using Event = SystemEventService::Event;

// The fake logind returns this session path from GetSessionByPID; the log-out fallback must send
// Terminate to exactly this path.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");

// One private bus stands for both the system and the session bus.
class SessionSystemEvents : public ::testing::Test {
protected:
    PrivateBus bus;
    // Members are initialised in declaration order, so bus is started before the service reads its
    // address.
    SessionSystemEventService service{bus.address(), bus.address()};

    // An empty address means no daemon is running, so the test stops instead of failing every
    // expectation.
    void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon could not be started"; }

    std::unique_ptr<FakeBusService> fakeLogind() {
        auto logind =
            std::make_unique<FakeBusService>(bus.address(), QStringLiteral("org.freedesktop.login1"),
                                             QStringLiteral("/org/freedesktop/login1"));
        // The handler replies with kSessionPath wrapped as an object path, as a real lookup would.
        logind->setHandler(QStringLiteral("GetSessionByPID"), [](const QDBusMessage& call) {
            return call.createReply(QVariant::fromValue(QDBusObjectPath(kSessionPath)));
        });
        return logind;
    }
};
} // namespace

TEST_F(SessionSystemEvents, PowerEventsGoToLogindInteractively) {
    const auto logind = fakeLogind();
    ASSERT_TRUE(logind->isReady());
    const std::pair<Event, const char*> cases[] = {
        {Event::ShutDown, "PowerOff"}, {Event::Restart, "Reboot"}, {Event::Sleep, "Suspend"}};
    std::size_t count = 0;
    for (const auto& [event, method] : cases) {
        EXPECT_TRUE(service.send(event)) << method;
        // Calls pile up on the same fake, so the nth event waits for n calls and checks the last
        // one.
        ASSERT_TRUE(logind->waitForCalls(++count)) << method;
        const QDBusMessage call = logind->calls().back();
        EXPECT_EQ(call.member(), QLatin1String(method));
        EXPECT_EQ(call.path(), QStringLiteral("/org/freedesktop/login1"));
        EXPECT_EQ(call.interface(), QStringLiteral("org.freedesktop.login1.Manager"));
        // The single true argument asks logind to act interactively.
        EXPECT_EQ(call.arguments(), QVariantList{true}) << "interactive";
        // The call is sent without waiting for a reply, so send does not block on logind.
        EXPECT_FALSE(call.isReplyRequired()) << "nobody waits for the answer";
    }
}

TEST_F(SessionSystemEvents, LogOutGoesToTheRunningSessionManager) {
    struct Case {
        const char* service;
        const char* path;
        const char* interface;
        const char* method;
        QVariantList arguments;
    };
    const Case cases[] = {
        {"org.gnome.SessionManager",
         "/org/gnome/SessionManager",
         "org.gnome.SessionManager",
         "Logout",
         {QVariant::fromValue(1u)}},
        {"org.kde.ksmserver", "/KSMServer", "org.kde.KSMServerInterface", "logout", {0, 0, 0}},
        {"org.xfce.SessionManager",
         "/org/xfce/SessionManager",
         "org.xfce.Session.Manager",
         "Logout",
         {false, true}},
    };
    for (const Case& c : cases) {
        // A bus of its own for each desktop, so that no other session manager is left on it.
        PrivateBus desktop;
        ASSERT_FALSE(desktop.address().isEmpty());
        // logind is present on this bus, but must stay unasked while a session manager is running.
        FakeBusService logind(desktop.address(), QStringLiteral("org.freedesktop.login1"),
                              QStringLiteral("/org/freedesktop/login1"));
        FakeBusService manager(desktop.address(), QLatin1String(c.service), QLatin1String(c.path));
        ASSERT_TRUE(manager.isReady()) << c.service;
        // A fresh service for each desktop, pointed at that desktop's own bus for both roles.
        EXPECT_TRUE(SessionSystemEventService(desktop.address(), desktop.address()).send(Event::LogOut))
            << c.service;
        ASSERT_TRUE(manager.waitForCalls(1)) << c.service;
        const QDBusMessage call = manager.calls().front();
        EXPECT_EQ(call.path(), QLatin1String(c.path));
        EXPECT_EQ(call.interface(), QLatin1String(c.interface));
        EXPECT_EQ(call.member(), QLatin1String(c.method));
        // The argument types must match too: GNOME's argument is built as an unsigned int with
        // fromValue(1u), unlike KDE's plain ints.
        EXPECT_EQ(call.arguments(), c.arguments) << c.service;
        // Not even the session lookup is made when a session manager takes the log-out.
        EXPECT_TRUE(logind.calls().empty()) << c.service << ": logind is not asked";
    }
}

TEST_F(SessionSystemEvents, WithoutASessionManagerLogindEndsThisSession) {
    const auto logind = fakeLogind();
    ASSERT_TRUE(logind->isReady());
    // No session manager owns a name on this bus, so log-out falls back to logind.
    EXPECT_TRUE(service.send(Event::LogOut));
    ASSERT_TRUE(logind->waitForCalls(2));
    const std::vector<QDBusMessage> calls = logind->calls();
    EXPECT_EQ(calls.at(0).member(), QStringLiteral("GetSessionByPID"));
    // The lookup passes this process's PID as an unsigned 32-bit value.
    EXPECT_EQ(calls.at(0).arguments(), QVariantList{QVariant::fromValue(static_cast<quint32>(getpid()))});
    // Terminate goes to the path from the lookup reply, not to the Manager path.
    EXPECT_EQ(calls.at(1).path(), kSessionPath);
    EXPECT_EQ(calls.at(1).interface(), QStringLiteral("org.freedesktop.login1.Session"));
    EXPECT_EQ(calls.at(1).member(), QStringLiteral("Terminate"));
}

TEST_F(SessionSystemEvents, NothingIsSentWhenNobodyCarriesItOut) {
    // No fake logind has been created yet, so no event finds a receiver and each send returns
    // false.
    for (const Event event : {Event::ShutDown, Event::Restart, Event::Sleep, Event::LogOut})
        EXPECT_FALSE(service.send(event));

    const auto logind = fakeLogind();
    // Replaces the default handler so the lookup fails with an error reply.
    logind->setHandler(QStringLiteral("GetSessionByPID"), [](const QDBusMessage& call) {
        return call.createErrorReply(QStringLiteral("org.freedesktop.login1.NoSessionForPID"),
                                     QStringLiteral("none"));
    });
    EXPECT_FALSE(service.send(Event::LogOut)) << "no session to end";
    ASSERT_TRUE(logind->waitForCalls(1));
    // Runs events for a while so that a late Terminate would be recorded before the count is
    // checked.
    DoEvents(100);
    EXPECT_EQ(logind->calls().size(), 1u);
}

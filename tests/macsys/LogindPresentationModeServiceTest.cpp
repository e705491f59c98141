/*
 * Tests LogindPresentationModeService on a private D-Bus with a fake login1 service. The Inhibit
 * handler answers with the write end of a fresh pipe, keeps the read end, and records the call,
 * which logind.calls() reports. lockEnded sees the lock released once the service has closed its
 * copy of the write end. As the tests show, setMode(1, 48) takes the lock, setMode(3, 60) keeps
 * it, and setMode(3, 16) or setMode(0, 0) drops it.
 */
#include "macsys/LogindPresentationModeService.h"
#include "macsys/FakeBusService.h"
#include "macsys/PrivateBus.h"

#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace {
// A logind of the test's own: Inhibit hands out the write end of a pipe and keeps the read end, so
// the test sees the lock end when every copy of the write end is closed.
class LogindPresentationMode : public ::testing::Test {
protected:
    PrivateBus bus;
    FakeBusService logind{bus.address(), QStringLiteral("org.freedesktop.login1"),
                          QStringLiteral("/org/freedesktop/login1")};
    LogindPresentationModeService service{bus.address()};
    // Stays -1 until the first Inhibit call.
    int lockReadEnd = -1;

    void SetUp() override {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon could not be started";
        ASSERT_TRUE(logind.isReady());
        logind.setHandler(QStringLiteral("Inhibit"), [this](const QDBusMessage& call) {
            int ends[2];
            if (pipe(ends) != 0)
                return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                             QStringLiteral("pipe"));
            // On a repeated Inhibit only the newest lock is watched; the earlier read end is
            // closed.
            if (lockReadEnd >= 0)
                close(lockReadEnd);
            lockReadEnd = ends[0];
            const QDBusMessage reply =
                call.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(ends[1])));
            // Without this close the pipe would keep a writer after the service lets go, and
            // POLLHUP would never come.
            close(ends[1]); // the reply holds its own copy
            return reply;
        });
    }
    void TearDown() override {
        if (lockReadEnd >= 0)
            close(lockReadEnd);
    }

    // true once nobody holds the write end any more.
    bool lockEnded(int milliseconds = 3000) const {
        QElapsedTimer timer;
        timer.start();
        do {
            pollfd end{lockReadEnd, POLLIN, 0};
            // POLLHUP comes only when no write end is open any more, while data on the pipe alone
            // does not count. The pipe is polled in 50 ms slices until the deadline.
            if (poll(&end, 1, 50) > 0 && (end.revents & POLLHUP))
                return true;
        } while (timer.elapsed() < milliseconds);
        return false;
    }
};
} // namespace

TEST_F(LogindPresentationMode, LockingSessionTerminationHoldsABlockingInhibitor) {
    EXPECT_EQ(service.setMode(1, 48), 0);
    EXPECT_TRUE(service.holdsSessionLock());

    const std::vector<QDBusMessage> calls = logind.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().path(), QStringLiteral("/org/freedesktop/login1"));
    EXPECT_EQ(calls.front().interface(), QStringLiteral("org.freedesktop.login1.Manager"));
    const QList<QVariant> arguments = calls.front().arguments();
    ASSERT_EQ(arguments.size(), 4);
    EXPECT_EQ(arguments.at(0).toString(), QStringLiteral("shutdown:sleep"));
    // Only non-emptiness is checked for the who and why texts, not their wording.
    EXPECT_FALSE(arguments.at(1).toString().isEmpty()) << "who";
    EXPECT_FALSE(arguments.at(2).toString().isEmpty()) << "why";
    EXPECT_EQ(arguments.at(3).toString(), QStringLiteral("block"));
    ASSERT_GE(lockReadEnd, 0);
    // A short wait, since a held lock makes lockEnded run to its deadline.
    EXPECT_FALSE(lockEnded(200)) << "the lock is held";

    EXPECT_EQ(service.setMode(0, 0), 0);
    EXPECT_FALSE(service.holdsSessionLock());
    EXPECT_TRUE(lockEnded()) << "normal mode releases the lock";
}

TEST_F(LogindPresentationMode, AHeldLockIsKeptWhileTheOptionStays) {
    ASSERT_EQ(service.setMode(1, 48), 0);
    EXPECT_EQ(service.setMode(3, 60), 0);
    EXPECT_EQ(logind.calls().size(), 1u) << "no second inhibitor";
    EXPECT_FALSE(lockEnded(200));
    EXPECT_EQ(service.setMode(3, 16), 0);
    EXPECT_TRUE(lockEnded()) << "dropping the option ends the lock";
}

TEST_F(LogindPresentationMode, OptionsLinuxCannotLockAskNothing) {
    for (const std::int32_t options : {0, 4, 8, 16, 4 | 8 | 16}) {
        EXPECT_EQ(service.setMode(3, options), 0) << options;
        EXPECT_FALSE(service.holdsSessionLock()) << options;
    }
    EXPECT_TRUE(logind.calls().empty());
}

TEST_F(LogindPresentationMode, AModeTheSystemDoesNotHaveIsAParameterError) {
    for (const std::int32_t mode : {-1, 5, 99})
        EXPECT_EQ(service.setMode(mode, 48), -50) << mode;
    EXPECT_TRUE(logind.calls().empty());
}

TEST_F(LogindPresentationMode, ARefusedInhibitorIsReportedAndNothingIsHeld) {
    logind.setHandler(QStringLiteral("Inhibit"), [](const QDBusMessage& call) {
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                     QStringLiteral("Permission denied"));
    });
    // An error reply from Inhibit comes back as -5000.
    EXPECT_EQ(service.setMode(1, 48), -5000);
    EXPECT_FALSE(service.holdsSessionLock());
    // Going back to normal mode after a refusal still succeeds, with nothing to release.
    EXPECT_EQ(service.setMode(0, 0), 0);
}

TEST(LogindPresentationModeWithoutLogind, NoLogindIsARefusedLock) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    // On this bus no login1 service exists, so the Inhibit call itself fails and is reported like
    // a refusal.
    LogindPresentationModeService service(bus.address());
    EXPECT_EQ(service.setMode(1, 48), -5000);
    EXPECT_FALSE(service.holdsSessionLock());
}

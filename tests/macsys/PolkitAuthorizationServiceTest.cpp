/*
 * Tests the polkit-backed authorization service against a fake polkit on a private D-Bus daemon.
 * The fixture starts the bus, registers a FakeBusService under the polkit name on it, and points
 * the service at the same bus. Each test installs a CheckAuthorization handler that answers as
 * polkit would, calls authorize(), then checks the returned code and the call the fake recorded.
 * Two tests use a bus with no polkit, or no bus at all. The last test reads the policy file and
 * the setup script from the source tree.
 */
#include "macsys/PolkitAuthorizationService.h"
#include "macsys/FakeBusService.h"
#include "macsys/PrivateBus.h"
#include "platform/ApplicationId.h"

#include <QDBusArgument>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
const QString kPolkit = QStringLiteral("org.freedesktop.PolicyKit1");

// polkit's answer to CheckAuthorization: (is_authorized, is_challenge, details).
QDBusMessage authorizationReply(const QDBusMessage& call, bool authorized, bool challenge,
                                const QMap<QString, QString>& details) {
    // The reply is one structure of signature (bba{ss}), built by hand so the service can read it
    // the way it reads polkit's real answer.
    QDBusArgument result;
    result.beginStructure();
    result << authorized << challenge << details;
    result.endStructure();
    // Wrapping the QDBusArgument in one QVariant makes the reply carry a single structure
    // argument, not three loose values.
    return call.createReply(QVariant::fromValue(result));
}

class PolkitAuthorization : public ::testing::Test {
protected:
    // Members are built in declaration order, so the bus exists and has its address before the
    // fake polkit and the service connect to it.
    PrivateBus bus;
    FakeBusService polkit{bus.address(), kPolkit, QStringLiteral("/org/freedesktop/PolicyKit1")};
    PolkitAuthorizationService service{bus.address()};

    void SetUp() override {
        // An assertion failing in SetUp ends the test before its body runs, so no test talks to a
        // bus that is missing.
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon could not be started";
        ASSERT_TRUE(polkit.isReady());
    }
};
} // namespace

TEST_F(PolkitAuthorization, AsksForTheRightForThisProcessWithInteraction) {
    polkit.setHandler(QStringLiteral("CheckAuthorization"),
                      [](const QDBusMessage& call) { return authorizationReply(call, true, false, {}); });

    EXPECT_EQ(service.authorize(QStringLiteral("org.example.right")), 0);

    // The fake records every incoming call, so the test can check that authorize() made exactly
    // one call and inspect it.
    const std::vector<QDBusMessage> calls = polkit.calls();
    ASSERT_EQ(calls.size(), 1u);
    const QDBusMessage& check = calls.front();
    EXPECT_EQ(check.path(), QStringLiteral("/org/freedesktop/PolicyKit1/Authority"));
    EXPECT_EQ(check.interface(), QStringLiteral("org.freedesktop.PolicyKit1.Authority"));
    // This signature is the subject structure (kind, dictionary), the action id, the details
    // dictionary, the flags word and the cancellation id, in that order.
    EXPECT_EQ(check.signature(), QStringLiteral("(sa{sv})sa{ss}us"));
    const QList<QVariant> arguments = check.arguments();
    ASSERT_EQ(arguments.size(), 5);

    // The subject arrives still marshalled as a QDBusArgument and has to be opened as a structure
    // to reach the kind and the identity map.
    const auto subject = arguments.at(0).value<QDBusArgument>();
    QString kind;
    QVariantMap identity;
    subject.beginStructure();
    subject >> kind >> identity;
    subject.endStructure();
    EXPECT_EQ(kind, QStringLiteral("unix-process"));
    // The service runs inside the test process, so the subject's pid must be this process's own
    // pid.
    EXPECT_EQ(identity.value(QStringLiteral("pid")).value<quint32>(), static_cast<quint32>(getpid()));
    const quint64 startTime = identity.value(QStringLiteral("start-time")).value<quint64>();
    EXPECT_NE(startTime, 0u);
    // The start time must be nonzero and equal to what the service computes for itself.
    EXPECT_EQ(startTime, PolkitAuthorizationService::processStartTime());

    EXPECT_EQ(arguments.at(1).toString(), QStringLiteral("org.example.right"));
    // Flag value 1 is the word the service must send when it lets polkit ask the user.
    EXPECT_EQ(arguments.at(3).value<quint32>(), 1u) << "user interaction allowed";
    EXPECT_FALSE(arguments.at(4).toString().isEmpty()) << "a cancellation id";
}

TEST_F(PolkitAuthorization, EveryAnswerButAuthorizedIsARefusalOrCannotAsk) {
    struct Case {
        const char* name;
        bool authorized;
        bool challenge;
        QMap<QString, QString> details;
        QString error; // non-empty: polkit answers this error instead
        std::int32_t expected;
    };
    const Case cases[] = {
        {"authorized", true, false, {}, {}, 0},
        {"not authorized", false, false, {}, {}, -60005},
        {"challenge without an agent", false, true, {}, {}, -60007},
        {"challenge dismissed",
         false,
         true,
         {{QStringLiteral("polkit.dismissed"), QStringLiteral("true")}},
         {},
         -60006},
        {"dialog dismissed",
         false,
         false,
         {{QStringLiteral("polkit.dismissed"), QStringLiteral("true")}},
         {},
         -60006},
        {"check cancelled",
         false,
         false,
         {},
         QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"),
         -60006},
        {"unknown action",
         false,
         false,
         {},
         QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed"),
         -60005},
        {"not authorized to ask",
         false,
         false,
         {},
         QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"),
         -60005},
    };
    for (const Case& c : cases) {
        // The handler captures the case by reference. It is replaced before each authorize() call,
        // so it always answers for the current case.
        polkit.setHandler(QStringLiteral("CheckAuthorization"), [&c](const QDBusMessage& call) {
            // A non-empty error makes polkit answer with an error reply instead of the result
            // structure.
            return c.error.isEmpty() ? authorizationReply(call, c.authorized, c.challenge, c.details)
                                     : call.createErrorReply(c.error, QStringLiteral("refused"));
        });
        // The same service object is used for every case, so a previous answer must not carry over
        // into the next result.
        EXPECT_EQ(service.authorize(QStringLiteral("org.example.right")), c.expected) << c.name;
    }
}

TEST_F(PolkitAuthorization, AnAnswerOfAnotherFormIsARefusal) {
    // A plain boolean instead of the (bba{ss}) structure must give -60005, the same code as "not
    // authorized".
    polkit.setHandler(QStringLiteral("CheckAuthorization"),
                      [](const QDBusMessage& call) { return call.createReply(QVariant(true)); });
    EXPECT_EQ(service.authorize(QStringLiteral("org.example.right")), -60005);
}

// Without polkit or without a bus nobody can ask for the password: never a grant, but its own answer.
TEST(PolkitAuthorizationWithoutPolkit, NoAuthorityCannotAsk) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    // The bus is running but nothing owns the polkit name. The code expected here, -60007, is the
    // same one a challenge without an agent gets.
    EXPECT_EQ(PolkitAuthorizationService(bus.address()).authorize(QStringLiteral("org.example.right")),
              -60007);
}

TEST(PolkitAuthorizationWithoutPolkit, NoBusCannotAsk) {
    // No daemon listens at this address, so the connection itself fails, and the result is -60007
    // as well.
    EXPECT_EQ(PolkitAuthorizationService(QStringLiteral("unix:path=/nonexistent/tarvex-no-bus"))
                  .authorize(QStringLiteral("org.example.right")),
              -60007);
}

TEST(PolkitPolicy, InstallsTheApplicationsOwnActionForAdministrators) {
    // The policy file is found from the source directory given in the environment, named after the
    // application id.
    const QString path = qEnvironmentVariable("TARVEX_SOURCE_DIR") + QStringLiteral("/data/polkit/") +
                         ApplicationId() + QStringLiteral(".policy");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QDomDocument policy;
    ASSERT_TRUE(policy.setContent(&file));
    ASSERT_EQ(policy.documentElement().tagName(), QStringLiteral("policyconfig"));
    const QDomElement action = policy.documentElement().firstChildElement(QStringLiteral("action"));
    // The policy's first action must carry exactly the right the service asks for, which is the
    // application id followed by ".auth-admin".
    EXPECT_EQ(action.attribute(QStringLiteral("id")), AuthorizationService::applicationRight());
    EXPECT_EQ(AuthorizationService::applicationRight(), ApplicationId() + QStringLiteral(".auth-admin"));
    const QDomElement defaults = action.firstChildElement(QStringLiteral("defaults"));
    // All three defaults, for any, inactive and active sessions, must require administrator
    // authentication.
    for (const char* kind : {"allow_any", "allow_inactive", "allow_active"})
        EXPECT_EQ(defaults.firstChildElement(QLatin1String(kind)).text(), QStringLiteral("auth_admin"))
            << kind;
    EXPECT_FALSE(action.firstChildElement(QStringLiteral("message")).text().isEmpty());

    QFile setup(qEnvironmentVariable("TARVEX_SOURCE_DIR") + QStringLiteral("/scripts/setup-debian.sh"));
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    const QByteArray script = setup.readAll();
    // These are plain substring checks on the script text; they do not run the script.
    EXPECT_TRUE(script.contains("/usr/share/polkit-1/actions")) << "the setup installs the policy";
    EXPECT_TRUE(script.contains("data/polkit")) << "from the source tree";
}

/*
 * Asks polkit over D-Bus whether this process may perform an action. authorize builds a
 * CheckAuthorization call whose subject is this process, identified by its pid and by the start
 * time from processStartTime. The call carries an empty details map, allows user interaction and
 * gets a fresh cancellation id, then blocks for up to ten minutes. statusOfReply and statusOfError
 * turn the answer into an AuthorizationService status. When no reply comes in time, a cancel goes
 * out with the same id.
 */
#include "macsys/PolkitAuthorizationService.h"

#include "macsys/BusConnection.h"
#include "platform/ApplicationId.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QFile>
#include <QMap>
#include <QVariantMap>
#include <unistd.h>

namespace {
const QString kService = QStringLiteral("org.freedesktop.PolicyKit1");
const QString kPath = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");
const QString kInterface = QStringLiteral("org.freedesktop.PolicyKit1.Authority");
constexpr quint32 kAllowUserInteraction = 1;
// The user may take a while to type a password; after this the question is withdrawn and refused.
constexpr int kAnswerTimeMs = 10 * 60 * 1000;

// The pid plus a per-process counter makes each call's id distinct, so a cancel can only withdraw
// the check it belongs to.
QString newCancellationId() {
    static quint64 counter = 0;
    return QStringLiteral("%1-%2-%3").arg(ApplicationId()).arg(getpid()).arg(++counter);
}

// The subject marshals as the structure (sa{sv}): the kind string, then the pid as a 32-bit
// variant and the start time as a 64-bit one.
QDBusArgument unixProcessSubject(quint64 startTime) {
    QDBusArgument subject;
    subject.beginStructure();
    subject << QStringLiteral("unix-process");
    subject << QVariantMap{{QStringLiteral("pid"), QVariant::fromValue(static_cast<quint32>(getpid()))},
                           {QStringLiteral("start-time"), QVariant::fromValue(startTime)}};
    subject.endStructure();
    return subject;
}

// An empty map still needs its key and value types declared so that it marshals as a{ss}.
QDBusArgument noDetails() {
    QDBusArgument details;
    details.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
    details.endMap();
    return details;
}

std::int32_t statusOfError(const QString& errorName) {
    if (errorName == QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"))
        return AuthorizationService::kCancelled;
    // Nobody on the bus answers for polkit: nothing can ask for a password.
    if (errorName == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") ||
        errorName == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return AuthorizationService::kCannotAsk;
    return AuthorizationService::kDenied;
}

std::int32_t statusOfReply(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage)
        return statusOfError(reply.errorName());
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1 ||
        !reply.arguments().constFirst().canConvert<QDBusArgument>())
        return AuthorizationService::kDenied;
    const auto result = reply.arguments().constFirst().value<QDBusArgument>();
    // Anything other than the (authorized, challenge, details) structure is treated as a denial
    // and is not read.
    if (result.currentSignature() != QStringLiteral("(bba{ss})"))
        return AuthorizationService::kDenied;
    bool authorized = false;
    bool challenge = false;
    QMap<QString, QString> details;
    result.beginStructure();
    result >> authorized >> challenge >> details;
    result.endStructure();
    if (authorized)
        return AuthorizationService::kGranted;
    if (details.value(QStringLiteral("polkit.dismissed")) == QStringLiteral("true"))
        return AuthorizationService::kCancelled;
    // Interaction was allowed, so a challenge left unanswered means that no authentication agent
    // is registered to present it.
    if (challenge)
        return AuthorizationService::kCannotAsk;
    return AuthorizationService::kDenied;
}
} // namespace

quint64 PolkitAuthorizationService::processStartTime() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name (field 2) is in parentheses and may hold spaces; the start time is field 22.
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return 0;
    // For example, the line "1234 (my app) S 1 ..." is cut after the last ')' so the space in the
    // name cannot shift the fields; the state, field 3, becomes index 0, which puts field 22 at
    // index 19.
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    constexpr int kStartTimeAfterName = 22 - 3;
    if (fields.size() <= kStartTimeAfterName)
        return 0;
    bool ok = false;
    const quint64 startTime = fields.at(kStartTimeAfterName).toULongLong(&ok);
    return ok ? startTime : 0;
}

std::int32_t PolkitAuthorizationService::authorize(const QString& rightName) {
    QDBusConnection bus = openBusConnection(mBusAddress, QDBusConnection::SystemBus);
    const quint64 startTime = processStartTime();
    // Bus connection is judged before the start time, so a missing bus reports kCannotAsk even
    // when /proc can't be read.
    if (!bus.isConnected())
        return kCannotAsk;
    if (startTime == 0)
        return kDenied;

    const QString cancellationId = newCancellationId();
    QDBusMessage check =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CheckAuthorization"));
    check << QVariant::fromValue(unixProcessSubject(startTime)) << rightName
          << QVariant::fromValue(noDetails()) << kAllowUserInteraction << cancellationId;
    const QDBusMessage reply = bus.call(check, QDBus::Block, kAnswerTimeMs);
    if (reply.type() == QDBusMessage::ErrorMessage &&
        reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply")) {
        // No answer in time: take the question off the screen, it will be refused.
        QDBusMessage cancel = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("CancelCheckAuthorization"));
        cancel << cancellationId;
        // send does not wait for an answer; statusOfReply still maps the NoReply error to kDenied.
        bus.send(cancel);
    }
    return statusOfReply(reply);
}

/*
 * Sends power and session requests over D-Bus. send() maps each event either to a logind Manager
 * method or to logOut(), which tries the desktop session managers in a fixed order and otherwise
 * asks logind for this process's session and terminates it. Each path first checks that its target
 * service is registered on the bus. Final requests are queued with post() without waiting; only
 * the session lookup blocks, for up to kSessionCallTimeMs.
 */
#include "macsys/SessionSystemEventService.h"

#include "macsys/BusConnection.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <unistd.h>

namespace {
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
constexpr int kSessionCallTimeMs = 10000;

bool isOnBus(const QDBusConnection& bus, const QString& service) {
    // A disconnected bus, a missing bus interface and a failed registration query all read as not
    // on the bus, since a failed reply's value() is false.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service).value();
}

// Queues a call whose answer nobody waits for (Qt marks it as wanting no reply).
bool post(const QDBusConnection& bus, const QDBusMessage& message) {
    return bus.send(message);
}

struct SessionManager {
    QString service;
    QString path;
    QString interface;
    QString method;
    QVariantList arguments;
};
} // namespace

bool SessionSystemEventService::send(Event event) {
    switch (event) {
    case Event::ShutDown:
        return sendToLogind(QStringLiteral("PowerOff"));
    case Event::Restart:
        return sendToLogind(QStringLiteral("Reboot"));
    case Event::Sleep:
        return sendToLogind(QStringLiteral("Suspend"));
    case Event::LogOut:
        return logOut();
    }
    // Reached only for a value outside the four events, which then counts as not sent.
    return false;
}

bool SessionSystemEventService::sendToLogind(const QString& method) {
    const QDBusConnection bus = openBusConnection(mSystemBusAddress, QDBusConnection::SystemBus);
    // Without logind registered nothing is sent and the request reports false.
    if (!isOnBus(bus, kLogind))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kLogind, kLogindPath, kLogindManager, method);
    call << true; // interactive: polkit may ask the user first
    return post(bus, call);
}

bool SessionSystemEventService::logOut() {
    // Each session manager's own way of logging out at once, without its confirmation dialog.
    const SessionManager managers[] = {
        {QStringLiteral("org.gnome.SessionManager"),
         QStringLiteral("/org/gnome/SessionManager"),
         QStringLiteral("org.gnome.SessionManager"),
         QStringLiteral("Logout"),
         {QVariant::fromValue(1u)}},
        {QStringLiteral("org.kde.ksmserver"),
         QStringLiteral("/KSMServer"),
         QStringLiteral("org.kde.KSMServerInterface"),
         QStringLiteral("logout"),
         {0, 0, 0}},
        {QStringLiteral("org.xfce.SessionManager"),
         QStringLiteral("/org/xfce/SessionManager"),
         QStringLiteral("org.xfce.Session.Manager"),
         QStringLiteral("Logout"),
         {false, true}},
    };
    const QDBusConnection session = openBusConnection(mSessionBusAddress, QDBusConnection::SessionBus);
    // The first registered manager wins: later ones are not tried, even when its message can't be
    // queued.
    for (const SessionManager& manager : managers) {
        if (!isOnBus(session, manager.service))
            continue;
        QDBusMessage call =
            QDBusMessage::createMethodCall(manager.service, manager.path, manager.interface, manager.method);
        // setArguments replaces the whole argument list, so the message carries exactly the values
        // listed above.
        call.setArguments(manager.arguments);
        return post(session, call);
    }

    // No session manager: logind ends the session that this process belongs to.
    QDBusConnection system = openBusConnection(mSystemBusAddress, QDBusConnection::SystemBus);
    if (!isOnBus(system, kLogind))
        return false;
    QDBusMessage find = QDBusMessage::createMethodCall(kLogind, kLogindPath, kLogindManager,
                                                       QStringLiteral("GetSessionByPID"));
    // The process id is sent as an unsigned 32-bit value, the type the call is built with here.
    find << static_cast<quint32>(getpid());
    // Blocks until the reply or the timeout; an error reply or a timeout is not a ReplyMessage, so
    // the logout reports false.
    const QDBusMessage reply = system.call(find, QDBus::Block, kSessionCallTimeMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    // An argument that isn't an object path yields an empty path, which the next check rejects.
    const QString sessionPath = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    if (sessionPath.isEmpty())
        return false;
    // The session's own Terminate ends it; like the other requests it is only queued.
    return post(system, QDBusMessage::createMethodCall(kLogind, sessionPath,
                                                       QStringLiteral("org.freedesktop.login1.Session"),
                                                       QStringLiteral("Terminate")));
}

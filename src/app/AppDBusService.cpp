#include "app/AppDBusService.h"

#include "platform/ApplicationId.h"
#include "platform/UnhandledExceptionHandler.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

AppDBusService::AppDBusService(QObject* parent)
    : QObject(parent), mConnection(QStringLiteral("tarvex-no-connection")) {}

AppDBusService::~AppDBusService() {
    release();
}

QString AppDBusService::objectPath() {
    return QStringLiteral("/org/tarvex/Timer");
}

QString AppDBusService::interfaceName() {
    return ApplicationId();
}

AppDBusService::Claim AppDBusService::claim(const QDBusConnection& connection) {
    release();
    if (!connection.isConnected() || !connection.interface())
        return Claim::NoBus;
    mConnection = connection;
    // The object is there before the name, so that a call that arrives with the name finds it.
    mRegistered = mConnection.registerObject(objectPath(), interfaceName(), this,
                                             QDBusConnection::ExportScriptableSlots);
    if (!mRegistered)
        return Claim::NoBus;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        mConnection.interface()->registerService(ApplicationId(), QDBusConnectionInterface::DontQueueService,
                                                 QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        release();
        return Claim::NoBus;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        release();
        return Claim::AnotherInstance;
    }
    mOwnsName = true;
    return Claim::Owned;
}

void AppDBusService::release() {
    if (mOwnsName && mConnection.isConnected() && mConnection.interface())
        mConnection.interface()->unregisterService(ApplicationId());
    if (mRegistered)
        mConnection.unregisterObject(objectPath());
    mOwnsName = false;
    mRegistered = false;
}

bool AppDBusService::handOver(const QDBusConnection& connection, const QStringList& paths) {
    if (!connection.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(ApplicationId(), objectPath(), interfaceName(),
                                                       QStringLiteral("Open"));
    call << paths;
    const QDBusMessage answer = QDBusConnection(connection).call(call);
    return answer.type() == QDBusMessage::ReplyMessage;
}

void AppDBusService::Open(const QStringList& paths) {
    for (const QString& path : paths)
        RunGuarded([&] {
            if (openDocument)
                openDocument(path);
        });
}

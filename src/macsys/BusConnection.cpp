#include "macsys/BusConnection.h"

QDBusConnection openBusConnection(const QString& address, QDBusConnection::BusType standardBus) {
    if (address.isEmpty())
        return standardBus == QDBusConnection::SystemBus ? QDBusConnection::systemBus()
                                                         : QDBusConnection::sessionBus();
    // One named connection per address, shared by every service that talks to that bus.
    return QDBusConnection::connectToBus(address, QStringLiteral("tarvex-bus:") + address);
}

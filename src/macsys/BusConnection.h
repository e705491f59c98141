#pragma once

#include <QDBusConnection>
#include <QString>

// A connection to a D-Bus bus: the given bus address, or the standard bus of that type when the
// address is empty. The system services take an address so that they can be pointed at a bus of
// their own; the application always uses the standard buses.
QDBusConnection openBusConnection(const QString& address, QDBusConnection::BusType standardBus);

#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A D-Bus bus daemon of the test's own: its socket in a temporary folder, no service files, so that
// nothing on it can reach the real system or session. Stopped when the object goes.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // The bus's address; empty when the daemon could not be started.
    const QString& address() const { return mAddress; }

private:
    QTemporaryDir mFolder;
    QProcess mDaemon;
    QString mAddress;
};

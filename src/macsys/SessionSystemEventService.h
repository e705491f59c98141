#pragma once

#include "macsys/SystemEventService.h"

#include <QString>

// Power and session events on a systemd desktop. Shutting down, restarting and sleeping are
// systemd-logind's PowerOff, Reboot and Suspend, interactive so that polkit may ask the user.
// Logging out (without a confirmation) goes to the desktop's session manager, the first one that
// runs of GNOME (org.gnome.SessionManager), KDE (org.kde.ksmserver) and Xfce (org.xfce.SessionManager);
// without one, logind ends this process's session. A request counts as sent when the service that
// carries it out is on the bus and the message was queued; no answer is awaited.
class SessionSystemEventService final : public SystemEventService {
public:
    // The buses of logind and of the session manager; empty: the system and the session bus.
    explicit SessionSystemEventService(QString systemBusAddress = {}, QString sessionBusAddress = {})
        : mSystemBusAddress(std::move(systemBusAddress)), mSessionBusAddress(std::move(sessionBusAddress)) {}

    bool send(Event event) override;

private:
    bool sendToLogind(const QString& method);
    bool logOut();

    QString mSystemBusAddress;
    QString mSessionBusAddress;
};

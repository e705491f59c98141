#pragma once

#include "macsys/PresentationModeService.h"

#include <QDBusUnixFileDescriptor>
#include <QString>

// The presentation mode on a systemd desktop. While session termination is locked the service holds
// a systemd-logind inhibitor ("shutdown:sleep", mode "block"), so that shutting down, restarting
// and suspending wait for the lock to end; dropping the option closes it.
//
// What Linux offers no lock for is accepted and does nothing: hiding the menu bar and task bar (the
// windows go full screen and stay on top themselves), the application menu, switching between
// processes, force quit, and logging out through the desktop's own session manager.
class LogindPresentationModeService final : public PresentationModeService {
public:
    // The bus of systemd-logind; empty: the system bus.
    explicit LogindPresentationModeService(QString busAddress = {}) : mBusAddress(std::move(busAddress)) {}

    std::int32_t setMode(std::int32_t mode, std::int32_t options) override;

    bool holdsSessionLock() const { return mInhibitor.isValid(); }

private:
    std::int32_t takeSessionLock();

    QString mBusAddress;
    QDBusUnixFileDescriptor mInhibitor;
};

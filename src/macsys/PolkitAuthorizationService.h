#pragma once

#include "macsys/AuthorizationService.h"

#include <QtGlobal>

// Authorization by polkit: CheckAuthorization on the system bus for the named action (the
// application's own action is installed by the setup with "auth_admin" defaults), with this process
// as the subject and user interaction allowed, so that the desktop's own authentication agent asks
// for the password. The application brings no agent of its own: without one polkit refuses.
// Granted only on polkit's "authorized"; a dismissed dialog or a cancelled check is kCancelled;
// polkit wanting a password that no agent can ask for (a challenge), no system bus or no polkit on
// it is kCannotAsk; everything else (not authorized, a bus error, no answer in time) kDenied.
class PolkitAuthorizationService final : public AuthorizationService {
public:
    // The bus to ask; empty: the system bus.
    explicit PolkitAuthorizationService(QString busAddress = {}) : mBusAddress(std::move(busAddress)) {}

    std::int32_t authorize(const QString& rightName) override;

    // This process's start time in clock ticks after boot (/proc/self/stat), which polkit uses to
    // tell this process from a later one with the same id; 0 when it can't be read.
    static quint64 processStartTime();

private:
    QString mBusAddress;
};

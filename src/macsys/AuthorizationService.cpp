/*
 * Builds the application's right name and forwards current and setCurrent to InstalledService with
 * PolkitAuthorizationService as the backend type.
 */
#include "macsys/AuthorizationService.h"

#include "macsys/PolkitAuthorizationService.h"
#include "platform/ApplicationId.h"
#include "platform/InstalledService.h"

QString AuthorizationService::applicationRight() {
    // ApplicationId() with the suffix ".auth-admin" appended.
    return ApplicationId() + QStringLiteral(".auth-admin");
}

AuthorizationService& AuthorizationService::current() {
    return InstalledService<AuthorizationService, PolkitAuthorizationService>::get();
}

void AuthorizationService::setCurrent(std::shared_ptr<AuthorizationService> service) {
    InstalledService<AuthorizationService, PolkitAuthorizationService>::set(std::move(service));
}

#include "macsys/AuthorizationService.h"

#include "macsys/PolkitAuthorizationService.h"
#include "platform/ApplicationId.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<AuthorizationService, PolkitAuthorizationService>;
} // namespace

QString AuthorizationService::applicationRight() {
    return ApplicationId() + QStringLiteral(".auth-admin");
}

AuthorizationService& AuthorizationService::current() {
    return Installed::get();
}

void AuthorizationService::setCurrent(std::shared_ptr<AuthorizationService> service) {
    Installed::set(std::move(service));
}

#include "macsys/AuthorizationService.h"

#include "macsys/PolkitAuthorizationService.h"
#include "platform/ApplicationId.h"

namespace {
std::shared_ptr<AuthorizationService>& installed() {
    static std::shared_ptr<AuthorizationService> service = std::make_shared<PolkitAuthorizationService>();
    return service;
}
} // namespace

QString AuthorizationService::applicationRight() {
    return ApplicationId() + QStringLiteral(".auth-admin");
}

AuthorizationService& AuthorizationService::current() {
    return *installed();
}

void AuthorizationService::setCurrent(std::shared_ptr<AuthorizationService> service) {
    installed() = service ? std::move(service) : std::make_shared<PolkitAuthorizationService>();
}

#include "platform/NetworkStatus.h"

#include "platform/SystemNetworkStatus.h"

namespace {
std::shared_ptr<const NetworkStatus>& installedStatus() {
    static std::shared_ptr<const NetworkStatus> status = std::make_shared<SystemNetworkStatus>();
    return status;
}
} // namespace

const NetworkStatus& NetworkStatus::current() {
    return *installedStatus();
}

void NetworkStatus::setCurrent(std::shared_ptr<const NetworkStatus> status) {
    installedStatus() = status ? std::move(status) : std::make_shared<SystemNetworkStatus>();
}

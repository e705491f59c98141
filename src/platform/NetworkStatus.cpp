#include "platform/NetworkStatus.h"

#include "platform/InstalledService.h"
#include "platform/SystemNetworkStatus.h"

namespace {
using Installed = InstalledService<const NetworkStatus, SystemNetworkStatus>;
} // namespace

const NetworkStatus& NetworkStatus::current() {
    return Installed::get();
}

void NetworkStatus::setCurrent(std::shared_ptr<const NetworkStatus> status) {
    Installed::set(std::move(status));
}

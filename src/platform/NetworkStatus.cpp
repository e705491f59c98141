/*
 * Both members forward to one InstalledService slot, which uses SystemNetworkStatus when nothing
 * has been installed.
 */
#include "platform/NetworkStatus.h"

#include "platform/InstalledService.h"
#include "platform/SystemNetworkStatus.h"

const NetworkStatus& NetworkStatus::current() {
    return InstalledService<const NetworkStatus, SystemNetworkStatus>::get();
}

void NetworkStatus::setCurrent(std::shared_ptr<const NetworkStatus> status) {
    InstalledService<const NetworkStatus, SystemNetworkStatus>::set(std::move(status));
}

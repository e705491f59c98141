/*
 * Reaches the installed system event service; InstalledService is given SessionSystemEventService
 * as the backend type.
 */
#include "macsys/SystemEventService.h"

#include "macsys/SessionSystemEventService.h"
#include "platform/InstalledService.h"

SystemEventService& SystemEventService::current() {
    return InstalledService<SystemEventService, SessionSystemEventService>::get();
}

void SystemEventService::setCurrent(std::shared_ptr<SystemEventService> service) {
    InstalledService<SystemEventService, SessionSystemEventService>::set(std::move(service));
}

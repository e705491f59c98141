#include "macsys/SystemEventService.h"

#include "macsys/SessionSystemEventService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<SystemEventService, SessionSystemEventService>;
} // namespace

SystemEventService& SystemEventService::current() {
    return Installed::get();
}

void SystemEventService::setCurrent(std::shared_ptr<SystemEventService> service) {
    Installed::set(std::move(service));
}

#include "macsys/SystemEventService.h"

#include "macsys/SessionSystemEventService.h"

namespace {
std::shared_ptr<SystemEventService>& installed() {
    static std::shared_ptr<SystemEventService> service = std::make_shared<SessionSystemEventService>();
    return service;
}
} // namespace

SystemEventService& SystemEventService::current() {
    return *installed();
}

void SystemEventService::setCurrent(std::shared_ptr<SystemEventService> service) {
    installed() = service ? std::move(service) : std::make_shared<SessionSystemEventService>();
}

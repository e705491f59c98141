#include "macsys/PresentationModeService.h"

#include "macsys/LogindPresentationModeService.h"

namespace {
std::shared_ptr<PresentationModeService>& installed() {
    static std::shared_ptr<PresentationModeService> service =
        std::make_shared<LogindPresentationModeService>();
    return service;
}
} // namespace

PresentationModeService& PresentationModeService::current() {
    return *installed();
}

void PresentationModeService::setCurrent(std::shared_ptr<PresentationModeService> service) {
    installed() = service ? std::move(service) : std::make_shared<LogindPresentationModeService>();
}

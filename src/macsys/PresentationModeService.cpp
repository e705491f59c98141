#include "macsys/PresentationModeService.h"

#include "macsys/LogindPresentationModeService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<PresentationModeService, LogindPresentationModeService>;
} // namespace

PresentationModeService& PresentationModeService::current() {
    return Installed::get();
}

void PresentationModeService::setCurrent(std::shared_ptr<PresentationModeService> service) {
    Installed::set(std::move(service));
}

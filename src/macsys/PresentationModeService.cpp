/*
 * Routes current and setCurrent through InstalledService, so the logind-based service is used
 * unless another one has been installed.
 */
#include "macsys/PresentationModeService.h"

#include "macsys/LogindPresentationModeService.h"
#include "platform/InstalledService.h"

PresentationModeService& PresentationModeService::current() {
    return InstalledService<PresentationModeService, LogindPresentationModeService>::get();
}

void PresentationModeService::setCurrent(std::shared_ptr<PresentationModeService> service) {
    InstalledService<PresentationModeService, LogindPresentationModeService>::set(std::move(service));
}

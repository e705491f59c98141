/*
 * Reaches the installed window effects service; InstalledService is given QtWindowEffectsService
 * as the backend type.
 */
#include "macsys/WindowEffectsService.h"

#include "macsys/QtWindowEffectsService.h"
#include "platform/InstalledService.h"

WindowEffectsService& WindowEffectsService::current() {
    return InstalledService<WindowEffectsService, QtWindowEffectsService>::get();
}

void WindowEffectsService::setCurrent(std::shared_ptr<WindowEffectsService> service) {
    InstalledService<WindowEffectsService, QtWindowEffectsService>::set(std::move(service));
}

#include "macsys/WindowEffectsService.h"

#include "macsys/QtWindowEffectsService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<WindowEffectsService, QtWindowEffectsService>;
} // namespace

WindowEffectsService& WindowEffectsService::current() {
    return Installed::get();
}

void WindowEffectsService::setCurrent(std::shared_ptr<WindowEffectsService> service) {
    Installed::set(std::move(service));
}

#include "macsys/WindowEffectsService.h"

#include "macsys/QtWindowEffectsService.h"

namespace {
std::shared_ptr<WindowEffectsService>& installed() {
    static std::shared_ptr<WindowEffectsService> service = std::make_shared<QtWindowEffectsService>();
    return service;
}
} // namespace

WindowEffectsService& WindowEffectsService::current() {
    return *installed();
}

void WindowEffectsService::setCurrent(std::shared_ptr<WindowEffectsService> service) {
    installed() = service ? std::move(service) : std::make_shared<QtWindowEffectsService>();
}

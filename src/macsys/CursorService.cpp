#include "macsys/CursorService.h"

#include "macsys/QtCursorService.h"

namespace {
std::shared_ptr<CursorService>& installed() {
    static std::shared_ptr<CursorService> service = std::make_shared<QtCursorService>();
    return service;
}
} // namespace

CursorService& CursorService::current() {
    return *installed();
}

void CursorService::setCurrent(std::shared_ptr<CursorService> service) {
    installed() = service ? std::move(service) : std::make_shared<QtCursorService>();
}

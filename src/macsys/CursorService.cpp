#include "macsys/CursorService.h"

#include "macsys/QtCursorService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<CursorService, QtCursorService>;
} // namespace

CursorService& CursorService::current() {
    return Installed::get();
}

void CursorService::setCurrent(std::shared_ptr<CursorService> service) {
    Installed::set(std::move(service));
}

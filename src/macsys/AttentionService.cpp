#include "macsys/AttentionService.h"

#include "macsys/QtAttentionService.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<AttentionService, QtAttentionService>;
} // namespace

AttentionService& AttentionService::current() {
    return Installed::get();
}

void AttentionService::setCurrent(std::shared_ptr<AttentionService> service) {
    Installed::set(std::move(service));
}

#include "macsys/AttentionService.h"

#include "macsys/QtAttentionService.h"

namespace {
std::shared_ptr<AttentionService>& installed() {
    static std::shared_ptr<AttentionService> service = std::make_shared<QtAttentionService>();
    return service;
}
} // namespace

AttentionService& AttentionService::current() {
    return *installed();
}

void AttentionService::setCurrent(std::shared_ptr<AttentionService> service) {
    installed() = service ? std::move(service) : std::make_shared<QtAttentionService>();
}

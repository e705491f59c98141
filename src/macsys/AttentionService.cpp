/*
 * Looks up and replaces the process's attention service through InstalledService, which is given
 * QtAttentionService as the backend type.
 */
#include "macsys/AttentionService.h"

#include "macsys/QtAttentionService.h"
#include "platform/InstalledService.h"

AttentionService& AttentionService::current() {
    return InstalledService<AttentionService, QtAttentionService>::get();
}

void AttentionService::setCurrent(std::shared_ptr<AttentionService> service) {
    InstalledService<AttentionService, QtAttentionService>::set(std::move(service));
}

/*
 * Looks up and replaces the process's cursor service through InstalledService, given
 * QtCursorService as the backend type.
 */
#include "macsys/CursorService.h"

#include "macsys/QtCursorService.h"
#include "platform/InstalledService.h"

CursorService& CursorService::current() {
    return InstalledService<CursorService, QtCursorService>::get();
}

void CursorService::setCurrent(std::shared_ptr<CursorService> service) {
    InstalledService<CursorService, QtCursorService>::set(std::move(service));
}

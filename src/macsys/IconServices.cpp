/*
 * Looks up and replaces the process's icon services through InstalledService, given
 * LinuxIconServices as the backend type.
 */
#include "macsys/IconServices.h"

#include "macsys/LinuxIconServices.h"
#include "platform/InstalledService.h"

IconServices& IconServices::current() {
    return InstalledService<IconServices, LinuxIconServices>::get();
}

void IconServices::setCurrent(std::shared_ptr<IconServices> services) {
    InstalledService<IconServices, LinuxIconServices>::set(std::move(services));
}

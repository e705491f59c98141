#include "macsys/IconServices.h"

#include "macsys/LinuxIconServices.h"
#include "platform/InstalledService.h"

namespace {
using Installed = InstalledService<IconServices, LinuxIconServices>;
} // namespace

IconServices& IconServices::current() {
    return Installed::get();
}

void IconServices::setCurrent(std::shared_ptr<IconServices> services) {
    Installed::set(std::move(services));
}
